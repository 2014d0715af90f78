#include "refboard/variable_overlay.h"

#include "base/event.h"
#include "base/protocol.h"
#include "refboard/stock_menu.h"
#include "tests/support/services_test.h"
#include "uefi/boot_manager.h"

namespace tavrel::refboard {
namespace {

using uefi::VariableAttribute::Persistent;
using uefi::VariableAttribute::UntilReset;

constexpr VariableName Supported = GlobalVariable(u"OsIndicationsSupported");
constexpr VariableName Timeout = GlobalVariable(u"Timeout");

// The overlay's runtime driver, as QEMU starts it before the board (refboard/overlay_driver).
Status StartRuntimeOverlay() {
  ShelterGlobalVariables(StockResets, Shelter);
  return InstallVariableOverlay(OverlayLife::WhileTheMachineRuns);
}
constexpr VariableOverlayProtocol RuntimeDriver{StartRuntimeOverlay};

class VariableOverlayTest : public ServicesTest {
 protected:
  VariableOverlayTest() {
    AllowResidentState();
    Must(InstallOnNewHandle(RuntimeDriver));
    Must(StartVariableOverlay());
  }

  // What the operating system sees: boot services are over, and only the runtime services are left.
  static void ExitBootServices() { Must(SignalEventGroup(uefi::ExitBootServicesEventGroup)); }
};

// Without the runtime driver, the board's own overlay lies in memory that the operating system takes over.
using BoardOverlayTest = ServicesTest;

TEST_F(BoardOverlayTest, TheBoardsOwnOverlayEndsWithBootServices) {
  AllowResidentState();
  const auto write = [&] { return SetVariable(Supported, UntilReset, BytesOf(uint64_t{5})); };

  Must(StartVariableOverlay());
  EXPECT_EQ(write(), Status::Success);
  EXPECT_EQ(Must(GetVariable<uint64_t>(Supported)), 5);
  EXPECT_EQ(AsciiFromBytes(sim::VariableValue(GlobalVariable(u"PlatformLang"))), "en-US");

  Must(SignalEventGroup(uefi::ExitBootServicesEventGroup));
  EXPECT_EQ(write(), Status::WriteProtected);
}

Bytes Text(std::string_view text) { return {text.begin(), text.end() + 1}; }

TEST_F(VariableOverlayTest, ProtectedVariablesAreTheBoardsToWriteAndTheOperatingSystemsToRead) {
  const auto write = [&](uint64_t value) { return SetVariable(Supported, UntilReset, BytesOf(value)); };
  EXPECT_EQ(write(5), Status::Success);
  EXPECT_EQ(Must(GetVariable<uint64_t>(Supported)), 5);
  EXPECT_EQ(AsciiFromBytes(Must(GetVariableAlloc(GlobalVariable(u"PlatformLang")))), "en-US");

  ExitBootServices();
  EXPECT_EQ(write(6), Status::WriteProtected);
  EXPECT_EQ(Must(GetVariable<uint64_t>(Supported)), 5);
}

TEST_F(VariableOverlayTest, TheOperatingSystemReadsTheGlobalsThatTheBoardUses) {
  // As the driver claims what it handles, and the user picks a language.
  Must(SetVariable(Supported, UntilReset, BytesOf(uint64_t{uefi::BootToFirmwareUi})));
  Must(SetVariable(GlobalVariable(u"PlatformLang"), Persistent, Text("de-DE")));
  ExitBootServices();

  struct Row {
    const char16_t* Name;
    Bytes Value;
  };
  const Row rows[] = {
      {u"PlatformLangCodes", Text("en-US;zh-chs;zh-cht;es-ES;de-DE;ru-RU;ko-KR;ja-JP")},
      {u"LangCodes", Text("engzhospadeuruskorjpn")},
      {u"PlatformLang", Text("de-DE")},
      {u"OsIndicationsSupported", ToBytes(BytesOf(uint64_t{uefi::BootToFirmwareUi}))},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ToBytes(Must(GetVariableAlloc(GlobalVariable(row.Name)))), row.Value) << "row " << &row - rows;
  }
}

TEST_F(VariableOverlayTest, ATimeoutThatTheOperatingSystemWritesOutlastsTheFirmwaresReset) {
  Must(SetVariable(Timeout, Persistent, BytesOf(uint16_t{3})));
  ExitBootServices();
  Must(SetVariable(Timeout, Persistent, BytesOf(uint16_t{7})));

  // The next start: the firmware sets its own copy to 0 before the board runs.
  sim::PutVariable(Timeout, BytesOf(uint16_t{0}));
  EXPECT_EQ(Must(GetVariable<uint16_t>(Timeout)), 7);
}

}  // namespace
}  // namespace tavrel::refboard
