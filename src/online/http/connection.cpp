#include "online/http/connection.h"

#include "base/debug.h"
#include "base/protocol.h"
#include "uefi/simple_text_input_ex.h"
#include "ui/popups/busy_box.h"

namespace tavrel {
namespace {

constexpr uint16_t HttpPort = 80;
constexpr AsciiView GoodStatusLine = "HTTP/1.1 200";

// Transports differ in whether they call an error page an error, so we look for ourselves.
bool HasGoodStatus(AsciiView response) {
  return response.starts_with(GoodStatusLine) || response.starts_with("HTTP/1.0 200");
}

uint64_t AnnouncedBytes(const HttpTransferRecord& record) { return uint64_t{record.HeaderBytes} + record.BodyBytes; }
bool IsWhole(const HttpTransferRecord& record) { return AnnouncedBytes(record) == record.TotalBytes; }

// Parts the pieces of a streamed response into its header and its body.
class Stream {
 public:
  explicit Stream(BodyReceiver& receiver) : receiver_{receiver} {}

  Status Take(ByteSpan piece, uint32_t headerBytes) {
    if (IsError(status_)) return status_;
    if (seen_ < start_.size()) CopyBytes(std::span{start_}.subspan(seen_), piece);
    const ByteSpan body = piece.subspan(seen_ < headerBytes ? std::min(headerBytes - seen_, piece.size()) : 0);
    seen_ += piece.size();
    if (body.empty()) return Status::Success;
    return status_ = HasGoodStatus(ResponseText(start_)) ? receiver_.Take(body) : Status::Aborted;
  }

  bool HasTaken(uint64_t totalBytes) const {
    return !IsError(status_) && HasGoodStatus(ResponseText(start_)) && seen_ == totalBytes;
  }

 private:
  BodyReceiver& receiver_;
  std::array<uint8_t, GoodStatusLine.size()> start_{};
  size_t seen_ = 0;
  Status status_ = Status::Success;
};

class TransferWatch;

// For the transport's callbacks and the console's notification, which are given no context.
BusyBox* gBox;
Stream* gStream;
TransferWatch* gWatch;

// Ends a transfer when the user presses Esc, or when the server is too slow for its size: one that trickles a byte
// now and then would otherwise keep the board for hours.
class TransferWatch : Pinned {
 public:
  static Result<Owned<TransferWatch>> Start() {
    auto watch = TRY(Make<TransferWatch>());
    const auto count = [](EventHandle, void* ticks) { ++*static_cast<uint32_t*>(ticks); };
    watch->timer_ = TRY(CreateTimerEvent(uefi::TimerType::Periodic, Tick, count, &watch->ticks_));
    // The console tells of the key while it waits for whoever reads the keyboard next.
    if (auto* keyboard = Keyboard()) {
      keyboard->RegisterKeyNotify(keyboard, &Escape, NoteEscape, &watch->registration_);
    }
    return watch;
  }

  ~TransferWatch() {
    auto* keyboard = Keyboard();
    if (keyboard != nullptr && registration_ != nullptr) keyboard->UnregisterKeyNotify(keyboard, registration_);
  }

  // `bytes` is the size of the whole response as far as it is known: what has come, or more when the server has told.
  void Look(HttpTransferRecord& record, uint64_t bytes) {
    if (stop_ == Status::Success) stop_ = escapedAt_ ? Status::Aborted : IsLate(bytes) ? Status::Timeout : stop_;
    if (IsError(stop_)) record.Flag = TransferStop;
  }

  // What the transfer answers when it has failed. The log tells how fast the user was answered.
  Status Failure() const {
    if (stop_ == Status::Aborted) {
      DebugPrint(DebugLevel::Info, "download: stopped %d ms after Esc\n", Milliseconds(ticks_ - *escapedAt_));
    } else if (stop_ == Status::Timeout) {
      DebugPrint(DebugLevel::Info, "download: too slow, given up after %d ms\n", Milliseconds(ticks_));
    } else {
      DebugPrint(DebugLevel::Info, "download: failed after %d ms\n", Milliseconds(ticks_));
    }
    return IsError(stop_) ? stop_ : Status::ProtocolError;
  }

 private:
  static constexpr TimerPeriod Tick = 100ms;
  static constexpr uint64_t Grace = 30'000;         // Milliseconds for the connection, the header and a slow start.
  static constexpr uint64_t LowestRate = 32 << 10;  // Bytes a second, on average.
  static constexpr uefi::KeyData Escape{.Key = {.Scan = uefi::ScanCode::Escape}};  // With any modifier.

  static uefi::SimpleTextInputEx* Keyboard() { return HandleProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle); }
  static Status NoteEscape(uefi::KeyData*) {
    if (gWatch != nullptr && !gWatch->escapedAt_) gWatch->escapedAt_ = gWatch->ticks_;
    return Status::Success;
  }

  static uint64_t Milliseconds(uint32_t ticks) {
    return uint64_t{ticks} * std::chrono::duration_cast<std::chrono::milliseconds>(Tick).count();
  }
  bool IsLate(uint64_t bytes) const { return Milliseconds(ticks_) > Grace + bytes * 1000 / LowestRate; }

  uint32_t ticks_ = 0;
  std::optional<uint32_t> escapedAt_;
  Event timer_;
  void* registration_ = nullptr;
  Status stop_ = Status::Success;
};

void BufferDownloadProgress(HttpTransferRecord* record) {
  if (gBox != nullptr) gBox->SetPercent(PercentOf(record->TotalBytes, AnnouncedBytes(*record)));
  gWatch->Look(*record, std::max<uint64_t>(record->TotalBytes, AnnouncedBytes(*record)));
}

// Without a length there is no telling how far it has come, only how much.
void StreamDownloadProgress(HttpTransferRecord* record) {
  const uint64_t header = record->HeaderBytes;
  if (gBox != nullptr && record->ContentLength != 0) {
    gBox->SetPercent(PercentOf(header + record->BodyReceived, header + record->ContentLength));
  } else if (gBox != nullptr && record->BodyReceived != 0) {
    gBox->SetReceived(record->BodyReceived);
  }
  gWatch->Look(*record, header + std::max(record->BodyReceived, record->ContentLength));
}

Status DownloadDataCallback(HttpTransferRecord* record) {
  return gStream->Take({record->ChunkData, record->ChunkLength}, record->HeaderBytes);
}

}  // namespace

HttpConnection::~HttpConnection() {
  Disconnect();
  if (connection_) transfer_->DestroyConnection(*context_, *connection_);
  if (context_) transfer_->DestroyContext(*context_);
}

Status HttpConnection::Open(const NetworkTransferProtocol& transfer) {
  transfer_ = &transfer;
  uint64_t handle = 0;
  TRY(transfer.CreateContext(&handle));
  context_ = handle;
  TRY(transfer.CreateConnection(*context_, &handle));
  connection_ = handle;
  return Status::Success;
}

Status HttpConnection::Connect(const Server& server) {
  TRY(transfer_->SetPeer(*context_, *connection_, std::bit_cast<uint32_t>(server.Address), HttpPort));
  TRY(transfer_->Connect(*context_, *connection_));
  connected_ = true;
  return Status::Success;
}

void HttpConnection::Disconnect() {
  if (std::exchange(connected_, false)) transfer_->Disconnect(*context_, *connection_);
}

Result<Server> HttpConnection::LookUpDownloadServer() {
  const auto* lookup = TRY(RequireProtocol<DownloadServerLookupProtocol>());
  Server server;
  const Status status =
      lookup->GetDownloadServer(transfer_, *context_, *connection_, &server.Host, &server.Prefix, &server.Address);
  if (status != Status::Success || server.Address == Ipv4Address{}) return Status::NotFound;
  return server;
}

Result<Buffer> HttpConnection::RequestToBuffer(const AsciiString& request, BusyBox* box) {
  const auto watch = TRY(TransferWatch::Start());
  const ScopedValue watching{gWatch, watch.get()};
  const ScopedValue shown{gBox, box};
  DownloadBuffer filled{};
  HttpTransferRecord record{};
  const Status status =
      transfer_->RequestToBuffer(*context_, *connection_, request.CString(), &filled, &record, BufferDownloadProgress);
  auto response = Buffer::Adopt(filled.Data, std::min<uint64_t>(record.TotalBytes, filled.Capacity));
  if (IsError(status) || !IsWhole(record) || !HasGoodStatus(ResponseText(response))) return watch->Failure();
  return response;
}

Result<std::optional<uint32_t>> HttpConnection::RequestLength(const AsciiString& request) {
  HttpTransferRecord record{};
  const Status status = transfer_->RequestHead(*context_, *connection_, request.CString(), &record);
  if (IsError(status) || !IsWhole(record)) return Status::ProtocolError;
  const uint32_t length = record.ContentLength;  // A packed field cannot be passed by reference.
  return length != 0 ? std::optional{length} : std::nullopt;
}

Status HttpConnection::RequestStreamed(const AsciiString& request, std::optional<uint32_t> length,
                                       BodyReceiver& receiver, BusyBox* box) {
  Stream stream{receiver};
  const auto watch = TRY(TransferWatch::Start());
  const ScopedValue watching{gWatch, watch.get()};
  const ScopedValue shown{gBox, box};
  const ScopedValue taking{gStream, &stream};
  HttpTransferRecord record{.ContentLength = length.value_or(0)};
  const Status status = transfer_->RequestStreamed(*context_, *connection_, request.CString(), &record,
                                                   StreamDownloadProgress, DownloadDataCallback);
  if (IsError(status)) return watch->Failure();
  FreePool(record.ChunkData);
  const bool asLongAsSaid = !length || *length == record.BodyBytes;
  return IsWhole(record) && asLongAsSaid && stream.HasTaken(record.TotalBytes) ? Status::Success : watch->Failure();
}

}  // namespace tavrel
