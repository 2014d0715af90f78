// A network card with TCP, and the servers that it reaches.
#pragma once

#include <deque>
#include <string>

#include "sim/clock.h"
#include "uefi/tcp4.h"

namespace tavrel::sim {

// A connection as its server sees it.
struct Socket {
  struct Piece {
    std::string Bytes;
    Duration Delay;
  };

  // No receive gets bytes of two pieces. The delay counts from the receive that waits for it.
  void Send(std::string bytes, Duration delay = {}) { Outgoing.emplace_back(std::move(bytes), delay); }
  // Both take effect once all that was sent has been received.
  void Close() { End = uefi::ConnectionFin; }
  void Reset() { End = uefi::ConnectionReset; }

  Ipv4Address Address;  // The server's own.
  // What has come. The server takes from it what it has dealt with.
  std::string Received;
  std::deque<Piece> Outgoing;
  Status End = Status::Success;
};

// Called when a connection is made, with nothing received yet, and again whenever bytes arrive.
using Server = std::function<void(Socket&)>;

// The first call also plugs the card in. A connection to where nobody listens is refused; one to a null server is
// never answered, as when a wall on the way drops it.
void Listen(Ipv4Address address, uint16_t port, Server server);

// Puts that many cards before the one that reaches the servers, as if on networks with nobody on them: a connection
// over one of them never gets through.
void PlugCardsThatReachNobody(size_t count);

// Puts that many cards before the one that reaches the servers, whose routes lead to a server that takes every
// connection and never says a word.
void PlugCardsThatNeverAnswer(size_t count);

size_t OpenConnections();

}  // namespace tavrel::sim
