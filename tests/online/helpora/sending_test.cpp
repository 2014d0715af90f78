// The request through the board's own mail interface, to a mail server on the simulated network that misbehaves.
#include <map>

#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "tests/online/helpora/helpora_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

constexpr Ipv4Address MailServerAddress{192, 0, 2, 25};
constexpr uint16_t SmtpPort = 25;
constexpr StringView AttachedName = u"notes.bin";
constexpr StringView NotSent = u"Sending cancelled. Your request has not been sent.";
constexpr StringView TooSlow = u"The mail server did not answer in time";
constexpr StringView MayHave = u"The mail server has not confirmed your request, but it may have received it.";
constexpr StringView Submitted = u"has been submitted";
constexpr StringView NotNow = u"The mail server cannot take your request now, please try again later.";

// What a server does where a reply is due.
using Answer = std::function<void(sim::Socket&)>;

Answer Say(std::string reply, sim::Duration after = {}) {
  return [=](sim::Socket& socket) { socket.Send(reply, after); };
}
// A byte at a time, each `pause` after the last.
Answer Trickle(std::string reply, sim::Duration pause) {
  return [=](sim::Socket& socket) {
    for (const char byte : reply) socket.Send(std::string(1, byte), pause);
  };
}
// Lines that say that more is to come, and never the last.
Answer Endless(size_t count, sim::Duration pause) {
  return [=](sim::Socket& socket) {
    for (size_t line = 0; line < count; ++line) socket.Send("220-mail.example is almost ready\r\n", pause);
  };
}
const Answer Silence = [](sim::Socket&) {};
const Answer Breaks = [](sim::Socket& socket) { socket.Reset(); };

// A mail server that answers each command as it is told, by the command's first word: "" stands for the greeting and
// "." for the end of the message, and "message" is what it does when the message begins to come.
class MailServer {
 public:
  MailServer() { Listen(); }

  void Listen() {
    sim::Listen(MailServerAddress, SmtpPort, [this](sim::Socket& socket) { Serve(socket); });
  }

  std::map<std::string, Answer> Answers{{"", Say("220 mail.example ready\r\n")},
                                        {"HELO", Say("250 Hello\r\n")},
                                        {"MAIL", Say("250 OK\r\n")},
                                        {"RCPT", Say("250 OK\r\n")},
                                        {"DATA", Say("354 Go on\r\n")},
                                        {"message", Silence},
                                        {".", Say("250 Queued\r\n")},
                                        {"QUIT", Say("221 Bye\r\n")}};
  // Every message that came to its end, whatever the answer.
  std::vector<std::string> Messages;
  std::optional<sim::Duration> Connected;

 private:
  void Serve(sim::Socket& socket) {
    if (socket.Received.empty()) {
      Connected = sim::Now();
      inMessage_ = false;
      return Answers.at("")(socket);
    }
    if (inMessage_) return TakeMessage(socket);
    for (size_t end; (end = socket.Received.find("\r\n")) != std::string::npos;) {
      const std::string line = socket.Received.substr(0, end);
      socket.Received.erase(0, end + 2);
      const std::string word = line.substr(0, line.find(' '));
      inMessage_ = word == "DATA";
      Answers.at(Answers.contains(word) ? word : "QUIT")(socket);
      if (inMessage_) return TakeMessage(socket);
    }
  }

  void TakeMessage(sim::Socket& socket) {
    if (socket.Received.empty()) return;
    if (message_.empty()) Answers.at("message")(socket);
    message_ += std::exchange(socket.Received, {});
    if (!message_.ends_with("\r\n.\r\n")) return;
    Messages.push_back(std::exchange(message_, {}));
    inMessage_ = false;
    Answers.at(".")(socket);
  }

  bool inMessage_ = false;
  std::string message_;
};

// The part of a message whose headers end with `header`, from its Base64 lines.
Bytes PartOf(const std::string& message, const std::string& header) {
  const size_t start = message.find(header + "\r\n");
  if (start == std::string::npos) return {};
  const size_t data = message.find("\r\n\r\n", start) + 4;
  const std::string lines = message.substr(data, message.find("--", data) - data);
  constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char digit : lines) {
    const size_t value = Digits.find(digit);
    if (value == std::string_view::npos) continue;
    bits = bits << 6 | static_cast<uint32_t>(value);
    if ((count += 6) >= 8) bytes.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
  }
  return bytes;
}

Bytes AttachmentOf(const std::string& message) {
  std::string name = "filename*=iso-8859-1''";
  for (const char character : std::string_view{"notes.bin"}) {
    std::array<char, 4> encoded{};
    std::snprintf(encoded.data(), encoded.size(), "%%%02X", character);
    name += encoded.data();
  }
  return PartOf(message, name);
}

std::string BodyOf(const std::string& message) {
  const Bytes body =
      PartOf(message, "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: base64");
  return {body.begin(), body.end()};
}

// All that the form held: what the user typed, the contact that was stored, and the file.
void ExpectWhole(const std::string& message, const Bytes& file) {
  EXPECT_THAT(BodyOf(message), StartsWith("Name:Ada\nPhone:1\nCountry:UK\nEmail:a@b.example\nS/N:S1\nOS:OS\n"
                                          "Subject:Hi\nIssue Item :Please select"));
  EXPECT_THAT(BodyOf(message), HasSubstr("\nProblem Description:\nx\n"));
  EXPECT_TRUE(AttachmentOf(message) == file);
}

class Sending : public Helpora {
 protected:
  Sending() {
    Bytes contents(5000);
    for (size_t index = 0; index < contents.size(); ++index) contents[index] = static_cast<uint8_t>(index * 7 + 1);
    sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK").Put(u"\\notes.bin", contents);
    file_ = contents;
  }

  // The form filled in, with the file attached and the focus on Submit.
  void FillForm() {
    OpenSetup();
    ShowForm();
    FillRest();
    Type(u"x");
    ClickField(ContactField::Subject);
    Press({Tab, Enter, Enter, Enter, Enter});
    ASSERT_TRUE(ScreenShows(AttachedName));
    ClickField(ContactField::Subject);
    Press({Tab, Tab, Tab, Tab, Tab});
  }

  // Whether the form is back with all that was entered in it.
  static void ExpectFormAsFilled() {
    EXPECT_TRUE(FormShows());
    EXPECT_TRUE(ScreenShows(AttachedName));
    EXPECT_TRUE(ScreenShows(u"Hi"));
    EXPECT_EQ(sim::OpenConnections(), 0u);
  }

  MailServer server_;
  Bytes file_;
};

// A greeting of 204 bytes that comes a byte every 25 seconds, and greeting lines that go on and on, would each hold
// the board for well over an hour; replies that each come within half a minute add up all the same. Esc ends the send
// within a second, wherever it waits, and without it the send's one deadline does.
TEST_F(Sending, EscOrTheDeadlineEndsAServerThatTakesForEver) {
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, Answer>> Changes;
  };
  const Answer late = [](sim::Socket& socket) { socket.Send("250 OK\r\n", 20s); };
  const Case cases[] = {
      {"a trickled greeting", {{"", Trickle("220 " + std::string(198, 'x') + "\r\n", 25s)}}},
      {"endless greeting lines", {{"", Endless(3000, 2s)}}},
      {"replies that each come late", {{"HELO", late}, {"MAIL", late}, {"RCPT", late}}},
      {"a go-ahead for the message that never comes", {{"DATA", Silence}}},
  };
  FillForm();
  for (const auto& [name, changes] : cases) {
    for (const bool escape : {true, false}) {
      SCOPED_TRACE(std::string{name} + (escape ? " with Esc" : ""));
      MailServer server;
      for (const auto& [command, answer] : changes) server.Answers[command] = answer;
      const sim::Duration start = sim::Now();
      sim::QueueKey(Enter);
      sim::RunFor(5s);
      ASSERT_TRUE(server.Connected);
      if (escape) sim::QueueKey(Escape);
      const sim::Duration pressed = sim::Now();
      sim::Settle();
      if (escape) {
        EXPECT_LT(sim::Now() - pressed, 1s);
        EXPECT_TRUE(ScreenShows(NotSent));
      } else {
        EXPECT_LT(sim::Now() - start, 32s);
        EXPECT_TRUE(ScreenShows(TooSlow));
      }
      Press(Enter);
      ExpectFormAsFilled();
    }
  }
  server_.Listen();
  Press(Enter);
  EXPECT_TRUE(ScreenShows(Submitted));
  ASSERT_EQ(server_.Messages.size(), 1u);
  ExpectWhole(server_.Messages[0], file_);
}

// A server has ten minutes to answer the end of a message (RFC 5321), which it may spend checking it; one given up on
// sooner keeps the message all the same, and a user told that it failed would send it twice. Esc ends the wait at any
// time, and only while the end of the message has not gone is the request sure not to have been sent.
TEST_F(Sending, TheServerHasTenMinutesToTakeTheMessageAndEscEndsTheWait) {
  struct Row {
    const char* Name;
    std::string Command;  // Whose reply is slow.
    Answer Given;
    sim::Duration When;  // After the command, when the box comes, or when Esc is pressed.
    bool Escape;
    StringView Told;
    Answer Reply = Say("250 Queued\r\n");  // To the end of the message, where the slow reply comes later.
  };
  const Row rows[] = {
      {"a message taken after 10 s", ".", Say("250 Queued\r\n", 10s), 10s, false, Submitted},
      {"after 40 s", ".", Say("250 Queued\r\n", 40s), 40s, false, Submitted},
      {"after 9 minutes", ".", Say("250 Queued\r\n", 9min), 9min, false, Submitted},
      {"a message never answered", ".", Silence, 10min, false, MayHave},
      {"a reply begun and never ended", ".", Say("250-Queued\r\n"), 10min, false, MayHave},
      {"Esc before the message has gone", "DATA", Say("354 Go on\r\n", 1min), 5s, true, NotSent},
      {"Esc after it", ".", Silence, 5s, true, MayHave},
      // The goodbye has no say in what the user is told, nor long to take.
      {"a QUIT never answered", "QUIT", Silence, 10s, false, Submitted},
      {"a refusal for now, then a QUIT never answered", "QUIT", Silence, 10s, false, NotNow,
       Say("451 Try again later\r\n")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Boot([&] {
      FillForm();
      std::optional<sim::Duration> heard;
      server_.Answers["."] = row.Reply;
      server_.Answers[row.Command] = [&](sim::Socket& socket) {
        heard = sim::Now();
        row.Given(socket);
      };
      sim::QueueKey(Enter);
      ASSERT_EQ(sim::RunUntil([&] { return heard.has_value(); }), sim::State::Busy);
      if (row.Escape) {
        sim::RunFor(row.When);
        sim::QueueKey(Escape);
        const sim::Duration pressed = sim::Now();
        sim::Settle();
        EXPECT_LT(sim::Now() - pressed, 1s);
      } else {
        sim::RunFor(row.When - 1s);
        EXPECT_TRUE(ScreenShows(u"Sending request...")) << "the wait ended too soon";
        sim::RunFor(2s);
        sim::Settle();
      }
      EXPECT_TRUE(ScreenShows(row.Told));
      // What the box says the server has, it has; and it has it once.
      EXPECT_EQ(server_.Messages.size(), row.Told == NotSent ? 0u : 1u);
      for (const std::string& sent : server_.Messages) ExpectWhole(sent, file_);
      Press(Enter);
      if (row.Told == Submitted) {
        EXPECT_FALSE(FormShows());
      } else {
        ExpectFormAsFilled();
      }
    });
  }
}

// Each way in which a send can fail says what it was, and leaves the form with all that the user entered, so that
// Submit sends it whole once the server takes it.
TEST_F(Sending, EveryFailureSaysWhatItWasAndKeepsTheFormWhole) {
  struct Case {
    const char* Command;
    Answer Given;
    StringView Message;
  };
  const Answer stalled = Say("250-OK\r\n");
  // A reply may have a hundred lines of 512 bytes each, with their line ends.
  const auto lines = [](size_t count, size_t length) {
    std::string reply;
    for (size_t line = 1; line <= count; ++line) {
      reply += "220" + std::string(1, line < count ? '-' : ' ') + std::string(length - 6, 'x') + "\r\n";
    }
    return reply;
  };
  const Case cases[] = {
      {"", Silence, TooSlow},
      {"", Say("554 No SMTP service here\r\n"), u"The mail server refused your request."},
      {"", Say("421 Too busy\r\n"), u"The mail server cannot take your request now, please try again later."},
      {"", Say("220-one\r\n230 two\r\n"), u"Server connection error!"},
      {"", Say("22O ready\r\n"), u"Server connection error!"},
      {"", Say("220 ready\n"), u"Server connection error!"},
      {"", Breaks, u"Server connection error!"},
      {"", Say(lines(101, 100)), u"Server connection error!"},
      {"", Say(lines(1, 513)), u"Server connection error!"},
      {"HELO", Say("501 Say who you are\r\n"), u"The mail server refused your request."},
      {"MAIL", Say("550 Sender rejected\r\n"), u"Your email address was refused, please check it."},
      {"MAIL", Say("451 Local error\r\n"), u"The mail server cannot take your request now, please try again later."},
      {"MAIL", Say("354 Go on\r\n"), u"Server connection error!"},
      {"MAIL", stalled, TooSlow},
      {"RCPT", Say("550 No such user here\r\n"), u"The mail server refused the support team's address."},
      {"RCPT", Say("452 Too many recipients\r\n"),
       u"The mail server cannot take your request now, please try again later."},
      {"DATA", Say("554 No valid recipients\r\n"), u"The mail server refused your request."},
      {"DATA", Say("250 OK\r\n"), u"Server connection error!"},
      {"message", Breaks, u"Server connection error!"},
      {".", Say("552 Message too large\r\n"), u"The mail server refused your request."},
      {".", Say("451 Try again later\r\n"), u"The mail server cannot take your request now, please try again later."},
  };
  FillForm();
  for (const auto& [command, given, message] : cases) {
    SCOPED_TRACE(std::string{"at "} + (*command != 0 ? command : "the greeting") + ": " +
                 Must(Narrow(message)).CString());
    MailServer server;
    server.Answers[command] = given;
    Press(Enter);
    EXPECT_TRUE(ScreenShows(message));
    EXPECT_FALSE(ScreenShows(u"has been submitted"));
    Press(Enter);
    ExpectFormAsFilled();
    for (const std::string& sent : server.Messages) ExpectWhole(sent, file_);
  }
  MailServer server;
  server.Answers[""] = Say(lines(100, 512));
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"has been submitted"));
  ASSERT_EQ(server.Messages.size(), 1u);
  ExpectWhole(server.Messages[0], file_);
}

// Where nobody answers, the request does not reach a server; and Esc ends the wait for the connection too.
TEST_F(Sending, AServerThatCannotBeReachedIsToldAsSuchAndEscEndsTheWaitForIt) {
  FillForm();
  sim::Listen(MailServerAddress, SmtpPort, nullptr);
  const sim::Duration start = sim::Now();
  Press(Enter);
  EXPECT_LT(sim::Now() - start, 32s);
  EXPECT_TRUE(ScreenShows(u"Cannot connect to internet"));
  Press(Enter);
  ExpectFormAsFilled();

  sim::QueueKey(Enter);
  sim::RunFor(5s);
  sim::QueueKey(Escape);
  const sim::Duration pressed = sim::Now();
  sim::Settle();
  EXPECT_LT(sim::Now() - pressed, 1s);
  EXPECT_TRUE(ScreenShows(NotSent));
  Press(Enter);
  ExpectFormAsFilled();
}

}  // namespace
}  // namespace tavrel
