// What setup shows and edits: pages, their controls, and the variables behind the questions.
#pragma once

#include "base/flags.h"
#include "base/string.h"
#include "base/variable.h"
#include "core/forms/opcode.h"

namespace tavrel {

using PageNumber = uint16_t;     // A position in gPageList.
using VariableIndex = uint32_t;  // A position in gVariableList, and in each variable cache.
using QuestionId = uint16_t;
using FormId = uint16_t;

inline constexpr PageNumber MainPage = 0;
inline constexpr PageNumber NoPage = 0xFFFF;

enum class ControlType : uint16_t {
  None = 0,
  Submenu = 1,
  MenuEntry = 2,
  Text = 3,
  Date = 4,
  Time = 5,
  OneOf = 6,
  Subtitle = 8,
  InconsistencyCheck = 9,
  StaticCheckbox = 10,
  Numeric = 11,
  Password = 13,
  PageTabs = 14,
  OrderedList = 15,
  String = 19,
  NoSubmitCheck = 22,
  Action = 27,
  ResetButton = 28,
  Rule = 29,
  OtherSubmenu = 30,  // Makes no control, but a form submit follows it.
  MarkedCheckbox = 31,
};

enum class ControlFlag : uint32_t {
  Active = 0x01,
  ResetRequired = 0x08,
  ReadOnly = 0x10,
  Callback = 0x20,
  DefaultByExpression = 0x40,
  RefreshOnEvent = 0x1'0000,
  ValueExpressions = 0x2'0000,
};
using ControlFlags = Flags<ControlFlag>;

// What a login at user level gets of a question. Only the setup data section can set it.
enum class UserAccess : uint8_t { ByConditions, Allowed, Gray, Hidden };

// One statement, question, check or rule. It is cheap to copy, and a copy stays good while the forms are loaded.
struct ControlRecord {
  HiiHandle Hii = nullptr;
  ControlType Type = ControlType::None;
  ControlFlags Flags;
  UserAccess Access = UserAccess::ByConditions;
  uint8_t RefreshInterval = 0;  // In units of 200 ms.
  PageNumber Page = MainPage;
  VariableIndex Variable = 0;
  std::optional<uint16_t> AssignedOffset;  // Where the value is in that variable, when the opcode does not say.
  QuestionId Id = 0;                       // For a rule its rule id, for a reset button its default id.
  StringId Prompt = 0;
  StringId Help = 0;
  StringId DevicePath = 0;
  PageNumber Destination = NoPage;
  QuestionId TargetQuestion = 0;
  Opcode Question;   // None for checks.
  Opcode Condition;  // The outermost condition around the question; for a check, the check itself.
  uint16_t ValueWidth = 0;
  uint16_t DefaultWidth = 0;  // 0: the question has no default.

  bool IsCheck() const { return Type == ControlType::InconsistencyCheck || Type == ControlType::NoSubmitCheck; }
};

struct DefaultStoreValue {
  uint16_t DefaultId;
  Buffer Value;
};

// A record as its page holds it, with the defaults: each is DefaultWidth bytes.
struct PageControl : ControlRecord {
  Buffer ManufacturingDefault;
  Buffer StandardDefault;
  List<DefaultStoreValue> StoreDefaults;
};

enum class PageFlag : uint32_t {
  Hidden = 0x01,     // Not one of the tabs.
  KeepsKeys = 0x04,  // Keys that no control took do not reach the hot keys, Esc excepted.
  Modal = 0x10,
  DriverTopPage = 0x20,  // Listed on the page of other drivers' forms.
  StandardFormMap = 0x40,
};
using PageFlags = Flags<PageFlag>;

struct PageHeader {
  HiiHandle Hii = nullptr;  // None when no live form set stands behind the page.
  uint16_t PageIdIndex = 0;
  FormId Form = 0;
  StringId Title = 0;
  PageNumber Number = MainPage;
  PageNumber Parent = MainPage;
  PageFlags Flags;
};

struct PageRecord : PageHeader {
  List<PageControl> Controls;
};

// With its form id, this is what a page is known by outside its form set.
struct PageIdRecord {
  Guid Formset;
  uint16_t Class;
  uint16_t Subclass;

  bool operator==(const PageIdRecord&) const = default;
};
static_assert(sizeof(PageIdRecord) == 20);

enum class VariableFlag : uint32_t {
  NeverWritten = 0x0002,
  CacheOnly = 0x0004,
  EfiStore = 0x1000,
  NameValueStore = 0x2000,  // One record for each question.
};
using VariableFlags = Flags<VariableFlag>;

// Also the stored layout.
struct VariableRecord {
  Guid Vendor;
  std::array<char16_t, 40> Name;  // Always terminated.
  uint32_t Attributes;            // 0 stands for persistent.
  uint32_t VarStoreId;
  VariableFlags Flags;
  uint32_t Reserved;
  HiiHandle Hii;  // The form set that declared the store; none while nobody has claimed it.
  uint16_t Size;
  std::array<uint8_t, 6> Padding;

  VariableName Identity() const { return {Name.data(), Vendor}; }
};
static_assert(sizeof(VariableRecord) == 128);

// The variables that the setup data section puts at fixed places. Parsed form sets add theirs behind them.
namespace FixedVariable {
inline constexpr VariableIndex Setup = 0;
inline constexpr VariableIndex Language = 1;
inline constexpr VariableIndex Timeout = 2;
inline constexpr VariableIndex UserDefaults = 3;
inline constexpr VariableIndex DynamicEntries = 4;
inline constexpr VariableIndex Passwords = 5;
inline constexpr VariableIndex DriveSecurity = 6;
inline constexpr VariableIndex BootOrder = 7;
inline constexpr VariableIndex LegacyDevOrder = 8;
inline constexpr VariableIndex AddBootOption = 9;
inline constexpr VariableIndex DeleteBootOption = 10;
inline constexpr VariableIndex BootOptionCount = 11;
inline constexpr VariableIndex BootNowCount = 12;
inline constexpr VariableIndex LegacyDeviceCount = 15;
inline constexpr VariableIndex DynamicPageCount = 18;
inline constexpr VariableIndex DriverOptionCount = 22;
inline constexpr VariableIndex DriverOrder = 23;
inline constexpr VariableIndex AddDriverOption = 24;
inline constexpr VariableIndex DeleteDriverOption = 25;
inline constexpr VariableIndex Count = 31;
}  // namespace FixedVariable

enum class GuidListFlag : uint32_t { ByKind = 0x01, LaunchVolumeFile = 0x02, LaunchDiskFile = 0x04, AskDriver = 0x08 };

enum class GuidListKind : uint32_t {
  BootOptions = 1,
  ExitAction = 2,
  DriverEntries = 3,
  Languages = 5,
  LegacyGroups = 7,
  SecurityDrives = 8,
  DriverFormsets = 14,
  HealthDrivers = 16,
  HealthControllers = 17,
  DriverOptions = 18,
};

// Marks a variable whose questions carry item numbers or action codes in their conditions. Also the stored layout.
struct GuidListRecord {
  Guid Vendor;
  std::array<char16_t, 40> Text;
  tavrel::Flags<GuidListFlag> Flags;
  GuidListKind Kind;
};
static_assert(sizeof(GuidListRecord) == 104);

}  // namespace tavrel
