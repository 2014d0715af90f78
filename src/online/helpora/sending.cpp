#include "online/helpora/sending.h"

#include "base/protocol.h"
#include "core/hii/strings.h"
#include "online/helpora/diagnostics.h"
#include "online/helpora/reports.h"
#include "online/helpora/request_text.h"
#include "protocols/boarvix.h"
#include "protocols/helpora.h"
#include "protocols/mail_send.h"
#include "resources/string_ids.h"
#include "ui/popups/busy_box.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

namespace Percent {
constexpr uint32_t SettingsRead = 5;
constexpr uint32_t ConfigurationRead = 10;
constexpr uint32_t Begun = 15;
constexpr uint32_t Connected = 20;
constexpr uint32_t EachStep = 6;
constexpr uint32_t All = 100;
}  // namespace Percent

// The mail interface's callback has no context.
BusyBox* gHelporaProgressBox;

void UpdateHelporaProgress(uint64_t percent) {
  if (gHelporaProgressBox != nullptr) gHelporaProgressBox->SetPercent(PercentOf(percent, Percent::All));
}

void HelporaSendProgressCallback(uint32_t step) {
  UpdateHelporaProgress(Percent::Connected + uint64_t{Percent::EachStep} * step);
}

// A request without it is still worth sending.
String GetBoarvixSystemConfigText() {
  const auto boarvix = RequireProtocol<BoarvixProtocol>();
  if (IsError(ReportIfFailed(boarvix.Error()))) return {};
  char16_t* text = nullptr;
  (*boarvix)->GetSystemConfigText(&text);
  return AdoptPoolString(text).ValueOr({});
}

Result<MachineReports> GatherReports() {
  MachineReports reports;
  reports.Monitor = TRY(BuildHardwareMonitorText(TRY(RequireProtocol<HelporaProtocol>())->MonitorStrings));
  reports.SetupItems = TRY(BuildSetupItemDump());
  UpdateHelporaProgress(Percent::SettingsRead);
  reports.Configuration = GetBoarvixSystemConfigText();
  UpdateHelporaProgress(Percent::ConfigurationRead);
  return reports;
}

// One attempt, which remembers how far it came.
class Delivery {
 public:
  Status Run(const SupportRequest& request, const std::optional<AttachedFile>& attachment) {
    const auto progress = BusyBox::Open(ProgramString(Str::Helpora), ProgramString(Str::HelporaSending));
    ReportIfFailed(progress.Error());
    const ScopedValue shown{gHelporaProgressBox, progress ? progress->get() : nullptr};

    const auto mailer = RequireProtocol<MailSendProtocol>();
    // Without anybody to send it, the request reaches no server.
    if (IsError(ReportIfFailed(mailer.Error()))) stage_ = Stage::Connecting;
    TRY(mailer.Error());
    const FirmwareIdentity& board = TRY(RequireProtocol<BoardInfoProtocol>())->Identity;
    subject_ = TRY(FormatRequestSubject(request, board));
    body_ = TRY(FormatRequestBody(request, board, TRY(GatherReports())));
    return Transmit(**mailer, TRY(ToHeaderText(request.Contact[ContactField::Email])), attachment);
  }

  bool FoundNoServer() const { return stage_ == Stage::Connecting; }
  // Whether the mail interface was given the request.
  bool HandedOver() const { return stage_ == Stage::Sending; }
  // Whether the failure, if any, is the mail interface's.
  bool AskedMailer() const { return stage_ != Stage::Writing; }
  AsciiView Subject() const { return subject_; }

 private:
  enum class Stage : uint8_t { Writing, Connecting, Sending };

  Status Transmit(const MailSendProtocol& mailer, const String& sender, const std::optional<AttachedFile>& attachment) {
    const String name = attachment ? TRY(ToHeaderText(attachment->Name)) : String{};
    RequestAttachment slot{};
    if (attachment) slot = {name.CString(), attachment->Data.data(), static_cast<uint32_t>(attachment->Data.size())};

    stage_ = Stage::Connecting;
    MailHandle mail = nullptr;
    TRY(mailer.BeginMail(&mail, sender.CString()));
    const ScopeExit end{[&] { mailer.EndMail(mail); }};
    UpdateHelporaProgress(Percent::Begun);
    TRY(mailer.MailConnect(mail));
    const ScopeExit disconnect{[&] { mailer.MailDisconnect(mail); }};
    UpdateHelporaProgress(Percent::Connected);

    stage_ = Stage::Sending;
    return mailer.SendMail(mail, subject_.CString(), body_.CString(), attachment ? 1 : 0, &slot,
                           HelporaSendProgressCallback);
  }

  Stage stage_ = Stage::Writing;
  AsciiString subject_;
  AsciiString body_;
};

Result<String> WithDetail(StringView message, AsciiView detail) {
  String text = TRY(String::From(message));
  if (detail.empty()) return text;
  TRY(text.Append(u" ("));
  // It is Latin-1, which Widen does not give back.
  for (const char character : detail) TRY(text.Append(static_cast<char16_t>(static_cast<uint8_t>(character))));
  TRY(text.Append(u')'));
  return text;
}

// What the mail interface's failures mean to the user (protocols/mail_send.h). The subject tells which request it was.
struct FailureText {
  Status Failure;
  StringId Message;
  bool WithSubject;
};
constexpr FailureText FailureTexts[] = {
    {Status::Aborted, Str::HelporaSendCancelled, false},
    {Status::Timeout, Str::HelporaServerTooSlow, true},
    {Status::NotReady, Str::HelporaServerBusy, true},
    {Status::InvalidParameter, Str::HelporaSenderRefused, true},
    {Status::AccessDenied, Str::HelporaRecipientRefused, true},
    {Status::Unsupported, Str::HelporaRequestRefused, true},
    {Status::ProtocolError, Str::HelporaServerError, true},
};

FailureText TextOf(const Delivery& delivery, Status status) {
  // A request that went out whole and was not answered may be with the server, and must not be sent again unasked.
  if (delivery.HandedOver() && status == Status::NoResponse) return {status, Str::HelporaMayHaveRequest, true};
  if (delivery.AskedMailer()) {
    const auto* known = std::ranges::find(FailureTexts, status, &FailureText::Failure);
    if (known != std::end(FailureTexts)) return *known;
  }
  if (delivery.FoundNoServer()) return {status, Str::CannotConnectToInternet, false};
  return {status, Str::HelporaServerError, true};
}

void ShowHelporaBox(StringId message, AsciiView detail, Opened opened) {
  const String text = ProgramString(message);
  const auto detailed = WithDetail(text, detail);
  std::ignore = ShowMessageBox(ProgramString(Str::Helpora), detailed ? *detailed : text, MessageBoxType::Ok, opened);
}

}  // namespace

void ShowRequestFormMessage(StringId message, AsciiView detail) { ShowHelporaBox(message, detail, Opened::ByKey); }

void ShowRequestOutcome(StringId message, AsciiView detail) { ShowHelporaBox(message, detail, Opened::AfterWait); }

Status SendHelporaRequest(const SupportRequest& request, std::optional<AttachedFile>& attachment) {
  Delivery delivery;
  const Status status = delivery.Run(request, attachment);
  if (!IsError(status)) {
    ShowRequestOutcome(Str::HelporaSubmitted);
    attachment.reset();
    return status;
  }
  const FailureText failure = TextOf(delivery, status);
  ShowRequestOutcome(failure.Message, failure.WithSubject ? delivery.Subject() : AsciiView{});
  return status;
}

}  // namespace tavrel
