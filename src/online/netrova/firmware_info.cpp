#include "online/netrova/firmware_info.h"

#include "base/ascii_case.h"

namespace tavrel {
namespace {

// Moves past each of the marks in turn.
Status SkipPast(AsciiView& text, std::initializer_list<AsciiView> marks) {
  for (const AsciiView mark : marks) {
    const auto rest = TextAfter(text, mark);
    if (!rest) return Status::Unsupported;
    text = *rest;
  }
  return Status::Success;
}

Result<AsciiView> TakeNormalVersion(AsciiView& text) {
  for (;;) {
    TRY(SkipPast(text, {"<Bios Version=", "\""}));
    AsciiView version = TakeUntil(text, '"');
    TRY(SkipPast(text, {"Type=", "\""}));
    if (!StartsWithAnyCase(text, "Normal")) continue;
    if (!version.empty() && !IsDigit(version.front())) version.remove_prefix(1);
    return version;
  }
}

Result<AsciiView> FindPath(AsciiView text) {
  TRY(SkipPast(text, {"<File OS=\"BIOS\"", ">"}));
  if (!text.contains('<')) return Status::Unsupported;
  return TakeUntil(text, '<');
}

AsciiView FindDescription(AsciiView text) {
  return IsError(SkipPast(text, {"<Description>"})) ? AsciiView{} : TakeUntil(text, '<');
}

}  // namespace

Result<FirmwareInfo> ParseFirmwareInfo(AsciiView answer) {
  AsciiView rest = answer;
  const AsciiView version = TRY(TakeNormalVersion(rest));
  const AsciiView path = TRY(FindPath(rest));
  if (!version.contains('.') || version.size() > FirmwareInfo::LongestVersion) return Status::Unsupported;
  if (path.empty() || path.size() > FirmwareInfo::LongestPath) return Status::Unsupported;
  return FirmwareInfo{version, path, FindDescription(answer)};
}

}  // namespace tavrel
