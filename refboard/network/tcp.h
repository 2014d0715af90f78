// Blocking TCP over the firmware's own stack. Call it at application priority, or the stack's timers cannot run.
#pragma once

#include "base/event.h"
#include "base/ipv4_address.h"
#include "base/scope.h"

namespace tavrel::refboard {

// Open until it is destroyed. A peer that stays silent gives Status::Timeout, which also ends the connection.
class TcpConnection : Pinned {
 public:
  // Asked a few times a second while a send or a receive waits. Giving up ends the wait with Status::Aborted, and
  // the connection with it.
  class Watcher {
   public:
    virtual bool GivesUp() = 0;

   protected:
    ~Watcher() = default;
  };

  // Tries every network card at once, and keeps the first that reaches the peer: a board may have cards on networks
  // that lead nowhere. Status::NotFound on a machine without a network card. The watcher, if any, may give up the
  // wait as it may that of a send or a receive.
  static Result<Owned<TcpConnection>> Open(Ipv4Address peer, uint16_t port, Watcher* watcher = nullptr);
  // The same over every card but those avoided: Status::NotFound when that leaves none. A card may lead to a server
  // that takes connections and never answers, so whoever finds it so can try the others.
  static Result<Owned<TcpConnection>> Open(Ipv4Address peer, uint16_t port, Watcher* watcher,
                                           std::span<const Handle> avoided);
  ~TcpConnection();

  // The card that it goes over.
  Handle Card() const { return cardHandle_; }
  // How long a send or a receive waits for the peer before it gives Status::Timeout, unless set otherwise.
  static constexpr TimerPeriod DefaultPatience = std::chrono::seconds{30};
  void SetPatience(TimerPeriod patience) { patience_ = patience; }

  Status Send(ByteSpan bytes);
  Status Send(AsciiView text) { return Send(BytesOfAll(text)); }
  // Waits for some bytes, and answers how many it got: 0 when the peer has closed its side.
  Result<size_t> Receive(MutableByteSpan bytes);

  // Null for none.
  void Watch(Watcher* watcher) { watcher_ = watcher; }

 private:
  // Over one card, with the connection on its way.
  static Result<Owned<TcpConnection>> StartConnecting(Handle card, Ipv4Address peer, uint16_t port);

  uefi::Tcp4Token NewToken();
  Status Await(const uefi::Tcp4Token& token);
  Result<size_t> Transfer(Status (*operation)(uefi::Tcp4*, uefi::Tcp4IoToken*), uefi::Tcp4Data data);

  Handle cardHandle_ = nullptr;
  uefi::Tcp4ServiceBinding* card_ = nullptr;
  Handle child_ = nullptr;
  uefi::Tcp4* tcp_ = nullptr;
  Event completion_;
  volatile bool completed_ = false;
  uefi::Tcp4Token connecting_{};
  Watcher* watcher_ = nullptr;
  TimerPeriod patience_ = DefaultPatience;
};

}  // namespace tavrel::refboard
