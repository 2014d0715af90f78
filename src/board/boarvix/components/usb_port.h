#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/pci_device.h"
#include "protocols/usb_core_data.h"

namespace tavrel {

// How one host controller reaches a connector.
struct UsbRoute {
  // Either of two port numbers, as USB 2 and USB 3 devices come in on different ones.
  struct Ports {
    bool Has(uint8_t port) const { return port == A || port == B; }

    uint8_t A = 0;
    uint8_t B = 0;
  };

  SlotFunction Controller;
  Ports Port;
  uint8_t HubTier = 0;  // The number of hubs between the connector and the root hub.
  // For a board with several hubs of one tier: where the connector's chain of hubs meets the root hub, or else the
  // first hub below that.
  std::optional<Ports> RootPort;
  bool RootPortIsOneTierLower = false;
};

struct UsbPort {
  using Component = class BoarvixUsbPort;

  UsbRoute First;
  UsbRoute Second;
};

class BoarvixUsbPort : public BoarvixComponent {
 public:
  explicit BoarvixUsbPort(const UsbPort& port) : port_{port} {}

  bool Initialize() override { return FindDevice().has_value(); }
  bool Poll() override;
  void Describe(InfoLines& lines, Audience) const override;
  bool IsPresent() const override { return device_.has_value(); }

 private:
  // A copy, since the USB driver reuses a record as soon as its device is gone.
  struct Device {
    bool operator==(const Device&) const = default;

    uint16_t VendorId;
    UsbDeviceType Type;
    decltype(UsbDeviceRecord::Product) Product;
  };

  static std::optional<Device> FindUsbDeviceOnPort(const UsbCoreData& usb, const UsbRoute& route);
  std::optional<Device> FindDevice() const;

  UsbPort port_;
  std::optional<Device> device_;
};

}  // namespace tavrel
