#pragma once

#include "base/scope.h"
#include "online/http/servers.h"

namespace tavrel {

class BusyBox;

// Takes a body piece by piece. After an error it gets no more, and the request fails with that error.
class BodyReceiver {
 public:
  virtual Status Take(ByteSpan piece) = 0;
  // The most bytes of body that it can keep, and what a request fails with when the server tells of more, in its
  // length or in the size of a chunk, before any of that is taken.
  virtual uint64_t Room() const = 0;
  virtual Status Overflow() const { return Status::BufferTooSmall; }

 protected:
  ~BodyReceiver() = default;
};

// A connection of the board's transport, to one server after another.
class HttpConnection : Pinned {
 public:
  ~HttpConnection();

  Status Open(const NetworkTransferProtocol& transfer);
  Status Connect(const Server& server);
  void Disconnect();

  // Needs to be connected to the web server. Answers `fallback` when the lookup names none, and fails only as the
  // requests below do with Status::Aborted or Status::NoResponse.
  Result<Server> LookUpDownloadServer(const Server& fallback);

  // Unless a whole response came, with a status of 200, these fail: with Status::Aborted when the user has pressed
  // Esc, with Status::Timeout when nothing has come for 30 s or the server was too slow for the size of the response,
  // with Status::NoResponse when it could not be reached, with Status::BufferTooSmall as soon as the response is told
  // to be longer than can be kept (LargestBufferedResponse, the transport's counts, or for a streamed body the
  // receiver's room, which it tells as its Overflow), with the status that StatusOfResponse gives an answer other than
  // 200 (Status::NotFound, Status::HttpError), and otherwise with Status::ProtocolError. The bar of the box, if there
  // is one, follows the transfer.
  Result<Buffer> RequestToBuffer(const AsciiString& request, BusyBox* box);
  // Nothing when the server does not tell, which it need not, and does not when it sends the body in chunks.
  Result<std::optional<uint32_t>> RequestLength(const AsciiString& request);
  // `length` is what RequestLength has answered, if it has.
  Status RequestStreamed(const AsciiString& request, std::optional<uint32_t> length, BodyReceiver& receiver,
                         BusyBox* box);

 private:
  const NetworkTransferProtocol* transfer_ = nullptr;
  std::optional<uint64_t> context_;
  std::optional<uint64_t> connection_;
  bool connected_ = false;
};

// A response as text, whatever bytes it holds.
inline AsciiView ResponseText(ByteSpan response) {
  return {reinterpret_cast<const char*>(response.data()), response.size()};
}

}  // namespace tavrel
