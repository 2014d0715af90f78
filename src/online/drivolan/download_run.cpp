#include "online/drivolan/download_run.h"

#include "base/format.h"
#include "base/protocol.h"
#include "core/hii/strings.h"
#include "online/http/requests.h"
#include "online/netrova/zip.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr size_t LargestWrite = 512 << 10;
constexpr size_t LongestShownName = 83;
constexpr uint64_t Mebibyte = 1 << 20;

}  // namespace

class DownloadRun::FileWriter final : public BodyReceiver {
 public:
  // Of a file whose length the server has not told, the box shows how much has come instead of the megabytes.
  FileWriter(DownloadRun& run, File& file, StringView name, bool counted, uint64_t room)
      : run_{run}, file_{file}, name_{name}, counted_{counted}, room_{room} {}

  Status Take(ByteSpan piece) override {
    for (size_t done = 0; done < piece.size(); done += LargestWrite) {
      TRY(file_.Write(piece.subspan(done, std::min(LargestWrite, piece.size() - done))));
    }
    run_.Count(counted_ ? name_ : StringView{}, piece.size());
    return Status::Success;
  }
  uint64_t Room() const override { return room_; }
  Status Overflow() const override { return Status::VolumeFull; }

 private:
  DownloadRun& run_;
  File& file_;
  StringView name_;
  bool counted_;
  uint64_t room_;
};

Status DownloadRun::Open() {
  SetProgress(10);
  TRY(connection_.Open(*TRY(RequireProtocol<NetworkTransferProtocol>())));
  SetProgress(30);
  return Status::Success;
}

Status DownloadRun::ResolveDownloadServer() {
  TRY(connection_.Connect(WebServer));
  const ScopeExit hangUp{[&] { connection_.Disconnect(); }};
  server_ = TRY(connection_.LookUpDownloadServer(FallbackServer));
  SetProgress(50);
  return Status::Success;
}

Result<Buffer> DownloadRun::QueryDriverList(AsciiView model) {
  auto list = GetToBuffer(WebServer, TRY(ModelRequest(model)));
  SetProgress(70);
  return list;
}

Result<Buffer> DownloadRun::Fetch(AsciiView path) {
  return GetToBuffer(server_, TRY(DriverRequest("GET", server_, path)));
}

Status DownloadRun::FetchToFile(AsciiView path, FileReplacements& files, StringView name) {
  const AsciiString request = TRY(DriverRequest("GET", server_, path));
  const auto length = TRY(AskLength(path));
  // The old files stay until the new ones are whole, so each new one needs room beside them.
  const uint64_t room = TRY(FreeSpace(files.Directory()));
  File& contents = *TRY(files.Add(name));
  TRY(connection_.Connect(server_));
  const ScopeExit hangUp{[&] { connection_.Disconnect(); }};
  FileWriter writer{*this, contents, name, length.has_value(), room};
  TRY(connection_.RequestStreamed(request, length, writer, box_.get()));
  // A server that tells no length ends the body by closing, and so seems to end one that was cut off as well.
  if (MatchWildcard(u"*.zip", name)) TRY(CheckZipIsWhole(contents));
  return Status::Success;
}

Status DownloadRun::CheckRoom(const File& volume) const {
  return expectedBytes_ > TRY(FreeSpace(volume)) ? Status::VolumeFull : Status::Success;
}

Result<uint64_t> DownloadRun::FreeSpace(const File& file) { return TRY(file.VolumeInfo()).FreeSpace; }

void DownloadRun::ShowProgress(StringView text) {
  box_.reset();
  box_ = BusyBox::Open(ProgramString(Str::Drivolan), text.substr(0, LongestShownName)).ValueOr({});
}

void DownloadRun::SetProgress(uint32_t percent) {
  if (box_) box_->SetPercent(percent);
}

Result<Buffer> DownloadRun::GetToBuffer(const Server& server, const AsciiString& request) {
  TRY(connection_.Connect(server));
  const ScopeExit hangUp{[&] { connection_.Disconnect(); }};
  return connection_.RequestToBuffer(request, box_.get());
}

// Some servers will not say, and still send the file.
Result<std::optional<uint32_t>> DownloadRun::AskLength(AsciiView path) {
  const auto request = DriverRequest("HEAD", server_, path);
  if (!request || IsError(connection_.Connect(server_))) return std::nullopt;
  const auto length = connection_.RequestLength(*request);
  connection_.Disconnect();
  // The GET will tell how the server fails; but neither the user's Esc nor a length too large is to wait for it.
  if (length.Error() == Status::Aborted || length.Error() == Status::BufferTooSmall) return length.Error();
  return length.ValueOr(std::nullopt);
}

void DownloadRun::Count(StringView name, size_t bytes) {
  receivedBytes_ += bytes;
  if (!box_ || expectedBytes_ == 0 || name.empty()) return;
  const auto text = Format(u"%s (%dMB of %dMB)", name.substr(0, LongestShownName), receivedBytes_ / Mebibyte,
                           expectedBytes_ / Mebibyte);
  if (text) box_->SetMessage(*text);
}

}  // namespace tavrel
