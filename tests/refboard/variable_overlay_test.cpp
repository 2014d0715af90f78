#include "refboard/variable_overlay.h"

#include "base/event.h"
#include "tests/support/services_test.h"

namespace tavrel::refboard {
namespace {

using VariableOverlayTest = ServicesTest;

TEST_F(VariableOverlayTest, ProtectedVariablesAreWritableWhileBootServicesLast) {
  AllowResidentState();
  constexpr VariableName Supported = GlobalVariable(u"OsIndicationsSupported");
  const auto write = [&] { return SetVariable(Supported, uefi::VariableAttribute::UntilReset, BytesOf(uint64_t{5})); };

  Must(StartVariableOverlay());
  EXPECT_EQ(write(), Status::Success);
  EXPECT_EQ(Must(GetVariable<uint64_t>(Supported)), 5);
  EXPECT_EQ(AsciiFromBytes(sim::VariableValue(GlobalVariable(u"PlatformLang"))), "en-US");

  Must(SignalEventGroup(uefi::ExitBootServicesEventGroup));
  EXPECT_EQ(write(), Status::WriteProtected);
}

}  // namespace
}  // namespace tavrel::refboard
