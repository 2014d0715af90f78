#include "board/memtuna/modules.h"

#include "base/format.h"
#include "base/protocol.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {

Result<String> MemtunaModule::SlotName() const {
  static constexpr StringView Names[] = {u"A1", u"A2", u"B1", u"B2", u"C1", u"C2", u"D1", u"D2"};
  const String word = ProgramString(Str::MemtunaSlot);
  return Slot < std::size(Names) ? Format(u"%s%s", word.View(), Names[Slot]) : Format(u"%s%d", word.View(), Slot);
}

StringView MemtunaModule::Text(TimingCell cell) const {
  return HasGroup(cell.Group) ? FieldText(Data->Groups[cell.Group][cell.Row].Text) : StringView{};
}

Result<List<MemtunaModule>> LoadMemtunaData() {
  const auto* driver = TRY(RequireProtocol<MemtunaDataProtocol>());
  TRY(driver->Refresh());
  List<MemtunaModule> modules;
  for (uint8_t index = 0; index < driver->SlotCount && modules.size() < MostMemtunaModules; ++index) {
    const MemtunaSlot& slot = driver->Slots[index];
    if (slot.Present != 0 && slot.Module != nullptr) TRY(modules.Append({index, slot.Module}));
  }
  return modules;
}

}  // namespace tavrel
