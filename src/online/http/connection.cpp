#include "online/http/connection.h"

#include "base/debug.h"
#include "base/http_status.h"
#include "base/protocol.h"
#include "base/wait_watch.h"
#include "ui/popups/busy_box.h"

namespace tavrel {
namespace {

constexpr uint16_t HttpPort = 80;
// As much of a response as tells its status: "HTTP/1.1 200 ".
constexpr size_t StatusLineStart = 13;

uint64_t AnnouncedBytes(const HttpTransferRecord& record) { return uint64_t{record.HeaderBytes} + record.BodyBytes; }
bool IsWhole(const HttpTransferRecord& record) { return AnnouncedBytes(record) == record.TotalBytes; }

// Parts the pieces of a streamed response into its header and its body. The body of an answer other than 200 is not
// the file, and goes nowhere.
class Stream {
 public:
  explicit Stream(BodyReceiver& receiver) : receiver_{receiver} {}

  Status Take(ByteSpan piece, uint32_t headerBytes) {
    if (IsError(status_)) return status_;
    if (seen_ < start_.size()) CopyBytes(std::span{start_}.subspan(seen_), piece);
    const ByteSpan body = piece.subspan(seen_ < headerBytes ? std::min(headerBytes - seen_, piece.size()) : 0);
    seen_ += piece.size();
    if (body.empty()) return Status::Success;
    return status_ = IsError(Answer()) ? Answer() : receiver_.Take(body);
  }

  // What the server has answered, once its status line has come.
  Status Answer() const { return StatusOfResponse(ResponseText(start_)); }
  // The server's answer, or the receiver's own failure, once either has ended the body.
  Status Failure() const { return status_; }
  bool HasTaken(uint64_t totalBytes) const { return !IsError(status_) && !IsError(Answer()) && seen_ == totalBytes; }

 private:
  BodyReceiver& receiver_;
  std::array<uint8_t, StatusLineStart> start_{};
  size_t seen_ = 0;
  Status status_ = Status::Success;
};

class TransferWatch;

// For the transport's callbacks, which are given no context.
BusyBox* gBox;
Stream* gStream;
TransferWatch* gWatch;

// The size of the whole response as far as it is known: what has come, or more when the server has told.
using KnownSize = uint64_t (*)(const HttpTransferRecord& record);

uint64_t SizeSoFar(const HttpTransferRecord& record) { return record.TotalBytes; }
uint64_t BufferedSize(const HttpTransferRecord& record) {
  return std::max<uint64_t>(record.TotalBytes, AnnouncedBytes(record));
}
uint64_t StreamedSize(const HttpTransferRecord& record) {
  return uint64_t{record.HeaderBytes} + std::max({record.BodyBytes, record.BodyReceived, record.ContentLength});
}

// Ends a request, from the connection on, when the user presses Esc; when the response is more than can be kept; when
// nothing has come for a while; or when the server is too slow for the size of the response: one that trickles a byte
// now and then would otherwise keep the board for hours. It stops the transport through the record's flag, which the
// transport looks at a few times a second while it waits.
class TransferWatch final : public WaitWatch {
 public:
  static Result<Owned<TransferWatch>> Start(KnownSize size, HttpTransferRecord* record = nullptr) {
    auto watch = TRY(Make<TransferWatch>());
    watch->size_ = size;
    watch->record_ = record;
    TRY(watch->WaitWatch::Start());
    return watch;
  }

  // The most that the caller can keep of a response, with its header or only of its body. The deadline then follows
  // no larger a length than that, whatever the server announces.
  void KeepAtMost(uint64_t bytes, bool ofBody) {
    room_ = bytes;
    roomOfBody_ = ofBody;
  }
  // For a request whose record someone else keeps; null while there is none.
  void Watch(HttpTransferRecord* record) {
    record_ = record;
    heardAt_ = Elapsed();
    heard_ = 0;
    Recheck();
  }

  // What the request answers when the transport has failed with `status`. The log tells how fast the user was
  // answered.
  Status Failure(Status status = Status::ProtocolError) const {
    if (Verdict() == Status::Aborted) {
      DebugPrint(DebugLevel::Info, "download: stopped %d ms after Esc\n", SinceEscape());
    } else if (Verdict() == Status::Timeout) {
      DebugPrint(DebugLevel::Info, "download: too slow, given up after %d ms\n", Elapsed());
    } else if (Verdict() == Status::BufferTooSmall || status == Status::BufferTooSmall) {
      DebugPrint(DebugLevel::Info, "download: larger than can be kept, refused after %d ms\n", Elapsed());
    } else {
      DebugPrint(DebugLevel::Info, "download: failed after %d ms: %r\n", Elapsed(), status);
    }
    if (HasStopped()) return Verdict();
    return IsToldAsItIs(status) ? status : Status::ProtocolError;
  }

 private:
  static constexpr uint64_t Grace = 30'000;         // Milliseconds for the connection, the header and a slow start.
  static constexpr uint64_t Silence = 30'000;       // Milliseconds without a byte, however long the response.
  static constexpr uint64_t LowestRate = 32 << 10;  // Bytes a second, on average.

  static bool IsToldAsItIs(Status status) {
    return status == Status::NoResponse || status == Status::NotFound || status == Status::BufferTooSmall ||
           status == Status::HttpError;
  }

  // Nobody is late while no request is under way.
  uint64_t Deadline() const override {
    return record_ != nullptr ? Grace + size_(*record_) * 1000 / LowestRate : Never;
  }
  Status Refusal() override {
    if (record_ == nullptr) return Status::Success;
    if (size_(*record_) - (roomOfBody_ ? record_->HeaderBytes : 0) > room_) return Status::BufferTooSmall;
    if (record_->TotalBytes != heard_) {
      heard_ = record_->TotalBytes;
      heardAt_ = Elapsed();
    }
    return Elapsed() - heardAt_ > Silence ? Status::Timeout : Status::Success;
  }
  void Look() override {
    if (record_ != nullptr && HasStopped()) record_->Flag = TransferStop;
  }

  KnownSize size_ = SizeSoFar;
  HttpTransferRecord* record_ = nullptr;
  uint64_t room_ = UINT64_MAX;
  bool roomOfBody_ = false;
  uint64_t heardAt_ = 0;  // When the count of bytes last changed, in milliseconds since the start.
  uint64_t heard_ = 0;
};

void BufferDownloadProgress(HttpTransferRecord* record) {
  gWatch->Recheck();
  if (gBox != nullptr) gBox->SetPercent(PercentOf(record->TotalBytes, AnnouncedBytes(*record)));
}

// Without a length there is no telling how far it has come, only how much.
void StreamDownloadProgress(HttpTransferRecord* record) {
  gWatch->Recheck();
  const uint64_t header = record->HeaderBytes;
  if (gBox != nullptr && record->ContentLength != 0) {
    gBox->SetPercent(PercentOf(header + record->BodyReceived, header + record->ContentLength));
  } else if (gBox != nullptr && record->BodyReceived != 0) {
    gBox->SetReceived(record->BodyReceived);
  }
}

// A piece that comes with a header that tells of more than can be kept is not taken.
Status DownloadDataCallback(HttpTransferRecord* record) {
  gWatch->Recheck();
  if (gWatch->HasStopped()) return Status::Aborted;
  return gStream->Take({record->ChunkData, record->ChunkLength}, record->HeaderBytes);
}

// The transport as the lookup service gets it: the requests that the service makes are watched as ours are, while
// their records live.
const NetworkTransferProtocol* gTransfer;

class WatchingRecord : Pinned {
 public:
  explicit WatchingRecord(HttpTransferRecord* record) { gWatch->Watch(record); }
  ~WatchingRecord() { gWatch->Watch(nullptr); }
};

NetworkTransferProtocol WatchedTransfer(const NetworkTransferProtocol& transfer) {
  NetworkTransferProtocol watched = transfer;
  watched.RequestToBuffer = [](uint64_t context, uint64_t connection, const char* request, DownloadBuffer* buffer,
                               HttpTransferRecord* record, HttpProgressCallback progress) {
    const WatchingRecord watching{record};
    return gTransfer->RequestToBuffer(context, connection, request, buffer, record, progress);
  };
  watched.RequestHead = [](uint64_t context, uint64_t connection, const char* request, HttpTransferRecord* record) {
    const WatchingRecord watching{record};
    return gTransfer->RequestHead(context, connection, request, record);
  };
  watched.RequestStreamed = [](uint64_t context, uint64_t connection, const char* request, HttpTransferRecord* record,
                               HttpProgressCallback progress, HttpDataCallback data) {
    const WatchingRecord watching{record};
    return gTransfer->RequestStreamed(context, connection, request, record, progress, data);
  };
  return watched;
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

Result<Server> HttpConnection::LookUpDownloadServer(const Server& fallback) {
  const auto* lookup = LocateProtocol<DownloadServerLookupProtocol>();
  if (lookup == nullptr) return fallback;
  const auto watch = TRY(TransferWatch::Start(BufferedSize));
  watch->KeepAtMost(LargestBufferedResponse, false);
  const ScopedValue watching{gWatch, watch.get()};
  const ScopedValue through{gTransfer, transfer_};
  const NetworkTransferProtocol watched = WatchedTransfer(*transfer_);
  Server server;
  const Status status =
      lookup->GetDownloadServer(&watched, *context_, *connection_, &server.Host, &server.Prefix, &server.Address);
  // A lookup that is too slow is one that has failed; but without the web server, or the user, there is no download.
  if (watch->HasStopped() || status == Status::NoResponse) {
    const Status failure = watch->Failure(status);
    if (failure != Status::Timeout) return failure;
  }
  if (status != Status::Success || server.Address == Ipv4Address{}) return fallback;
  return server;
}

Result<Buffer> HttpConnection::RequestToBuffer(const AsciiString& request, BusyBox* box) {
  DownloadBuffer filled{};
  HttpTransferRecord record{};
  const auto watch = TRY(TransferWatch::Start(BufferedSize, &record));
  watch->KeepAtMost(LargestBufferedResponse, false);
  const ScopedValue watching{gWatch, watch.get()};
  const ScopedValue shown{gBox, box};
  const Status status =
      transfer_->RequestToBuffer(*context_, *connection_, request.CString(), &filled, &record, BufferDownloadProgress);
  auto response = Buffer::Adopt(filled.Data, std::min<uint64_t>(record.TotalBytes, filled.Capacity));
  if (IsError(status) || !IsWhole(record)) return watch->Failure(status);
  // Transports differ in whether they call an error page an error, so we look for ourselves.
  if (const Status answer = StatusOfResponse(ResponseText(response)); IsError(answer)) return watch->Failure(answer);
  return response;
}

// The answer is a header alone, so the time for it is the same whatever the file.
Result<std::optional<uint32_t>> HttpConnection::RequestLength(const AsciiString& request) {
  HttpTransferRecord record{};
  const auto watch = TRY(TransferWatch::Start(SizeSoFar, &record));
  const ScopedValue watching{gWatch, watch.get()};
  const Status status = transfer_->RequestHead(*context_, *connection_, request.CString(), &record);
  if (IsError(status) || !IsWhole(record)) return watch->Failure(status);
  const uint32_t length = record.ContentLength;  // A packed field cannot be passed by reference.
  return length != 0 ? std::optional{length} : std::nullopt;
}

Status HttpConnection::RequestStreamed(const AsciiString& request, std::optional<uint32_t> length,
                                       BodyReceiver& receiver, BusyBox* box) {
  // What cannot be kept is not asked for.
  if (length > receiver.Room()) return receiver.Overflow();
  Stream stream{receiver};
  HttpTransferRecord record{.ContentLength = length.value_or(0)};
  const auto watch = TRY(TransferWatch::Start(StreamedSize, &record));
  watch->KeepAtMost(receiver.Room(), true);
  const ScopedValue watching{gWatch, watch.get()};
  const ScopedValue shown{gBox, box};
  const ScopedValue taking{gStream, &stream};
  const Status status = transfer_->RequestStreamed(*context_, *connection_, request.CString(), &record,
                                                   StreamDownloadProgress, DownloadDataCallback);
  if (IsError(status)) {
    const Status failure = watch->Failure(status);
    // A body longer than the receiver's room, and what the receiver itself has failed with, such as a full disk,
    // are the receiver's to tell.
    if (watch->Verdict() == Status::BufferTooSmall) return receiver.Overflow();
    return watch->HasStopped() || !IsError(stream.Failure()) ? failure : stream.Failure();
  }
  FreePool(record.ChunkData);
  const bool asLongAsSaid = !length || *length == record.BodyBytes;
  if (IsWhole(record) && asLongAsSaid && stream.HasTaken(record.TotalBytes)) return Status::Success;
  // An error page may have no body to be turned away with.
  return watch->Failure(IsError(stream.Answer()) ? stream.Answer() : Status::ProtocolError);
}

}  // namespace tavrel
