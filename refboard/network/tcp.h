// Blocking TCP over the firmware's own stack. Call it at application priority, or the stack's timers cannot run.
#pragma once

#include "base/event.h"
#include "base/ipv4_address.h"
#include "base/scope.h"

namespace tavrel::refboard {

// Open until it is destroyed. A peer that stays silent gives Status::Timeout, which also ends the connection.
class TcpConnection : Pinned {
 public:
  // Status::NotFound on a machine without a network card.
  static Result<Owned<TcpConnection>> Open(Ipv4Address peer, uint16_t port);
  ~TcpConnection();

  Status Send(ByteSpan bytes);
  Status Send(AsciiView text) { return Send(BytesOfAll(text)); }
  // Waits for some bytes, and answers how many it got: 0 when the peer has closed its side.
  Result<size_t> Receive(MutableByteSpan bytes);

 private:
  uefi::Tcp4Token NewToken();
  Status Await(const uefi::Tcp4Token& token);
  Result<size_t> Transfer(Status (*operation)(uefi::Tcp4*, uefi::Tcp4IoToken*), uefi::Tcp4Data data);

  uefi::Tcp4ServiceBinding* card_ = nullptr;
  Handle child_ = nullptr;
  uefi::Tcp4* tcp_ = nullptr;
  Event completion_;
  volatile bool completed_ = false;
};

}  // namespace tavrel::refboard
