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

constexpr VariableName PlatformLang = GlobalVariable(u"PlatformLang");
constexpr VariableName Lang = GlobalVariable(u"Lang");

// Either can be written, in its own code, and only with a language that the board shows; the other follows.
TEST_F(VariableOverlayTest, TheLanguageVariablesTakeOnlyTheBoardsLanguagesAndStayInStep) {
  const struct {
    VariableName Written;
    Bytes Value;
    Status Answer;
    const char* PlatformLangAfter;
    const char* LangAfter;
  } rows[] = {
      {PlatformLang, Text("de-DE"), Status::Success, "de-DE", "deu"},
      {PlatformLang, Text("de"), Status::InvalidParameter, "de-DE", "deu"},
      {PlatformLang, Text("xx"), Status::InvalidParameter, "de-DE", "deu"},
      {PlatformLang, Text("fr-FR"), Status::InvalidParameter, "de-DE", "deu"},
      {PlatformLang, Bytes{'j', 'a', '-', 'J', 'P'}, Status::Success, "ja-JP", "jpn"},
      {PlatformLang, Bytes{'r', 'u', '-', 'R', 'U', 0, 'x', 0}, Status::InvalidParameter, "ja-JP", "jpn"},
      {PlatformLang, Text("zh-cht"), Status::Success, "zh-cht", "zho"},
      {Lang, Text("zho"), Status::Success, "zh-cht", "zho"},
      {Lang, Bytes{'z', 'h', 'o'}, Status::Success, "zh-cht", "zho"},
      {Lang, Text("spa"), Status::Success, "es-ES", "spa"},
      {Lang, Text("zho"), Status::Success, "zh-chs", "zho"},
      {Lang, Text("fra"), Status::InvalidParameter, "zh-chs", "zho"},
      {Lang, Text("en-US"), Status::InvalidParameter, "zh-chs", "zho"},
      {PlatformLang, Text("en-US"), Status::Success, "en-US", "eng"},
  };
  const auto read = [](const VariableName& variable) {
    return AsciiString::From(AsciiFromBytes(GetVariableAlloc(variable).ValueOr({}))).ValueOr({});
  };
  for (const bool byTheSystem : {false, true}) {
    if (byTheSystem) ExitBootServices();
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << byTheSystem << " row " << &row - rows);
      EXPECT_EQ(SetVariable(row.Written, Persistent, row.Value), row.Answer);
      EXPECT_EQ(read(PlatformLang), row.PlatformLangAfter);
      EXPECT_EQ(read(Lang), row.LangAfter);
    }
  }
  EXPECT_EQ(DeleteVariable(Lang), Status::Success);
  EXPECT_EQ(GetVariableAlloc(PlatformLang).Error(), Status::NotFound);
}

// A store written while the machine was off is put right at the start.
TEST_F(BoardOverlayTest, AStartLeavesALanguageOfTheBoardAndPutsLangInStep) {
  AllowResidentState();
  const struct {
    const char* PlatformLangBefore;
    const char* LangBefore;
    const char* PlatformLangAfter;
    const char* LangAfter;
  } rows[] = {
      {"ru-RU", "eng", "ru-RU", "rus"},   {"ko-KR", nullptr, "ko-KR", "kor"}, {"de", "deu", "de-DE", "deu"},
      {nullptr, "jpn", "ja-JP", "jpn"},   {"zh-chs", "zho", "zh-chs", "zho"}, {"zh-cht", "zho", "zh-cht", "zho"},
      {"xx", "zho", "zh-chs", "zho"},     {"de", "fra", "en-US", "eng"},      {nullptr, nullptr, "en-US", "eng"},
      {"zh-cht", "eng", "zh-cht", "zho"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(&row - rows);
    Boot([&] {
      for (const auto& [variable, value] : {std::pair{PlatformLang, row.PlatformLangBefore}, {Lang, row.LangBefore}}) {
        if (value != nullptr) sim::PutVariable(variable, Text(value));
      }
      Must(StartVariableOverlay());
      EXPECT_EQ(sim::VariableValue(PlatformLang), Text(row.PlatformLangAfter));
      EXPECT_EQ(sim::VariableValue(Lang), Text(row.LangAfter));
      DeleteVariable(PlatformLang);
    });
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
