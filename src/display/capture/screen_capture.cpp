#include "display/capture/screen_capture.h"

#include "base/file.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "base/usb.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "display/graphics/bmp_writer.h"
#include "display/graphics/console_graphics.h"
#include "protocols/post_manager.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr size_t LongestVolumeName = 64;
// A name of 8.3 has no more before its dot.
constexpr size_t LongestShortStem = 8;
constexpr int MostNumberedNames = 99;

// All captures of a boot go to the same volume, unless that is unplugged.
Handle gCaptureVolume;
bool gCapturing;

Result<File> OpenCaptureVolume() {
  if (gCaptureVolume == nullptr || HandleProtocol<uefi::SimpleFileSystem>(gCaptureVolume) == nullptr) {
    gCaptureVolume = FindUsbVolume().value_or(nullptr);
  }
  return gCaptureVolume != nullptr ? File::OpenVolume(gCaptureVolume) : Status::NotFound;
}

Result<String> NameFromClock() {
  uefi::Time now{};
  gRT->GetTime(&now, nullptr);
  return Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year % 100, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

Status CaptureScreenToBmpFile(FileReplacement& file) {
  const Buffer bmp = TRY(EncodeBmp(TRY(ReadScreen(Rect::At({}, ScreenSize())))));
  TRY(file.Contents().Write(bmp));
  return file.Commit();
}

// The name with "_" and the number before its extension, the part before the dot shortened to fit `longestStem`.
Result<String> NumberedName(StringView name, int number, size_t longestStem) {
  const StringView stem = name.substr(0, name.rfind(u'.'));
  const String suffix = TRY(Format(u"_%d", number));
  return Format(u"%s%s%s", stem.substr(0, longestStem - suffix.size()), suffix, name.substr(stem.size()));
}

// A capture never takes the place of a file that is there, which may be the user's own: the name, or the first
// numbered one that nothing has.
Result<String> FreeName(const File& root, StringView name, size_t longestStem) {
  for (int number = 1; number <= MostNumberedNames; ++number) {
    String candidate = TRY(number == 1 ? String::From(name) : NumberedName(name, number, longestStem));
    const auto taken = root.Open(candidate);
    if (!taken) return taken.Error() == Status::NotFound ? Result<String>{std::move(candidate)} : taken.Error();
  }
  return Status::AccessDenied;
}

// Answers with what to tell the user.
Result<String> Capture() {
  const auto root = OpenCaptureVolume();
  if (!root) return ProgramString(Str::CaptureNoUsbStorage);

  // Without year and month, the name fits a file system that knows no long ones.
  const String longName = TRY(NameFromClock());
  const StringView shortName = longName.View().substr(AsciiView{"YYMM"}.size());
  for (const auto [base, longestStem] : {std::pair{longName.View(), SIZE_MAX}, {shortName, LongestShortStem}}) {
    const auto name = FreeName(*root, base, longestStem);
    auto file = name ? FileReplacement::Begin(*root, *name) : Result<FileReplacement>{name.Error()};
    if (!file) continue;
    TRY(CaptureScreenToBmpFile(*file));
    String volume = GetUsbDeviceName(gCaptureVolume).ValueOr({});
    volume.Truncate(LongestVolumeName);
    return Format(u"%s [%s]:[\\%s]\n", ProgramString(Str::CaptureSaved), volume, *name);
  }
  return Format(u"%s : %s", ProgramString(Str::CaptureCannotCreate), shortName);
}

}  // namespace

void CaptureScreenToFile() {
  // The box reads keys too, so a key that is held down would pile up boxes.
  if (gCapturing) return;
  const ScopedValue capturing{gCapturing, true};
  auto outcome = Capture();
  const String message = outcome ? std::move(*outcome) : ProgramString(Str::CaptureFailed);
  if (const auto* postManager = LocateProtocol<PostManagerProtocol>()) {
    uint8_t button = 0;
    postManager->DisplayPostMsgBox(ProgramString(Str::CaptureTitle).CString(), message.CString(), MessageBoxType::Ok,
                                   &button);
  }
}

}  // namespace tavrel
