/*
 * Detects the drives on switched power by scanning the ports, reversing the switch, scanning again
 * and comparing. The result goes into the shared protocol data, a persistent variable and the ACPI
 * record, while a progress box shows how far things are. DiskolvaInitHook runs the same detection
 * during POST when a request variable exists.
 */
#include "board/diskolva/diskolva.h"

#include "base/protocol.h"
#include "board/diskolva/acpi_record.h"
#include "board/diskolva/port_scan.h"
#include "board/diskolva/sata_power.h"
#include "core/hii/strings.h"
#include "core/post_state.h"
#include "post/post_boxes.h"
#include "post/screen/post_screen.h"
#include "resources/string_ids.h"
#include "ui/feature_page.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// In percent.
constexpr size_t SecondScanBegins = 40;
constexpr size_t ScansCompared = 80;
constexpr size_t Done = 100;

// Its updates drop the keys that an impatient user presses. The detection goes on also when it cannot be shown.
class Progress : Pinned {
 public:
  // Opening fills in `box_`, by which the later updates and the closing refer to the same box.
  Progress() {
    DisplayProgressBox(ProgressBoxStep::Open, ProgramString(Str::Diskolva).CString(),
                       ProgramString(Str::DetectingDrives).CString(), nullptr, 0, &box_, nullptr);
  }
  ~Progress() { DisplayProgressBox(ProgressBoxStep::Close, nullptr, nullptr, nullptr, 0, &box_, nullptr); }

  void Show(size_t percent) {
    DisplayProgressBox(ProgressBoxStep::Update, nullptr, nullptr, nullptr, percent, &box_, nullptr);
  }

 private:
  void* box_ = nullptr;
};

// Gives the drives the time to follow.
void SwitchSataPowerWithProgress(bool high, Progress& progress, size_t firstPercent) {
  constexpr size_t Seconds = 3;
  constexpr size_t Microseconds = 1'000'000;
  constexpr size_t PercentASecond = 6;
  constexpr size_t PercentInAll = 20;

  SetSataPowerLevel(high);
  for (size_t second = 1; second <= Seconds; ++second) {
    gBS->Stall(Microseconds);
    // From 40 the box shows 46, 52 and 58, and 60 after the loop.
    progress.Show(firstPercent + second * PercentASecond);
  }
  progress.Show(firstPercent + PercentInAll);
}

// The level is read before it is reversed, and nothing between the two switches returns early, so
// the old level is restored. The second scan has to happen in between.
DiskolvaDrives TryTheSwitch(const DriveInfoProtocol& drives, Progress& progress) {
  const PortScan before = ScanSataPortDevices(drives);
  const bool level = ReadSataPowerLevel();
  SwitchSataPowerWithProgress(!level, progress, 0);
  progress.Show(SecondScanBegins);
  const PortScan after = ScanSataPortDevices(drives);
  SwitchSataPowerWithProgress(level, progress, SecondScanBegins);
  return ListChangedDrives(before, after);
}

}  // namespace

Status DetectDiskolvaDrives(bool showMessage) {
  const auto* drives = TRY(RequireProtocol<DriveInfoProtocol>());
  auto* data = TRY(RequireProtocol<DiskolvaDataProtocol>());
  // Refused before the switch, the progress box or the earlier result is touched.
  if (!IsDiskolvaSupported()) {
    if (showMessage) std::ignore = RunMessageBox({Str::Diskolva, Str::RebootToDetectDrives});
    return Status::Unsupported;
  }

  Progress progress;
  data->Drives = TryTheSwitch(*drives, progress);
  // Drives and Valid have to be set before the ACPI record is published, which copies both.
  data->Valid = 1;
  progress.Show(ScansCompared);
  const Status stored = SetVariable(DiskolvaDataName, uefi::VariableAttribute::Persistent, BytesOf(data->Drives));
  // Its status is dropped: a board without the record can still have a successful detection.
  PublishDiskolvaAcpiRecord(*data);
  progress.Show(Done);
  return stored;
}

void DiskolvaInitHook() {
  // The presence of the variable is the request; its value is not looked at.
  if (!GetVariable<uint8_t>(DiskolvaRequestName)) return;
  gPostStatus = PostStatus::BootMenu;
  LeaveGraphicsMode();
  // Not used by name, but it has to live until the detection is over.
  const FeatureScreen screen;
  DetectDiskolvaDrives(false);
  // Happens whatever the detection returned, so that a failure is not repeated at the next start.
  DeleteVariable(DiskolvaRequestName);
}

}  // namespace tavrel
