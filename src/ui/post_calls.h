// What setup needs of the POST code above it.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// To be called before setup or the boot menu shows.
void BeforeInteractiveUi();

struct StartPageKeys {
  uint16_t Class;
  uint16_t Subclass;
  FormId Form;
};

// Asks for setup, opened at the first such page. Without one nothing changes.
void SelectBootFlowStartPage(const StartPageKeys& keys);

// These try each volume until one launch succeeds. Status::Unsupported when there was none to try.
Status LaunchFvFile(const Guid& file);
Status LaunchFileFromFileSystems(StringView path);
// By its place among the loaded options.
Status BootListedOption(size_t index);

}  // namespace tavrel
