#include "board/profiles/profiles.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "board/profiles/packed_settings.h"
#include "board/profiles/profile_file_dialog.h"
#include "protocols/board_variables.h"
#include "protocols/user_profiles.h"
#include "resources/string_ids.h"
#include "ui/feature_page.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// One of a slot's two variables.
class SlotVariable {
 public:
  SlotVariable(StringView format, size_t slot) { UnicodeSPrint(name_, format, slot); }
  operator VariableName() const { return {name_.data(), BoardVendorVariableGuid}; }

 private:
  std::array<char16_t, 32> name_{};
};

Result<String> ReadUserDefaultName(size_t slot) {
  const auto name = TRY(GetVariable<ProfileName>(SlotVariable{ProfileNameVariable, slot}));
  return String::From(FieldText(name).substr(0, LongestProfileName));
}

Result<ProfileName> AskForName(size_t slot) {
  auto proposal = ReadUserDefaultName(slot);
  if (!proposal) proposal = Format(u"User Default %d", slot + 1);
  TRY(proposal.Error());
  ProfileName name;
  SetFieldText(name,
               TRY(PopupEntryString(Str::EnterProfileName, LongestProfileName, EntryKind::Plain, *proposal)).Text());
  return name;
}

// The name goes last, so that it never stands for settings that were not stored.
Status SaveUserDefault(size_t slot) {
  constexpr uint32_t Attributes = uefi::VariableAttribute::Persistent;
  const ProfileName name = TRY(AskForName(slot));
  TRY(SetVariable(SlotVariable{ProfileDataVariable, slot}, Attributes, TRY(PackUserDefault())));
  return SetVariable(SlotVariable{ProfileNameVariable, slot}, Attributes, BytesOf(name));
}

Status LoadUserDefault(size_t slot) {
  const String name = TRY(ReadUserDefaultName(slot));
  const String message = TRY(Format(ProgramString(Str::ProfileRestored).View(), name.View()));
  TRY(RestoreUserDefault(TRY(GetVariableAlloc(SlotVariable{ProfileDataVariable, slot}))));
  std::ignore = ShowOutcomeBox(ProgramString(Str::ProfileRestoredTitle), message);
  return Status::Success;
}

template <FileBrowserMode Mode>
Status RunProfileFileDialog() {
  RunFeaturePage<ProfileFileDialog>(Mode);
  return Status::Success;
}

constexpr UserDefaultProtocol UserDefaults{
    .SaveUserDefault = SaveUserDefault,
    .LoadUserDefault = LoadUserDefault,
    .SaveProfileToDisk = RunProfileFileDialog<FileBrowserMode::Save>,
    .LoadProfileFromDisk = RunProfileFileDialog<FileBrowserMode::Load>,
};

}  // namespace

void InstallUserDefaultProtocol() {
  if (LocateProtocol<UserDefaultProtocol>() == nullptr) InstallOnNewHandle(UserDefaults);
}

}  // namespace tavrel
