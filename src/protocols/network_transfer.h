// Plain HTTP. Tavrel writes the requests; a driver of the board sends them, and keeps the time-outs.
#pragma once

#include "uefi/tcp4.h"

namespace tavrel {

// The caller owns it and the transport fills it in. After a whole response, HeaderBytes + BodyBytes == TotalBytes.
struct [[gnu::packed]] HttpTransferRecord {
  uint32_t HeaderBytes;
  // As the header announces them; for a body in chunks, what has come and the rest of the chunk whose size has been
  // read.
  uint32_t BodyBytes;
  uint32_t TotalBytes;  // So far.
  // Zero when the request goes out. Set to TransferStop at any moment of the request, from the connection on, it ends
  // the exchange: the transport looks at it a few times a second while it waits, and then answers Status::Aborted.
  uint8_t Flag;
  std::array<uint8_t, 3> Reserved;
  uint32_t ContentLength;  // From RequestHead; RequestStreamed leaves it alone.
  uint32_t BodyReceived;
  // The piece for the data callback. After a success it is null, or a pool block that the caller frees.
  const uint8_t* ChunkData;
  uint32_t ChunkLength;
};
static_assert(sizeof(HttpTransferRecord) == 36);

// A pool block that the transport grows and the caller frees, also after a failure.
struct DownloadBuffer {
  uint8_t* Data;
  uint64_t Capacity;
  uint64_t Length;
};

inline constexpr uint8_t TransferStop = 1;
// RequestToBuffer takes no longer response, header included: it answers Status::BufferTooSmall once the header or a
// chunk's size tells of one, or once more has come. Every request answers so, too, for a body larger than the record's
// counts can hold.
inline constexpr uint64_t LargestBufferedResponse = 4 << 20;

// While it waits for the server, the transport calls it a few times a second, also when nothing has come, so that the
// caller can give up at any moment.
using HttpProgressCallback = void (*)(HttpTransferRecord* record);
using HttpDataCallback = Status (*)(HttpTransferRecord* record);

struct NetworkTransferProtocol {
  static constexpr Guid Id = "7E0DDD3E-2C56-4F96-AC41-847A32894A6C"_guid;

  Status (*CreateContext)(uint64_t* context);
  Status (*DestroyContext)(uint64_t context);
  // One serves any number of connects in turn.
  Status (*CreateConnection)(uint64_t context, uint64_t* connection);
  Status (*DestroyConnection)(uint64_t context, uint64_t connection);
  // The address has the bytes of an Ipv4Address.
  Status (*SetPeer)(uint64_t context, uint64_t connection, uint32_t address, uint16_t port);
  // May leave the connection to the request that follows, which then answers Status::NoResponse when the server
  // cannot be reached.
  Status (*Connect)(uint64_t context, uint64_t connection);
  Status (*Disconnect)(uint64_t context, uint64_t connection);
  std::array<void*, 3> Reserved;

  // A second request may follow on the same connection. The buffer gets the whole response, header first.
  Status (*RequestToBuffer)(uint64_t context, uint64_t connection, const char* request, DownloadBuffer* buffer,
                            HttpTransferRecord* record, HttpProgressCallback progress);
  // A status other than 200 fails as StatusOfResponse (base/http_status.h) tells it.
  Status (*RequestHead)(uint64_t context, uint64_t connection, const char* request, HttpTransferRecord* record);
  // The first piece begins with the header.
  Status (*RequestStreamed)(uint64_t context, uint64_t connection, const char* request, HttpTransferRecord* record,
                            HttpProgressCallback progress, HttpDataCallback data);
};
static_assert(sizeof(NetworkTransferProtocol) == 13 * sizeof(void*));

struct DownloadServerLookupProtocol {
  static constexpr Guid Id = "061D32D8-0453-4ADB-8E4E-4ACA9C9FC731"_guid;
  using HostName = std::array<char, 128>;
  using PathPrefix = std::array<char, 64>;

  // Asks the board maker's web server, to which the connection is open, where to download from.
  Status (*GetDownloadServer)(const NetworkTransferProtocol* transfer, uint64_t context, uint64_t connection,
                              HostName* host, PathPrefix* prefix, Ipv4Address* address);
};

}  // namespace tavrel
