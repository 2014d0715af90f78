#include "online/netrova/netrova.h"

#include "base/format.h"
#include "base/protocol.h"
#include "core/browser/working_copy.h"
#include "core/hii/strings.h"
#include "online/http/connection.h"
#include "online/http/failure_words.h"
#include "online/http/requests.h"
#include "online/netrova/firmware_info.h"
#include "online/netrova/hand_off.h"
#include "online/netrova/zip.h"
#include "protocols/board_info.h"
#include "protocols/downloads.h"
#include "protocols/net_config.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/dialogs/button_message_box.h"
#include "ui/popups/busy_box.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// The key that started the update may still be repeating, and must not answer its first box.
Status DropRepeatedKey() {
  if (gST->ConIn == nullptr) return Status::NotReady;
  const Event timer = TRY(CreateTimerEvent(uefi::TimerType::Relative, 300ms));
  const std::array events{gST->ConIn->WaitForKey, timer.Get()};
  size_t signalled = 0;
  TRY(gBS->WaitForEvent(events.size(), events.data(), &signalled));
  uefi::InputKey key;
  return signalled == 0 ? gST->ConIn->ReadKeyStroke(gST->ConIn, &key) : Status::Success;
}

// As long as any that we take, whatever the server has told.
class Archive final : public BodyReceiver {
 public:
  Status Take(ByteSpan piece) override {
    return piece.size() <= Room() - Bytes.size() ? Bytes.AppendAll(piece) : Overflow();
  }
  uint64_t Room() const override { return LargestZipContent; }

  Buffer Bytes;
};

// From the first connection to the unpacked file.
class FirmwareFetch {
 public:
  // Tells the user what has gone wrong.
  Result<Buffer> Run(const NetworkTransferProtocol& transfer, DownloadServerChoice choice);

 private:
  // `unreached` is said when the server could not be reached, and `failed` when it has failed to answer as it should.
  template <typename Outcome>
  Outcome OrTell(Outcome outcome, StringId message, StringId unreached, std::optional<StringId> failed = {});
  Status ShowProgress(StringView text);

  Status ConnectToWebServer(const NetworkTransferProtocol& transfer);
  Result<Server> ChooseServer(DownloadServerChoice choice);
  Result<FirmwareInfo> FetchFirmwareInfo();
  Status AskUser(const FirmwareInfo& info);
  Status ConnectToDownloadServer(const Server& server);
  Result<Buffer> DownloadFirmwareZip(const Server& server, AsciiView path);

  HttpConnection connection_;
  Owned<BusyBox> box_;
  Buffer answer_;  // Which the FirmwareInfo points into.
};

Result<Buffer> FirmwareFetch::Run(const NetworkTransferProtocol& transfer, DownloadServerChoice choice) {
  constexpr StringId NoWebServer = Str::CannotConnectToInternet;
  constexpr StringId NoDownloadServer = Str::InternetConnectionError;
  TRY(OrTell(ConnectToWebServer(transfer), NoWebServer, NoWebServer));
  const Server server = TRY(OrTell(ChooseServer(choice), NoWebServer, NoWebServer));
  box_->SetPercent(100);
  // Only a server that says that it has nothing for the board means that there is no update.
  const FirmwareInfo info =
      TRY(OrTell(FetchFirmwareInfo(), Str::NoFirmwareUpdate, NoWebServer, Str::InternetConnectionError));
  connection_.Disconnect();
  TRY(AskUser(info));
  TRY(OrTell(ConnectToDownloadServer(server), NoDownloadServer, NoDownloadServer));
  return OrTell(DownloadFirmwareZip(server, info.Path), Str::DownloadIncomplete, NoDownloadServer);
}

template <typename Outcome>
Outcome FirmwareFetch::OrTell(Outcome outcome, StringId message, StringId unreached, std::optional<StringId> failed) {
  if (const Status status = detail::StatusOf(outcome); IsError(status)) {
    box_.reset();
    // Esc: nothing has been flashed, and the user is to know it.
    const StringId told = DescribeDownloadFailure(status, {Str::FirmwareDownloadCancelled, message, unreached, failed});
    std::ignore = ShowOutcomeBox(ProgramString(Str::Netrova), ProgramString(told));
  }
  return outcome;
}

Status FirmwareFetch::ShowProgress(StringView text) {
  box_.reset();
  box_ = TRY(BusyBox::Open(ProgramString(Str::Netrova), text));
  return Status::Success;
}

Status FirmwareFetch::ConnectToWebServer(const NetworkTransferProtocol& transfer) {
  TRY(ShowProgress(ProgramString(Str::InitializingConnection)));
  box_->SetPercent(10);
  TRY(connection_.Open(transfer));
  box_->SetPercent(50);
  TRY(connection_.Connect(WebServer));
  box_->SetPercent(80);
  return Status::Success;
}

Result<Server> FirmwareFetch::ChooseServer(DownloadServerChoice choice) {
  switch (choice) {
    case DownloadServerChoice::GlobalServer: return GlobalServer;
    case DownloadServerChoice::EuropeServer: return EuropeServer;
    case DownloadServerChoice::MainServer: return WebServer;
    case DownloadServerChoice::ChinaServer: return ChinaServer;
    case DownloadServerChoice::NearestServer: return connection_.LookUpDownloadServer(EuropeServer);
  }
  return Server{};
}

Result<FirmwareInfo> FirmwareFetch::FetchFirmwareInfo() {
  TRY(ShowProgress(ProgramString(Str::RetrievingFirmwareInfo)));
  const AsciiView model = FieldText(TRY(RequireProtocol<BoardInfoProtocol>())->Identity.Model);
  answer_ = TRY(connection_.RequestToBuffer(TRY(ModelRequest(model)), box_.get()));
  return ParseFirmwareInfo(ResponseText(answer_));
}

Status FirmwareFetch::AskUser(const FirmwareInfo& info) {
  constexpr size_t Indent = 4;
  box_.reset();
  String text = TRY(Widen(info.Description));  // It ends at a zero byte, which may be its first.
  if (text.empty()) text = ProgramString(Str::LatestFirmware);
  const String header = TRY(Format(u"%s%a", ProgramString(Str::OfferedVersion).View(), info.Version));
  const String title = ProgramString(Str::Netrova);
  // The offer follows the server's answer, which the user may have typed through.
  const ButtonMessage offer{title, text, header, Indent, ButtonSet::UpdateCancel};
  return TRY(ShowButtonMessageBox(offer, Opened::AfterWait)) ? Status::Success : Status::Aborted;
}

Status FirmwareFetch::ConnectToDownloadServer(const Server& server) {
  const auto [a, b, c, d] = server.Address;
  TRY(ShowProgress(TRY(Format(u"%s (%d.%d.%d.%d)", ProgramString(Str::DownloadingFirmware).View(), a, b, c, d))));
  return connection_.Connect(server);
}

Result<Buffer> FirmwareFetch::DownloadFirmwareZip(const Server& server, AsciiView path) {
  const auto length = TRY(connection_.RequestLength(TRY(FirmwareRequest("HEAD", server, path))));
  Archive archive;
  // A length that it has no room for is refused before the request.
  if (length <= archive.Room()) TRY(archive.Bytes.Reserve(length.value_or(0)));
  TRY(connection_.RequestStreamed(TRY(FirmwareRequest("GET", server, path)), length, archive, box_.get()));
  return UnpackFirstZipEntry(archive.Bytes);
}

Status Update() {
  DropRepeatedKey();
  const auto* transfer = LocateProtocol<NetworkTransferProtocol>();
  if (transfer == nullptr) return RunMessageBox({Str::Netrova, Str::InternetConnectionError}).Error();
  NetConfigData settings{};
  TRY(HiiGetBrowserData(NetConfigVariable, MutableBytesOf(settings)));
  Buffer file = TRY(FirmwareFetch{}.Run(*transfer, settings.DownloadServer));
  // They have proved good, and the reset that is to come would drop them unsaved.
  SetVariable(NetConfigVariable, uefi::VariableAttribute::Persistent, BytesOf(settings));
  return FlashDownloadedImage(std::move(file));
}

constexpr NetrovaProtocol Netrova{.RunNetrovaUpdate = [] { Update(); }};

}  // namespace

void InstallNetrovaProtocol() {
  if (LocateProtocol<NetrovaProtocol>() == nullptr) InstallOnNewHandle(Netrova);
}

}  // namespace tavrel
