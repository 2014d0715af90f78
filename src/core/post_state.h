// Where the machine stands between power-on and boot. The POST road keeps these; the layers below it read them.
#pragma once

#include "protocols/post_manager.h"

namespace tavrel {

struct ConsoleControlProtocol;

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

// The boot flow allows nothing but setup.
inline bool gPostFlowEnterSetupOnly;

// The entry of the boot list that was chosen in the boot menu.
inline constexpr uint16_t NoBootNowChoice = 0xFFFF;
inline uint16_t gBootNowChoice = NoBootNowChoice;

inline AccessLevel gSystemAccessLevel = AccessLevel::None;

}  // namespace tavrel
