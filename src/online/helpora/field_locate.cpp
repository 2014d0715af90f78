#include "online/helpora/field_locate.h"

#include "base/debug.h"

namespace tavrel {
namespace {

constexpr DebugLevel AllLevels{UINT32_MAX};
constexpr uint16_t PointerTag = 0x1610;
constexpr uint16_t KeyTag = 0x5700;

constexpr AsciiView Names[] = {
    "NAME_AREA", "PHONE_AREA",   "COUNTRY_AREA",    "MAIL_ADDRESS_AREA", "SN_AREA",
    "OS_AREA",   "SUBJECT_AREA", "ATTACHED_BUTTON", "REMOVED_BUTTON",    "ISSUE_ITEM_SEL_FIELD",
    "MAIN_AREA", "OK_BUTTON",    "CANCEL_BUTTON",
};

}  // namespace

void PrintFieldLocate(FieldLocate place, InputDevice movedBy) {
  const bool byPointer = movedBy == InputDevice::Pointer;
  const AsciiView name = Names[std::to_underlying(place)];
  const AsciiView prefix = !name.ends_with("_AREA") ? "" : byPointer ? "MOUSE_" : "KEY_";
  DebugPrint(AllLevels, "PrintFieldLocate 0x%04X  FieldLocate : %s%s\n", byPointer ? PointerTag : KeyTag, prefix, name);
}

}  // namespace tavrel
