#pragma once

#include <array>

#include "uefi/types.h"

namespace tavrel {

// a.b.c.d, in that order.
using Ipv4Address = std::array<uint8_t, 4>;

}  // namespace tavrel

namespace tavrel::uefi {

// How a connection ends: closed by the peer, reset by it, or never accepted.
inline constexpr Status ConnectionFin{StatusErrorBit | 104};
inline constexpr Status ConnectionReset{StatusErrorBit | 105};
inline constexpr Status ConnectionRefused{StatusErrorBit | 106};

struct Tcp4AccessPoint {
  bool UseDefaultAddress;
  Ipv4Address StationAddress;
  Ipv4Address SubnetMask;
  uint16_t StationPort;  // 0 for any.
  Ipv4Address RemoteAddress;
  uint16_t RemotePort;
  bool Active;
};

struct Tcp4Config {
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  Tcp4AccessPoint AccessPoint;
  const void* ControlOptions;
};
static_assert(sizeof(Tcp4Config) == 32);

// An operation sets the result and signals the event when it has ended. Until then the token is the driver's.
struct Tcp4Token {
  EventHandle Event;
  Status Outcome;
};

// What is sent or received, in one fragment. A receive sets both lengths to what it got.
struct Tcp4Data {
  bool Push;
  bool Urgent;
  uint32_t Length;
  uint32_t FragmentCount;
  alignas(8) uint32_t FragmentLength;
  void* Fragment;
};
static_assert(sizeof(Tcp4Data) == 32);

struct Tcp4IoToken {
  Tcp4Token Completion;
  Tcp4Data* Data;
};

struct Tcp4CloseToken {
  Tcp4Token Completion;
  bool Abort;
};

// One connection.
struct Tcp4 {
  static constexpr Guid Id = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;

  void* GetModeData;
  // Null resets it, and ends every operation that is under way.
  Status (*Configure)(Tcp4* self, const Tcp4Config* config);
  void* Routes;
  Status (*Connect)(Tcp4* self, Tcp4Token* token);
  void* Accept;
  Status (*Transmit)(Tcp4* self, Tcp4IoToken* token);
  Status (*Receive)(Tcp4* self, Tcp4IoToken* token);
  Status (*Close)(Tcp4* self, Tcp4CloseToken* token);
  void* Cancel;
  Status (*Poll)(Tcp4* self);
};
static_assert(sizeof(Tcp4) == 10 * sizeof(void*));

// One for each network card. Each child is a new handle with a Tcp4.
struct Tcp4ServiceBinding {
  static constexpr Guid Id = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  Status (*CreateChild)(Tcp4ServiceBinding* self, Handle* child);
  Status (*DestroyChild)(Tcp4ServiceBinding* self, Handle child);
};

}  // namespace tavrel::uefi
