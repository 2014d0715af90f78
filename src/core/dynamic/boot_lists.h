// What the dynamic pages list of the boot options. The boot code, which owns them, defines these.
#pragma once

#include "base/option_variables.h"

namespace tavrel {

struct ListedOption {
  uint16_t Number;
  bool Hidden;
  String Name;
};

// The boot or the driver options, in the order in which they were loaded.
Result<List<ListedOption>> ListOptions(OptionKind kind);

// The kind of device of each legacy group that is not hidden.
Result<List<uint16_t>> ListLegacyGroupTypes();

// Makes that one of them the group whose devices are being put in order.
void OpenLegacyGroup(size_t index);
// Puts its number of devices into the working cache, for the page's template.
void PublishLegacyDeviceCount();

struct OpenGroup {
  size_t Offset;               // In LegacyDevOrder.
  List<ListedOption> Devices;  // Their numbers are BBS table indexes.
};

// Status::NotFound while there is none.
Result<OpenGroup> DescribeOpenLegacyGroup();

}  // namespace tavrel
