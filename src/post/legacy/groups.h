// A legacy boot option stands for a group of devices of one type. LegacyDevOrder holds the groups, one after the other
// in the order of BootOrder, and each option's record knows where its own begins.
#pragma once

#include "post/boot/boot_options.h"

namespace tavrel {

// The paths of the devices that the user has disabled, one after the other. Unlike a BBS index, a path stays with its
// device, so a newcomer in the same place of the table does not start out disabled.
inline constexpr VariableName DisabledDevsVariable{u"DisabledDevs", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};

// Gives each legacy option of the order its group and its devices, and stores the groups in that order. An option
// without a group is taken out of the order. After a failure nothing has changed.
Status BuildLegacyDeviceGroups(OptionOrder& bootOrder);

// The entries of the option's group in a stored or cached LegacyDevOrder; Status::NotFound when it has no devices.
Result<OptionOrder> ReadLegacyGroupEntries(ByteSpan legacyOrder, const BootOptionRecord& option);

// The device that the group would boot, going by the working cache. The text stays the record's.
StringView GetLegacyGroupFirstName(const BootOptionRecord& option);

// A new LegacyDevOrder. The records learn their places in it only once it is stored.
class LegacyOrderWriter {
 public:
  Status AddGroup(uint16_t option, uint32_t deviceType, std::span<const uint16_t> entries);
  ByteSpan Bytes() const { return bytes_; }
  Status Store() const;

 private:
  struct Place {
    uint16_t Option;
    size_t Offset;
  };

  Buffer bytes_;
  List<Place> places_;
};

}  // namespace tavrel
