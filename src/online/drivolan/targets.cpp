#include "online/drivolan/targets.h"

#include "base/format.h"
#include "base/usb.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr size_t LongestRow = 79;  // The texts come from servers and devices, and stay in the package for good.

// A string cannot be taken out of a package again, so every list uses the same ones.
constinit List<StringId> gRowStrings;

Result<String> GetDiskDisplayName(Handle volume) {
  const StringView model = GetDiskModel(GetWholeDiskHandle(volume));
  // Not every firmware has a name for a stick.
  String name = model.empty() ? GetUsbDeviceName(volume).ValueOr({}) : TRY(String::From(model));
  if (name.empty()) return ProgramString(Str::GeneralFileSystem);
  return name;
}

}  // namespace

Result<size_t> ChooseText(const PostManagerProtocol& postManager, StringId title, std::span<const String> texts) {
  if (texts.empty()) return Status::Unsupported;
  TRY(gRowStrings.Resize(std::max(gRowStrings.size(), texts.size())));
  auto items = TRY(List<SelectionItem>::WithSize(texts.size()));
  for (size_t row = 0; row < texts.size(); ++row) {
    const StringView text = texts[row].View().substr(0, LongestRow);
    items[row].Text = gRowStrings[row] = TRY(SetStringAllLanguages(gHiiHandle, gRowStrings[row], text));
  }
  uint16_t chosen = 0;
  TRY(postManager.DisplayPostListPopup(gHiiHandle, title, 0, items.data(), items.size(), &chosen));
  return chosen;
}

Result<Handle> ChooseVolume(const PostManagerProtocol& postManager, StringId title, bool (*suits)(Handle volume)) {
  auto volumes = TRY(ListVolumes());
  volumes.RemoveIf([&](Handle volume) { return !suits(volume); });
  List<String> names;
  for (const Handle volume : volumes) TRY(names.Append(TRY(GetDiskDisplayName(volume))));
  const size_t chosen = TRY(ChooseText(postManager, title, names));
  return volumes[chosen];
}

// FAT drops the dots and blanks at a name's end, so ".. " is as bad as "..".
bool IsPlainFileName(StringView name) {
  const auto isSpecial = [](char16_t character) { return character < u' ' || StringView{u"\\/:"}.contains(character); };
  return name.find_first_not_of(u". ") != StringView::npos && std::ranges::none_of(name, isSpecial);
}

Result<String> ReplacedLine(const List<String>& replaced) {
  if (replaced.empty()) return String{};
  String names;
  for (const String& name : replaced) {
    if (!names.empty()) TRY(names.Append(u", "));
    TRY(names.Append(name));
  }
  return Format(u"\r\n%s", TRY(Format(ProgramString(Str::FilesAlreadyReplaced).View(), names.View())).View());
}

}  // namespace tavrel
