/*
 * Asks the drive information protocol which drive sits at a port and words what it tells.
 * Initialize finds the protocol and the controller and keeps the drive records; presence, hot spot
 * and text all follow from these. Describe calls through info_ only for a drive that was found, so
 * info_ is set by then.
 */
#include "board/boarvix/components/drive_port.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

// One of the texts about a drive; empty when the board does not give it.
class DriveText {
 public:
  DriveText(DriveInfoProtocol::Describe describe, DriveRecord* drive) {
    // If the call fails, text_ stays null and the text reads as empty.
    if (char* text = nullptr; !IsError(describe(drive, &text))) text_.reset(text);
  }

  AsciiView operator*() const { return text_ ? text_.get() : ""; }

 private:
  Owned<char> text_;
};

}  // namespace

DriveRecord* BoarvixDrivePort::FindDrive(PciFunction controller, uint8_t channelCode) const {
  DriveRecord* drive = nullptr;
  const Status status = info_->FindDrive(info_->Count, info_->Drives, controller.Bus, controller.Device,
                                         controller.Function, port_.AhciPort, channelCode, &drive);
  return IsError(status) ? nullptr : drive;
}

bool BoarvixDrivePort::Initialize() {
  info_ = LocateProtocol<DriveInfoProtocol>();
  const auto controller = port_.Controller.Locate();
  // The row gives way here, because without the protocol or the controller nothing can be said
  // about the port.
  if (info_ == nullptr || !controller) return false;
  // The port is empty then, in whichever mode its controller is.
  if (!port_.Fitted.Holds()) return true;
  drive_ = FindDrive(*controller, port_.IdeChannelCode);
  // The slave's code is one above its master's, so 0x10 leads to 0x11.
  if (drive_ != nullptr && port_.Pair) slave_ = FindDrive(*controller, port_.IdeChannelCode + 1);
  // False for a fitted port without a drive lets the row for the controller's other mode try. If
  // none finds a drive, the last row is shown as empty.
  return IsPresent();
}

void BoarvixDrivePort::Describe(InfoLines& lines, Audience) const {
  if (!port_.Pair) return DescribeAlone(lines);
  DescribeInPair(lines, "Master:", drive_);
  DescribeInPair(lines, "Slave: ", slave_);
}

void BoarvixDrivePort::DescribeAlone(InfoLines& lines) const {
  if (drive_ == nullptr) return lines.AddState(Str::ConnectorEmpty);
  const DriveText udma{info_->GetUdmaMode, drive_};
  const DriveText speed{info_->GetMaximumSpeed, drive_};
  // The unnamed texts live until the end of this statement, long enough for the views into them to
  // be formatted.
  lines.AddLabelled(u"%a, SN:%a", *DriveText{info_->GetModel, drive_}, *DriveText{info_->GetSerialNumber, drive_});
  // Such a drive gets a line without a size, and GetSize is not called for it.
  if (drive_->HasNoSize != 0) {
    lines.AddLabelled(u"Max. UDMA:%a, Max. Speed:%a", *udma, *speed);
  } else {
    lines.AddLabelled(u"Size:%a, Max. UDMA:%a, Max. Speed:%a", *DriveText{info_->GetSize, drive_}, *udma, *speed);
  }
  lines.AddLabelled(u"S.M.A.R.T:%a", *DriveText{info_->GetSmartStatus, drive_});
}

void BoarvixDrivePort::DescribeInPair(InfoLines& lines, AsciiView role, DriveRecord* drive) const {
  if (drive == nullptr) return lines.AddLabelled(u"%a%s", role, ProgramString(Str::ConnectorEmpty).View());
  const DriveText model{info_->GetModel, drive};
  const DriveText serial{info_->GetSerialNumber, drive};
  const DriveText udma{info_->GetUdmaMode, drive};
  if (drive->HasNoSize != 0) return lines.AddLabelled(u"%a%a, SN:%a, UDMA:%a", role, *model, *serial, *udma);
  lines.AddLabelled(u"%a%a, SN:%a, Size:%a, UDMA:%a", role, *model, *serial, *DriveText{info_->GetSize, drive}, *udma);
}

Rect BoarvixDrivePort::HotSpot(const Rect& connector) const {
  // Initialize must have run, since the area grows only once a drive is known.
  return IsPresent() ? port_.WithDrive.AppliedTo(connector) : connector;
}

}  // namespace tavrel
