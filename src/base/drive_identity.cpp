#include "base/drive_identity.h"

#include "base/protocol.h"
#include "uefi/disk_info.h"

namespace tavrel {

Result<uefi::AtaIdentifyData> IdentifyAtaDrive(Handle drive) {
  auto* info = TRY(RequireProtocol<uefi::DiskInfo>(drive));
  uefi::AtaIdentifyData data{};
  uint32_t size = sizeof data;
  TRY(info->Identify(info, &data, &size));
  return data;
}

Result<AsciiString> AtaText(std::span<const char> field, size_t longest) {
  AsciiString text;
  for (size_t index = 0; index < std::min(field.size(), longest); ++index) {
    const char character = field[index ^ 1];
    if (character == '\0') break;
    if (character != ' ' || !text.empty()) TRY(text.Append(character));
  }
  text.Truncate(text.View().find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tavrel
