#include "base/protocol.h"
#include "post/boot/boot_targets.h"
#include "tests/support/boot_test.h"
#include "uefi/driver_health.h"

namespace tavrel {
namespace {

using uefi::HealthStatus;

struct SickDriver : uefi::DriverHealth {
  SickDriver() {
    GetHealthStatus = [](DriverHealth* self, Handle, Handle, HealthStatus* status, uefi::HealthMessage**, HiiHandle*) {
      *status = static_cast<SickDriver*>(self)->Health;
      return Status::Success;
    };
    Repair = [](DriverHealth* self, Handle, Handle, RepairNotify) {
      static_cast<SickDriver*>(self)->Mend();
      return Status::Success;
    };
    Must(InstallProtocol<DriverHealth>(Self, *this));
  }

  void Manage(Handle controller) const {
    void* interface = nullptr;
    Must(
        gBS->OpenProtocol(controller, &uefi::BlockIo::Id, &interface, Self, controller, uefi::OpenAttribute::ByDriver));
  }

  Handle Self = nullptr;
  HealthStatus Health = HealthStatus::RepairRequired;
  sim::Action Mend;
};

using HealthRepair = BootTest;

TEST_F(HealthRepair, ABootDeviceGetsOneChanceFromItsOwnDriver) {
  AddOption(1, Partition().ThenFile(u"\\0001.efi"));
  Must(StartDriver());
  Must(LoadBootOptions());
  SickDriver stranger;
  stranger.Mend = [] { ADD_FAILURE() << "It manages another device."; };
  stranger.Manage(sim::AddDisk(sim::SataDisk(0)));
  EXPECT_EQ(BootOptionByNumber(1), Status::NotFound);

  SickDriver driver;
  driver.Manage(partition_);
  HealthStatus outcome = HealthStatus::ConfigurationRequired;
  driver.Mend = [&] {
    SetProgram(1, MakeLoader());
    driver.Health = outcome;
  };
  EXPECT_EQ(BootOptionByNumber(1), Status::NotFound);

  SetProgram(1, {});
  driver.Health = HealthStatus::RepairRequired;
  outcome = HealthStatus::Healthy;
  EXPECT_EQ(BootOptionByNumber(1), Status::Aborted);
  EXPECT_EQ(started_, Numbers{1});
}

}  // namespace
}  // namespace tavrel
