// The mail interface: plain SMTP, without a login, to the one server that the virtual network has.
#include "base/format.h"
#include "base/protocol.h"
#include "base/wait_watch.h"
#include "protocols/mail_send.h"
#include "refboard/log.h"
#include "refboard/mail/mail.h"
#include "refboard/mail/message.h"
#include "refboard/mail/reply.h"
#include "refboard/network/tcp.h"

namespace tavrel::refboard {
namespace {

constexpr Ipv4Address Server{192, 0, 2, 25};
constexpr uint16_t SmtpPort = 25;
constexpr AsciiView Recipient = "support@norvane.example";
constexpr uint32_t ProgressSteps = 13;
constexpr uint64_t Grace = 30'000;         // Milliseconds for the connection, the replies and the server's checks.
constexpr uint64_t LowestRate = 32 << 10;  // Bytes of the message a second, on average.
// For the reply to the end of the message, as RFC 5321 has it: a server may take long to check a message, and one
// given up on keeps it all the same, so that the user who sends it again sends it twice.
constexpr auto AcceptancePatience = std::chrono::minutes{10};
// For the goodbye after that reply: the server has said all that matters by then.
constexpr uint64_t QuitGrace = 10'000;

// The first digit of a reply's code.
enum class Reply : char { Done = '2', GoOn = '3', NotNow = '4', Refused = '5' };

// A command, the kind of reply that lets the exchange go on after it, and what a refusal for good means there.
struct Command {
  AsciiView Text;
  Reply Wanted = Reply::Done;
  Status Refused = Status::Unsupported;
};

// One exchange with the server, from the connection to QUIT, within one deadline and until Esc.
class Session final : Pinned, TcpConnection::Watcher {
 public:
  explicit Session(AsciiString sender) : sender_{std::move(sender)} {}

  Status Connect() {
    if (connection_) return Status::AlreadyStarted;
    TRY(watch_.Start(Grace));
    auto opened = TcpConnection::Open(Server, SmtpPort, this);
    // Only Esc tells more than that the server was not reached.
    if (!opened) return Ended(watch_.Verdict() == Status::Aborted ? Status::Aborted : Status::NoResponse);
    connection_ = std::move(*opened);
    connection_->Watch(this);
    TRY(Expect(Command{}));  // The greeting, which is the connection's answer.
    return Ask({.Text = "HELO board.example\r\n"});
  }

  // Politely when the server can still answer, else at once.
  Status Disconnect() {
    const ScopeExit close{[this] { connection_.reset(); }};
    if (!connection_ || broken_) return Status::Success;
    return Ask({.Text = "QUIT\r\n"});
  }

  Status Send(AsciiView subject, AsciiView body, std::span<const RequestAttachment> attachments,
              MailSendProtocol::ProgressCallback progress) {
    if (!connection_ || broken_) return Status::NotStarted;
    if (!IsPlainAddress(sender_)) return Status::InvalidParameter;
    uefi::Time now{};
    uint64_t serial = 0;
    TRY(gRT->GetTime(&now, nullptr));
    TRY(gBS->GetNextMonotonicCount(&serial));
    const AsciiString message = TRY(ComposeMessage({sender_, Recipient, subject, body, attachments, now, serial}));
    // Now that its size is known, the exchange may take as long as a slow network needs for it.
    watch_.SetDeadline(Grace + message.size() * 1000 / LowestRate);
    TRY(Ask({TRY(Format("MAIL FROM:<%s>\r\n", sender_.View())), Reply::Done, Status::InvalidParameter}));
    TRY(Ask({TRY(Format("RCPT TO:<%s>\r\n", Recipient)), Reply::Done, Status::AccessDenied}));
    TRY(Ask({.Text = "DATA\r\n", .Wanted = Reply::GoOn}));
    for (uint32_t step = 0; step < ProgressSteps; ++step) {
      progress(step);
      const size_t start = message.size() * step / ProgressSteps;
      TRY(Transferred(
          connection_->Send(message.View().substr(start, message.size() * (step + 1) / ProgressSteps - start))));
    }
    progress(ProgressSteps);
    return Deliver();
  }

 private:
  bool GivesUp() override { return watch_.HasStopped(); }

  // Ends the message. Without its last line the server drops it, so that a user who has given up by then has sent
  // nothing; from here on the server may have the request, whatever comes of the wait for its reply.
  Status Deliver() {
    if (watch_.HasStopped()) return Ended(watch_.Verdict());
    delivered_ = true;
    TRY(Transferred(connection_->Send(".\r\n")));
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(AcceptancePatience);
    watch_.SetDeadline(watch_.Elapsed() + static_cast<uint64_t>(patience.count()));
    connection_->SetPatience(AcceptancePatience);
    const Status reply = Expect({});
    // Whatever the reply said, the long wait was for it alone.
    connection_->SetPatience(TcpConnection::DefaultPatience);
    watch_.SetDeadline(watch_.Elapsed() + QuitGrace);
    return reply;
  }

  Status Ask(const Command& command) {
    TRY(Transferred(connection_->Send(command.Text)));
    return Expect(command);
  }

  Status Expect(const Command& command) {
    const SmtpReply reply = TRY(ReadReply());
    if (reply.Kind() == std::to_underlying(command.Wanted)) return Status::Success;
    Log("mail: the server says %d %a", reply.Code(), reply.Text());
    switch (static_cast<Reply>(reply.Kind())) {
      case Reply::NotNow: return Status::NotReady;
      case Reply::Refused: return command.Refused;
      default: return Ended(Status::ProtocolError);  // An answer to something else: the two no longer agree.
    }
  }

  Result<SmtpReply> ReadReply() {
    SmtpReply reply;
    while (!reply.Ended()) {
      if (unread_.empty()) {
        const size_t size = TRY(Transferred(connection_->Receive(received_)));
        if (size == 0) return Ended(Status::ProtocolError);
        unread_ = AsciiFromBytes(ByteSpan{received_}.first(size));
      }
      const auto used = reply.Take(unread_);
      if (!used) return Ended(used.Error());
      unread_.remove_prefix(*used);
    }
    return reply;
  }

  // A failed transfer ends the exchange; the watch tells whether it was given up.
  Result<size_t> Transferred(Result<size_t> result) {
    if (!result) return Ended(result.Error());
    return result;
  }
  Status Transferred(Status status) { return IsError(status) ? Ended(status) : status; }

  Status Ended(Status status) {
    broken_ = true;
    const Status failure = Reason(status);
    // Only a reply tells whether the server took the message, and none came.
    if (delivered_ && (failure == Status::Aborted || failure == Status::Timeout)) {
      Log("mail: the message has gone, but the server has not said whether it took it");
      return Status::NoResponse;
    }
    return failure;
  }

  Status Reason(Status status) const {
    if (watch_.Verdict() == Status::Aborted) {
      Log("mail: stopped %d ms after Esc", watch_.SinceEscape());
      return Status::Aborted;
    }
    if (watch_.Verdict() == Status::Timeout || status == Status::Timeout) {
      Log("mail: too slow, given up after %d ms", watch_.Elapsed());
      return Status::Timeout;
    }
    return status == Status::NoResponse ? status : Status::ProtocolError;
  }

  AsciiString sender_;
  Owned<TcpConnection> connection_;
  WaitWatch watch_;
  bool broken_ = false;
  bool delivered_ = false;  // The end of the message has gone out.
  std::array<uint8_t, SmtpReply::LongestLine> received_{};
  AsciiView unread_;
};

Session& SessionOf(MailHandle mail) { return *static_cast<Session*>(mail); }

Status Logged(AsciiView step, Status status) {
  Log("mail: %a: %r", step, status);
  return status;
}

constexpr MailSendProtocol Mailer{
    .BeginMail =
        [](MailHandle* mail, const char16_t* sender) {
          *mail = TRY(Make<Session>(TRY(Narrow(sender)))).release();
          return Status::Success;
        },
    .EndMail =
        [](MailHandle mail) {
          const Owned<Session> session{&SessionOf(mail)};
          return Status::Success;
        },
    .MailConnect = [](MailHandle mail) { return Logged("connect", SessionOf(mail).Connect()); },
    .MailDisconnect = [](MailHandle mail) { return SessionOf(mail).Disconnect(); },
    .SendMail =
        [](MailHandle mail, const char* subject, const char* body, uint16_t count, const RequestAttachment* attachments,
           MailSendProtocol::ProgressCallback progress) {
          return Logged("send", SessionOf(mail).Send(subject, body, {attachments, count}, progress));
        },
};

}  // namespace

Status StartMail() { return InstallOnNewHandle(Mailer); }

}  // namespace tavrel::refboard
