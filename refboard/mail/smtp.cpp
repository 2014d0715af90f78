// The mail interface: plain SMTP, without a login, to the one server that the virtual network has.
#include "base/format.h"
#include "base/protocol.h"
#include "protocols/mail_send.h"
#include "refboard/log.h"
#include "refboard/mail/mail.h"
#include "refboard/mail/message.h"
#include "refboard/network/tcp.h"

namespace tavrel::refboard {
namespace {

constexpr Ipv4Address Server{192, 0, 2, 25};
constexpr uint16_t SmtpPort = 25;
constexpr AsciiView Recipient = "support@norvane.example";
constexpr uint32_t ProgressSteps = 13;

// The first digit of a reply's code.
enum class Reply : char { Done = '2', GoOn = '3', Refused = '5' };

class Session {
 public:
  explicit Session(AsciiString sender) : sender_{std::move(sender)} {}

  Status Connect() {
    connection_ = TRY(TcpConnection::Open(Server, SmtpPort));
    TRY(Expect(Reply::Done));
    return Ask("HELO board.example\r\n");
  }

  Status Disconnect() {
    const ScopeExit close{[this] { connection_.reset(); }};
    return Ask("QUIT\r\n");
  }

  Status Send(AsciiView subject, AsciiView body, std::span<const RequestAttachment> attachments,
              MailSendProtocol::ProgressCallback progress) {
    if (!IsPlainAddress(sender_)) return Status::InvalidParameter;
    uefi::Time now{};
    uint64_t serial = 0;
    TRY(gRT->GetTime(&now, nullptr));
    TRY(gBS->GetNextMonotonicCount(&serial));
    const AsciiString message = TRY(ComposeMessage({sender_, Recipient, subject, body, attachments, now, serial}));
    TRY(Ask(TRY(Format("MAIL FROM:<%s>\r\n", sender_.View()))));
    // A server that refuses the recipient for good has answered, so the connection is not at fault.
    if (const Status status = Ask(TRY(Format("RCPT TO:<%s>\r\n", Recipient))); IsError(status)) {
      return reply_.View().starts_with(std::to_underlying(Reply::Refused)) ? Status::AccessDenied : status;
    }
    TRY(Ask("DATA\r\n", Reply::GoOn));
    for (uint32_t step = 0; step < ProgressSteps; ++step) {
      progress(step);
      const size_t start = message.size() * step / ProgressSteps;
      TRY(connection_->Send(message.View().substr(start, message.size() * (step + 1) / ProgressSteps - start)));
    }
    progress(ProgressSteps);
    return Ask(".\r\n");
  }

 private:
  Status Ask(AsciiView command, Reply wanted = Reply::Done) {
    if (!connection_) return Status::NotStarted;
    TRY(connection_->Send(command));
    return Expect(wanted);
  }

  // All lines of a reply but the last have a dash after the code.
  Status Expect(Reply wanted) {
    constexpr size_t CodeLength = 3;
    do {
      reply_ = TRY(ReadLine());
    } while (reply_.size() > CodeLength && reply_.View()[CodeLength] == '-');
    if (reply_.View().starts_with(std::to_underlying(wanted))) return Status::Success;
    Log("mail: the server says %a", reply_.View());
    return Status::ProtocolError;
  }

  // Replies are short and few, so they are read a byte at a time.
  Result<AsciiString> ReadLine() {
    constexpr size_t LongestLine = 512;
    AsciiString line;
    for (char character = 0; line.size() < LongestLine;) {
      if (TRY(connection_->Receive(MutableBytesOf(character))) == 0) break;
      if (character == '\n') return line;
      if (character != '\r') TRY(line.Append(character));
    }
    return Status::ProtocolError;
  }

  AsciiString sender_;
  AsciiString reply_;  // the last line of the last reply
  Owned<TcpConnection> connection_;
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
