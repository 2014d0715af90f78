// Just enough HTTP/1.1: a body has a Content-Length or ends with the connection. Its status is the caller's business.
#include "core/base/ascii_case.h"
#include "core/base/protocol.h"
#include "protocols/network_transfer.h"
#include "refboard/network/network.h"
#include "refboard/network/tcp.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr uint64_t TheContext = 1;  // It has nothing to hold: the firmware's stack is always up.
constexpr size_t PieceSize = 64 << 10;
constexpr size_t LargestBufferedResponse = 4 << 20;
constexpr uint32_t LargestBody = UINT32_MAX - PieceSize;
constexpr AsciiView EndOfHeader = "\r\n\r\n";

struct Connection {
  Ipv4Address Peer{};
  uint16_t Port = 0;
  Owned<TcpConnection> Tcp;
};

Connection& ConnectionOf(uint64_t handle) { return *reinterpret_cast<Connection*>(handle); }

// The answer to one request, a piece at a time.
class Response {
 public:
  // Sends the request and waits for the whole header.
  Status Request(uint64_t connection, AsciiView request);

  AsciiView Header() const { return AsciiFromBytes(ByteSpan{piece_}.first(headerSize_)); }
  size_t HeaderSize() const { return headerSize_; }
  std::optional<uint32_t> Length() const { return length_; }

  // Keeps the record's counts, and hands every piece to `take`, the first with the header in it.
  Status ReceiveAll(HttpTransferRecord& record, auto take);

 private:
  Status ReadLength();

  TcpConnection* tcp_ = nullptr;
  Buffer piece_;
  size_t filled_ = 0;
  size_t headerSize_ = 0;
  std::optional<uint32_t> length_;
};

Status Response::Request(uint64_t connection, AsciiView request) {
  tcp_ = ConnectionOf(connection).Tcp.get();
  if (tcp_ == nullptr) return Status::NotStarted;
  piece_ = TRY(Buffer::Uninitialized(PieceSize));
  TRY(tcp_->Send(request));
  while (filled_ < piece_.size()) {
    const size_t size = TRY(tcp_->Receive(MutableByteSpan{piece_}.subspan(filled_)));
    if (size == 0) break;
    filled_ += size;
    const size_t end = AsciiFromBytes(ByteSpan{piece_}.first(filled_)).find(EndOfHeader);
    if (end == AsciiView::npos) continue;
    headerSize_ = end + EndOfHeader.size();
    return ReadLength();
  }
  return Status::ProtocolError;
}

Status Response::ReadLength() {
  if (TextAfter(Header(), "\r\nTransfer-Encoding:")) return Status::Unsupported;
  auto field = TextAfter(Header(), "\r\nContent-Length:");
  if (!field) return Status::Success;
  field->remove_prefix(field->find_first_not_of(' '));
  const auto length = ParseScenarioNumber(field->substr(0, field->find_first_of(" \r")));
  if (!length || *length > LargestBody) return Status::ProtocolError;
  length_ = *length;
  return Status::Success;
}

Status Response::ReceiveAll(HttpTransferRecord& record, auto take) {
  record.HeaderBytes = headerSize_;
  record.BodyBytes = length_.value_or(0);
  record.TotalBytes = 0;
  const uint64_t end = headerSize_ + length_.value_or(LargestBody);
  for (size_t size = filled_; size != 0; size = TRY(tcp_->Receive(piece_))) {
    size = std::min(size, end - record.TotalBytes);
    record.TotalBytes += size;
    record.BodyReceived = record.TotalBytes - headerSize_;
    if (!length_) record.BodyBytes = record.BodyReceived;
    TRY(take(ByteSpan{piece_}.first(size)));
    if (record.TotalBytes == end) break;
  }
  return Status::Success;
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

Status Connect(uint64_t, uint64_t handle) {
  Connection& connection = ConnectionOf(handle);
  if (connection.Tcp) return Status::AlreadyStarted;
  connection.Tcp = TRY(TcpConnection::Open(connection.Peer, connection.Port));
  return Status::Success;
}

Status Disconnect(uint64_t, uint64_t connection) {
  ConnectionOf(connection).Tcp.reset();
  return Status::Success;
}

Status RequestToBuffer(uint64_t, uint64_t connection, const char* request, DownloadBuffer* buffer,
                       HttpTransferRecord* record, HttpProgressCallback progress) {
  Response response;
  TRY(response.Request(connection, request));
  Buffer whole;
  TRY(response.ReceiveAll(*record, [&](ByteSpan piece) {
    if (record->TotalBytes > LargestBufferedResponse) return Status::BufferTooSmall;
    if (progress != nullptr) progress(record);
    return whole.AppendAll(piece);
  }));
  FreePool(buffer->Data);
  buffer->Capacity = buffer->Length = whole.size();
  buffer->Data = whole.Release();
  return Status::Success;
}

// Here the caller sees no header, and would take the length of an error page for the file's.
Status RequestHead(uint64_t, uint64_t connection, const char* request, HttpTransferRecord* record) {
  Response response;
  TRY(response.Request(connection, request));
  if (!TextAfter(response.Header(), " ").value_or("").starts_with("200")) return Status::NotFound;
  record->HeaderBytes = record->TotalBytes = response.HeaderSize();
  record->BodyBytes = 0;
  record->ContentLength = response.Length().value_or(0);
  return Status::Success;
}

Status RequestStreamed(uint64_t, uint64_t connection, const char* request, HttpTransferRecord* record,
                       HttpProgressCallback progress, HttpDataCallback data) {
  Response response;
  TRY(response.Request(connection, request));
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
