// The setup data section: the pages, variables and lists that the board's build stores beside the driver.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// A control whose opcodes are still offsets, because its forms package is only known when setup runs.
struct StaticControl {
  PageControl Control;
  uint64_t QuestionOffset;   // From the start of the package; 0: no opcode.
  uint64_t ConditionOffset;  // From the question, wrapping, or else from the start of the package; 0: no condition.
};

struct StaticPage : PageHeader {
  List<uint32_t> ControlOffsets;
};

struct SetupData {
  Guid BuiltInFormset;
  List<StaticPage> Pages;
  List<VariableRecord> Variables;
  List<PageIdRecord> PageIds;
  List<uint32_t> PackageLengths;  // Of the forms packages that the pages were built from, in the stored order.
  List<GuidListRecord> GuidList;
  Buffer ControlArea;

  Result<StaticControl> ReadControl(uint32_t offset) const;
};

inline SetupData gSetupData;

// Takes the bytes behind the section's GUID.
Result<SetupData> ParseSetupData(ByteSpan bytes);

// Reads gSetupData from the firmware file that the image was loaded from.
Status LoadSetupDataSection(Handle image);

}  // namespace tavrel
