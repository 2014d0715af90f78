#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/pci_device.h"
#include "protocols/drive_info.h"

namespace tavrel {

struct DrivePort {
  using Component = class BoarvixDrivePort;

  SlotFunction Controller;
  // Only one of these two is given, by the mode of the controller.
  uint8_t AhciPort = UnusedDrivePosition;
  uint8_t IdeChannelCode = UnusedDrivePosition;
  bool Pair = false;  // One hot spot for the channel's master and its slave.
  Presence Fitted;
  Growth WithDrive;
};

class BoarvixDrivePort : public BoarvixComponent {
 public:
  explicit BoarvixDrivePort(const DrivePort& port) : port_{port} {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience) const override;
  bool IsPresent() const override { return drive_ != nullptr; }
  Rect HotSpot(const Rect& connector) const override;

 private:
  DriveRecord* FindDrive(PciFunction controller, uint8_t channelCode) const;
  void DescribeAlone(InfoLines& lines) const;
  void DescribeInPair(InfoLines& lines, AsciiView role, DriveRecord* drive) const;

  DrivePort port_;
  const DriveInfoProtocol* info_ = nullptr;
  DriveRecord* drive_ = nullptr;
  DriveRecord* slave_ = nullptr;
};

}  // namespace tavrel
