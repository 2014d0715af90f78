// Where the machine stands between power-on and boot. The POST road keeps these; the layers below it read them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrel {

struct ConsoleControlProtocol;

// Other drivers see these numbers, and they are compared by order.
enum class PostStatus : uint32_t {
  Loaded,
  TextScreen,
  LogoShown,
  BootManagerReady,
  EnteringSetup,
  SetupRunning,
  BootMenu,
  Booting,
};

enum class AccessLevel : uint32_t { None, User, Administrator };

inline PostStatus gPostStatus = PostStatus::Loaded;

// A request to enter setup at the road's next chance, and the page to open first (0: none).
inline bool gEnterSetup;
inline uint32_t gStartPage;

// Whether the logo stands in for the text POST screen.
inline bool gQuietBoot;

// Null until the POST screen has started.
inline ConsoleControlProtocol* gConsoleControl;

// How deeply RunPostToBootFlow is nested, and whether it is running setup just now.
inline size_t gPostFlowDepth;
inline bool gSetupInPostFlow;

inline AccessLevel gSystemAccessLevel = AccessLevel::None;

}  // namespace tavrel
