// Just enough HTTP/1.1: a body has a Content-Length, comes in chunks, or ends with the connection. Its status is the
// caller's business. A body larger than the record's counts can hold is refused with Status::BufferTooSmall as soon as
// its length, or the size of a chunk, tells so.
#include "base/ascii_case.h"
#include "base/http_status.h"
#include "base/protocol.h"
#include "protocols/network_transfer.h"
#include "refboard/log.h"
#include "refboard/network/chunked_body.h"
#include "refboard/network/network.h"
#include "refboard/network/response_header.h"
#include "refboard/network/tcp.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr uint64_t TheContext = 1;  // It has nothing to hold: the firmware's stack is always up.
constexpr size_t PieceSize = 64 << 10;
constexpr uint32_t LargestBody = UINT32_MAX - PieceSize;
constexpr AsciiView EndOfHeader = "\r\n\r\n";

// A card that the first answer over a new connection may take before the others are tried, if there are any.
constexpr TimerPeriod AnswerPatience = 10s;
constexpr uint64_t LongestPatience = 24 * 60 * 60;  // Seconds.

// How long a read waits for a server that has stopped sending. Another board's transport may wait longer, or for as
// long as it takes, which the scenario can make this one do: the downloads must end all the same.
TimerPeriod ReadPatience() {
  const auto usual = std::chrono::duration_cast<std::chrono::seconds>(TcpConnection::DefaultPatience);
  const uint64_t seconds = ScenarioNumber("network.patience", static_cast<uint64_t>(usual.count()));
  return std::chrono::seconds{static_cast<int64_t>(std::min(seconds, LongestPatience))};
}

// As the caller knows it: the TCP connection under it may end after any answer, and is then made anew.
struct Connection {
  Ipv4Address Peer{};
  uint16_t Port = 0;
  bool Connected = false;
  Owned<TcpConnection> Tcp;
  bool Answered = false;  // Whether Tcp has carried an answer already.
  // Cards whose connections were taken and never answered, which the next ones try last, until they answer.
  List<Handle> Silent;
};

Connection& ConnectionOf(uint64_t handle) { return *reinterpret_cast<Connection*>(handle); }

bool CanBeRepeated(AsciiView request) { return request.starts_with("GET ") || request.starts_with("HEAD "); }

// The answer to one request, a piece at a time.
class Response final : Pinned, TcpConnection::Watcher {
 public:
  explicit Response(uint64_t connection) : connection_{ConnectionOf(connection)} {}
  // Unless the answer has ended where its header said and the server keeps the connection open, the next request
  // needs a new one.
  ~Response() {
    if (connection_.Tcp) connection_.Tcp->Watch(nullptr);
    if (!reusable_) connection_.Tcp.reset();
  }

  // While it waits, from the connection on, the caller may stop the exchange through the record, also from its
  // callback if it gives one.
  void WatchWith(HttpTransferRecord& record, HttpProgressCallback progress = nullptr) {
    record_ = &record;
    progress_ = progress;
  }
  bool GivesUp() override {
    if (progress_ != nullptr) progress_(record_);
    return IsStopped();
  }
  bool IsStopped() const { return record_ != nullptr && record_->Flag == TransferStop; }

  // Sends the request and waits for the whole header.
  Status Request(AsciiView request);

  AsciiView Header() const { return AsciiFromBytes(ByteSpan{piece_}.first(headerSize_)); }
  size_t HeaderSize() const { return headerSize_; }
  std::optional<uint32_t> Length() const { return length_; }

  // The answer to a HEAD has no body.
  void EndWithHeader() { reusable_ = keepsOpen_ && filled_ == headerSize_; }
  // Keeps the record's counts, and hands every piece to `take`, the first with the header in it.
  Status ReceiveAll(HttpTransferRecord& record, auto take);

 private:
  struct BodyPart {
    size_t Data = 0;  // Now at the front of the bytes.
    size_t Used = 0;
    bool Ended = false;
  };

  Status SendAndReadHeader(AsciiView request);
  // Answers whether the connection may give way to another card when its server stays silent.
  Result<bool> OpenOverAnotherCard(AsciiView request);
  Status SendAndReadHeaderOnce(AsciiView request);
  Status ReadFraming();
  Result<BodyPart> TakeBody(MutableByteSpan bytes, uint32_t received);
  uint64_t AnnouncedBody(uint32_t received) const;
  Status EndedByServer() const;

  Connection& connection_;
  HttpTransferRecord* record_ = nullptr;
  HttpProgressCallback progress_ = nullptr;
  Buffer piece_;
  size_t filled_ = 0;
  size_t headerSize_ = 0;
  std::optional<uint32_t> length_;
  std::optional<ChunkedBody> chunks_;
  bool keepsOpen_ = false;
  bool reusable_ = false;
};

Status Response::Request(AsciiView request) {
  if (!connection_.Connected) return Status::NotStarted;
  piece_ = TRY(Buffer::Uninitialized(PieceSize));
  // A server may end a connection that it has kept open at any moment, also while a request is on its way. When it
  // hangs up without a word, it has most likely not dealt with the request, which then goes out once more on a new
  // connection; but only one that asks for something, since one that changes something might then do so twice.
  const bool reused = connection_.Tcp && connection_.Answered;
  const Status status = SendAndReadHeader(request);
  if (!reused || !IsError(status) || status == Status::Timeout || IsStopped() || filled_ != 0 ||
      !CanBeRepeated(request)) {
    return status;
  }
  connection_.Tcp.reset();
  return SendAndReadHeader(request);
}

// The first card that connects may lead to a server that takes connections and never answers, as a wall on the way
// may: when another card is there, one that stays silent gives way to it for this request and those that follow.
Result<bool> Response::OpenOverAnotherCard(AsciiView request) {
  const size_t cards = TRY(LocateHandles(uefi::Tcp4ServiceBinding::Id)).size();
  Watcher* const watcher = record_ != nullptr ? this : nullptr;
  auto opened = TcpConnection::Open(connection_.Peer, connection_.Port, watcher, connection_.Silent);
  const bool lastResort = !opened || connection_.Silent.size() + 1 >= cards;
  if (!opened && opened.Error() != Status::Aborted && !connection_.Silent.empty()) {
    opened = TcpConnection::Open(connection_.Peer, connection_.Port, watcher);
  }
  // Given up, or never reached.
  if (!opened) return opened.Error() == Status::Aborted ? Status::Aborted : Status::NoResponse;
  connection_.Tcp = std::move(*opened);
  connection_.Answered = false;
  // A request that changes something goes out only once, so it waits for its answer however long it takes.
  const bool mayGiveWay = !lastResort && CanBeRepeated(request);
  connection_.Tcp->SetPatience(mayGiveWay ? AnswerPatience : ReadPatience());
  return mayGiveWay;
}

Status Response::SendAndReadHeader(AsciiView request) {
  for (;;) {
    const bool mayGiveWay = !connection_.Tcp && TRY(OpenOverAnotherCard(request));
    const Status status = SendAndReadHeaderOnce(request);
    if (!mayGiveWay || status != Status::Timeout || filled_ != 0 || IsStopped()) return status;
    const Handle card = connection_.Tcp->Card();
    connection_.Tcp.reset();
    Log("network: the server never answered over the card that connected first; trying the others");
    TRY(connection_.Silent.Append(card));
  }
}

Status Response::SendAndReadHeaderOnce(AsciiView request) {
  if (record_ != nullptr) connection_.Tcp->Watch(this);
  TRY(connection_.Tcp->Send(request));
  while (filled_ < piece_.size()) {
    const size_t size = TRY(connection_.Tcp->Receive(MutableByteSpan{piece_}.subspan(filled_)));
    if (size == 0) break;
    if (filled_ == 0) {
      connection_.Tcp->SetPatience(ReadPatience());
      connection_.Silent.RemoveIf([&](Handle card) { return card == connection_.Tcp->Card(); });
    }
    filled_ += size;
    const size_t end = AsciiFromBytes(ByteSpan{piece_}.first(filled_)).find(EndOfHeader);
    if (end == AsciiView::npos) continue;
    headerSize_ = end + EndOfHeader.size();
    connection_.Answered = true;
    return ReadFraming();
  }
  return Status::ProtocolError;
}

Status Response::ReadFraming() {
  const BodyFraming framing = TRY(ReadBodyFraming(Header(), LargestBody));
  keepsOpen_ = framing.KeepsOpen;
  length_ = framing.Length;
  if (framing.Chunked) chunks_.emplace();
  return Status::Success;
}

Result<Response::BodyPart> Response::TakeBody(MutableByteSpan bytes, uint32_t received) {
  if (length_) {
    const size_t size = std::min<size_t>(bytes.size(), *length_ - received);
    return BodyPart{.Data = size, .Used = size, .Ended = received + size == *length_};
  }
  BodyPart part{.Data = bytes.size(), .Used = bytes.size()};
  if (chunks_) {
    const auto decoded = TRY(chunks_->Take(bytes));
    part = {.Data = decoded.Data, .Used = decoded.Used, .Ended = chunks_->Ended()};
  }
  if (part.Data > LargestBody - received || AnnouncedBody(received + part.Data) > LargestBody) {
    return Status::BufferTooSmall;
  }
  return part;
}

// Of a body without a length: what has come, and the rest of the chunk whose size has been read.
uint64_t Response::AnnouncedBody(uint32_t received) const {
  return uint64_t{received} + (chunks_ ? chunks_->DataLeft() : 0);
}

// When the server hangs up in a body of a told length, the counts show the caller that it is short. Chunks are not
// counted beforehand, so only their end can tell.
Status Response::EndedByServer() const {
  return chunks_ && !chunks_->Ended() ? Status::ProtocolError : Status::Success;
}

Status Response::ReceiveAll(HttpTransferRecord& record, auto take) {
  record.HeaderBytes = headerSize_;
  record.BodyBytes = length_.value_or(0);
  record.TotalBytes = 0;
  record.BodyReceived = 0;
  MutableByteSpan piece = MutableByteSpan{piece_}.first(filled_);
  for (size_t header = headerSize_;; header = 0) {
    const BodyPart body = TRY(TakeBody(piece.subspan(header), record.BodyReceived));
    const size_t size = header + body.Data;
    record.TotalBytes += size;
    record.BodyReceived = record.TotalBytes - headerSize_;
    // So that the caller can refuse a chunk that it has no room for before any of it is handed over.
    if (!length_) record.BodyBytes = AnnouncedBody(record.BodyReceived);
    if (size != 0) TRY(take(ByteSpan{piece}.first(size)));
    if (IsStopped()) return Status::Aborted;
    if (body.Ended) {
      reusable_ = keepsOpen_ && header + body.Used == piece.size();
      return Status::Success;
    }
    const size_t received = TRY(connection_.Tcp->Receive(piece_));
    if (received == 0) return EndedByServer();
    piece = MutableByteSpan{piece_}.first(received);
  }
}

Status CreateContext(uint64_t* context) {
  *context = TheContext;
  return RequireProtocol<uefi::Tcp4ServiceBinding>().Error();
}

Status DestroyContext(uint64_t) { return Status::Success; }

Status CreateConnection(uint64_t, uint64_t* connection) {
  *connection = reinterpret_cast<uint64_t>(TRY(Make<Connection>()).release());
  return Status::Success;
}

Status DestroyConnection(uint64_t, uint64_t connection) {
  const Owned<Connection> owner{&ConnectionOf(connection)};
  return Status::Success;
}

Status SetPeer(uint64_t, uint64_t connection, uint32_t address, uint16_t port) {
  ConnectionOf(connection).Peer = std::bit_cast<Ipv4Address>(address);
  ConnectionOf(connection).Port = port;
  return Status::Success;
}

// The connection is made by the request that follows, so that the caller can stop the wait for it through the record
// of that request.
Status Connect(uint64_t, uint64_t handle) {
  Connection& connection = ConnectionOf(handle);
  if (connection.Connected) return Status::AlreadyStarted;
  TRY(LocateHandles(uefi::Tcp4ServiceBinding::Id));
  connection.Tcp.reset();
  connection.Connected = true;
  return Status::Success;
}

Status Disconnect(uint64_t, uint64_t handle) {
  Connection& connection = ConnectionOf(handle);
  connection.Tcp.reset();
  connection.Connected = false;
  return Status::Success;
}

Status RequestToBuffer(uint64_t, uint64_t connection, const char* request, DownloadBuffer* buffer,
                       HttpTransferRecord* record, HttpProgressCallback progress) {
  Response response{connection};
  response.WatchWith(*record, progress);
  TRY(response.Request(request));
  // A response that cannot be kept is refused before the server has sent it, however slowly it would.
  if (response.HeaderSize() + uint64_t{response.Length().value_or(0)} > LargestBufferedResponse) {
    return Status::BufferTooSmall;
  }
  Buffer whole;
  TRY(response.ReceiveAll(*record, [&](ByteSpan piece) {
    const uint64_t told = uint64_t{record->HeaderBytes} + record->BodyBytes;
    if (std::max<uint64_t>(record->TotalBytes, told) > LargestBufferedResponse) return Status::BufferTooSmall;
    if (progress != nullptr) progress(record);
    return whole.AppendAll(piece);
  }));
  FreePool(buffer->Data);
  buffer->Capacity = buffer->Length = whole.size();
  buffer->Data = whole.Release();
  return Status::Success;
}

// Here the caller sees no header, and would take the length of an error page for the file's: it learns the status.
Status RequestHead(uint64_t, uint64_t connection, const char* request, HttpTransferRecord* record) {
  Response response{connection};
  response.WatchWith(*record);
  TRY(response.Request(request));
  response.EndWithHeader();
  TRY(StatusOfResponse(response.Header()));
  record->HeaderBytes = record->TotalBytes = response.HeaderSize();
  record->BodyBytes = 0;
  record->ContentLength = response.Length().value_or(0);
  return Status::Success;
}

Status RequestStreamed(uint64_t, uint64_t connection, const char* request, HttpTransferRecord* record,
                       HttpProgressCallback progress, HttpDataCallback data) {
  Response response{connection};
  response.WatchWith(*record, progress);
  TRY(response.Request(request));
  const ScopeExit keepPiece{[&] { record->ChunkData = nullptr; }};
  return response.ReceiveAll(*record, [&](ByteSpan piece) {
    record->ChunkData = piece.data();
    record->ChunkLength = piece.size();
    TRY(data(record));
    if (progress != nullptr) progress(record);
    return Status::Success;
  });
}

constexpr NetworkTransferProtocol Transfer{.CreateContext = CreateContext,
                                           .DestroyContext = DestroyContext,
                                           .CreateConnection = CreateConnection,
                                           .DestroyConnection = DestroyConnection,
                                           .SetPeer = SetPeer,
                                           .Connect = Connect,
                                           .Disconnect = Disconnect,
                                           .RequestToBuffer = RequestToBuffer,
                                           .RequestHead = RequestHead,
                                           .RequestStreamed = RequestStreamed};

}  // namespace

Status StartNetworkTransfer() {
  return ScenarioFlag("network.transfer", true) ? InstallOnNewHandle(Transfer) : Status::Success;
}

}  // namespace tavrel::refboard
