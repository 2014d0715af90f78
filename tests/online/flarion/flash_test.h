#pragma once

#include "base/protocol.h"
#include "protocols/flarion.h"
#include "sim/images.h"
#include "sim/services.h"
#include "tests/support/rom_images.h"
#include "tests/support/setup_test.h"

namespace tavrel {

// The whole machine with a blank flash part and an empty stick.
class FlashTest : public SetupTest {
 protected:
  FlashTest() : stickVolume_{sim::AddDisk(sim::UsbStick())}, stick_{sim::AddFileSystem(stickVolume_, u"STICK")} {
    stick_.Capacity = 8 * FlashSize;
    sim::gFlash.assign(FlashSize, 0);
  }

  static size_t TimesLogged(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; (at = sim::BoardLog().find(text, at)) != std::string::npos; ++at) ++count;
    return count;
  }
  static bool IsFlashBlank() { return TimesLogged("flash: writing") == 0; }

  const Handle stickVolume_;
  sim::FileSystem& stick_;
};

}  // namespace tavrel
