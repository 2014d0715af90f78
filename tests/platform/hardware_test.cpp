#include "platform/hardware.h"

#include "refboard/hardware/bus.h"
#include "refboard/hardware/chipset.h"
#include "refboard/hardware/pci.h"
#include "refboard/scenario.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

constexpr PciFunction LpcBridge{0, 31, 0};

class HardwareTest : public ServicesTest {
 protected:
  void StartModels(AsciiView scenario = {}) {
    AllowResidentState();
    refboard::UseScenario(scenario);
    Must(refboard::StartBus());
    Must(refboard::StartPci());
    Must(refboard::StartChipset());
  }
};

TEST_F(HardwareTest, AcpiDecodingIsSwitchedOnAndTheOtherControlBitsStay) {
  StartModels();
  WriteMmio<uint8_t>(0x600F8044, 0x03);
  EnableAcpiIoDecoding();
  EXPECT_EQ(PciReadConfig16(LpcBridge, 0x40), 0x400);
  EXPECT_EQ(PciReadConfig8(LpcBridge, 0x44), 0x83);
}

TEST_F(HardwareTest, AnAcpiBaseThatIsAlreadyDecodedStays) {
  StartModels("chipset.acpi_enabled = yes");
  EnableAcpiIoDecoding();
  EXPECT_EQ(PciReadConfig16(LpcBridge, 0x40), 0x600);
}

TEST_F(HardwareTest, LowRegistersAreReadThroughThePortsAndHighOnesThroughTheWindow) {
  StartModels();
  static std::array<uint8_t, 0x104> registers;
  Must(WriteAt<uint64_t>(registers, 0xFC, 0x8877'6655'4433'2211));
  Must(refboard::AttachPciFunction(3, 2, 1, registers));

  EXPECT_EQ(PciReadConfig16({3, 2, 1}, 0x102), 0x8877);
  EXPECT_EQ(ReadPort<uint32_t>(0xCF8), 0);
  EXPECT_EQ(PciReadConfig8({3, 2, 1}, 0xFD), 0x22);
  EXPECT_EQ(PciReadConfig16({3, 2, 1}, 0xFF), 0x4433);
  EXPECT_EQ(ReadPort<uint32_t>(0xCF8), 0x8003'11FC);
  EXPECT_EQ(PciReadConfig16({3, 2, 2}, 0), 0xFFFF);
}

TEST_F(HardwareTest, WithoutModelsNobodyAnswers) {
  EnableAcpiIoDecoding();
  EXPECT_EQ(PciReadConfig8(LpcBridge, 0x44), 0xFF);
}

}  // namespace
}  // namespace tavrel
