#include "refboard/forms/profiles.h"

#include "base/format.h"
#include "base/protocol.h"
#include "protocols/board_variables.h"
#include "protocols/user_profiles.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/forms/messages.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

constexpr std::array<StringId, 2> SlotRows[] = {
    {ValueText::SaveProfile1, ValueText::LoadProfile1},
    {ValueText::SaveProfile2, ValueText::LoadProfile2},
    {ValueText::SaveProfile3, ValueText::LoadProfile3},
};

Result<ProfileName> StoredName(size_t slot) {
  const String variable = TRY(Format(ProfileNameVariable, slot));
  return GetVariable<ProfileName>({variable.CString(), BoardVendorVariableGuid});
}

}  // namespace

Status ShowProfileNames() {
  for (size_t slot = 0; slot < std::size(SlotRows); ++slot) {
    const auto name = StoredName(slot);
    const String text = TRY(Format(u"%d. %s", slot + 1, name ? FieldText(*name) : u"---"));
    for (const StringId row : SlotRows[slot]) TRY(SetValueText(row, text));
  }
  return Status::Success;
}

Status SaveProfile(size_t slot) {
  const Status status = TRY(RequireProtocol<UserDefaultProtocol>())->SaveUserDefault(slot);
  Log("profile %d saved: %r", slot + 1, status);
  const bool cancelled = status == Status::Unsupported;
  if (IsError(status) && !cancelled) ShowMessage(Message::UserProfiles, Message::ProfileNotSaved);
  return ShowProfileNames();
}

Status LoadProfile(size_t slot) {
  const Status status = TRY(RequireProtocol<UserDefaultProtocol>())->LoadUserDefault(slot);
  Log("profile %d loaded: %r", slot + 1, status);
  if (!IsError(status)) return status;
  return ShowMessage(Message::UserProfiles, StoredName(slot) ? Message::ProfileDoesNotFit : Message::ProfileSlotEmpty);
}

Status SaveProfileFile(const QuestionCall&) { return TRY(RequireProtocol<UserDefaultProtocol>())->SaveProfileToDisk(); }

Status LoadProfileFile(const QuestionCall&) {
  return TRY(RequireProtocol<UserDefaultProtocol>())->LoadProfileFromDisk();
}

}  // namespace tavrel::refboard
