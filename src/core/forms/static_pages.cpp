#include "core/forms/static_pages.h"

#include "base/debug.h"
#include "core/forms/links.h"
#include "core/forms/main_page.h"
#include "core/forms/question.h"
#include "core/setup_data/section.h"
#include "core/setup_data/tables.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

constexpr Guid CheckboxMark = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

// What binding answers when the section does not fit the live package.
constexpr Status OutOfDate = Status::IncompatibleVersion;

LiveFormset* FindHandleForPage(const StaticPage& page) {
  const PageIdRecord* identity = GetPageId(page);
  if (identity == nullptr) return nullptr;
  return FindIf(gLiveFormsets, [&](const LiveFormset& formset) {
    const FormsPackage& package = formset.Package;
    return package.Identity == *identity && std::ranges::find(package.Forms, page.Form) != package.Forms.end();
  });
}

// The first page identity is the main page's, which has no package; the table of lengths starts with the second.
bool HasStoredLength(const FormsPackage& package) {
  for (size_t index = 1; index < gSetupData.PageIds.size(); ++index) {
    if (gSetupData.PageIds[index] != package.Identity) continue;
    if (index > gSetupData.PackageLengths.size() || gSetupData.PackageLengths[index - 1] != package.Length)
      return false;
  }
  return true;
}

// Finds the opcodes of a package by their offset from its start.
class OpcodeIndex {
 public:
  static Result<OpcodeIndex> Of(Opcode first) {
    OpcodeIndex index;
    for (const Opcode opcode : first.Onward()) TRY(index.opcodes_.Append(opcode));
    return index;
  }

  Result<Opcode> At(uint64_t offset) const {
    const auto offsetOf = [this](Opcode opcode) -> uint64_t {
      return sizeof(uefi::HiiPackageHeader) + (opcode.Bytes().data() - opcodes_[0].Bytes().data());
    };
    const Opcode* found = std::ranges::lower_bound(opcodes_, offset, {}, offsetOf);
    if (found == opcodes_.end() || offsetOf(*found) != offset) return OutOfDate;
    return *found;
  }

 private:
  List<Opcode> opcodes_;
};

ControlType GetCheckboxControlType(Opcode checkbox) {
  const auto isMark = [](Opcode opcode) {
    return opcode.Is(ifr::Op::Guid) && opcode.As<ifr::WithGuid>().Id == CheckboxMark;
  };
  return std::ranges::any_of(checkbox.Scope(), isMark) ? ControlType::MarkedCheckbox : ControlType::StaticCheckbox;
}

bool TypeFitsOpcode(const ControlRecord& control) {
  using enum ControlType;
  constexpr std::array ParsedTypes{Submenu,  Text,        Date,   Time,   OneOf,       Subtitle, Numeric,
                                   Password, OrderedList, String, Action, ResetButton, Rule};
  if (control.Type == StaticCheckbox || control.Type == MarkedCheckbox) return control.Question.Is(ifr::Op::Checkbox);
  // The section may give a statement a type that the parser never makes; nothing can be said of those.
  return control.Type == ControlTypeOf(control.Question) ||
         std::ranges::find(ParsedTypes, control.Type) == ParsedTypes.end();
}

// Equal lengths do not prove equal packages, so each record must also fit the opcodes that it points at.
bool FitsOpcodes(const ControlRecord& control) {
  if (control.Condition && !IsCondition(control.Condition)) return false;
  if (!control.Question) return true;
  if (!TypeFitsOpcode(control) || control.Condition > control.Question) return false;
  return !IsQuestion(control.Question) || control.Id == control.Question.As<ifr::Question>().QuestionId;
}

Status BindControl(StaticControl& stored, HiiHandle hii, const OpcodeIndex& opcodes) {
  ControlRecord& control = stored.Control;
  control.Hii = hii;
  if (stored.QuestionOffset != 0) control.Question = TRY(opcodes.At(stored.QuestionOffset));
  if (stored.ConditionOffset != 0) control.Condition = TRY(opcodes.At(stored.QuestionOffset + stored.ConditionOffset));
  if (!FitsOpcodes(control)) return OutOfDate;

  if (control.Question.Is(ifr::Op::Checkbox)) control.Type = GetCheckboxControlType(control.Question);
  const VariableRecord* variable = GetVariableRecord(control.Variable);
  if (variable != nullptr && variable->Flags.Has(VariableFlag::NameValueStore)) control.AssignedOffset = 0;
  return Status::Success;
}

// The section marks as an EFI store what must be readable before there are forms. From now on the forms say what it is.
void AdoptBufferStores(Opcode formset) {
  for (const Opcode opcode : formset.Children()) {
    if (!opcode.Is(ifr::Op::VarStore)) continue;
    const auto declared = opcode.As<ifr::VarStore>();
    const AsciiView name = AsciiFromBytes(opcode.Tail<ifr::VarStore>());
    for (VariableRecord& variable : gVariableList) {
      if (variable.Hii != nullptr && variable.Vendor == declared.Vendor &&
          std::ranges::equal(FieldText(variable.Name), name))
        variable.Flags.Clear(VariableFlag::EfiStore);
    }
  }
}

void ClaimVariables(const PageRecord& page) {
  for (const ControlRecord& control : page.Controls) {
    VariableRecord* variable = GetVariableRecord(control.Variable);
    if (variable != nullptr && variable->Hii == nullptr) variable->Hii = page.Hii;
  }
}

// All its lists are indexed by the page numbers of the section.
class StaticPageLoader {
 public:
  Status Load() {
    TRY(FindBacking());
    TRY(pages_.Resize(backing_.size()));
    for (LiveFormset& formset : gLiveFormsets) TRY(BindFormset(formset));
    TRY(StartMainPage(backing_));
    const size_t sectionControls = gPageList[MainPage].Controls.size();
    TRY(numbers_.Resize(backing_.size()));
    for (size_t stored = MainPage + 1; stored < backing_.size(); ++stored) TRY(Place(stored));
    for (const LiveFormset& formset : gLiveFormsets) {
      if (formset.Source == PageSource::Section) AdoptBufferStores(formset.Package.Formset);
    }
    return Renumber(sectionControls);
  }

 private:
  Status FindBacking() {
    for (const StaticPage& page : gSetupData.Pages) {
      TRY(backing_.Append(backing_.empty() ? nullptr : FindHandleForPage(page)));
    }
    return Status::Success;
  }

  // Binds all the pages of a form set, or none.
  Status BindFormset(LiveFormset& formset) {
    if (std::ranges::find(backing_, &formset) == backing_.end()) return Status::Success;
    const Status status = BindPages(formset);
    if (status == OutOfDate) {
      DebugPrint(DebugLevel::Info, "The built-in pages of %g are out of date\n", formset.Package.Identity.Formset);
      return Status::Success;
    }
    TRY(status);
    formset.Source = PageSource::Section;
    return Status::Success;
  }

  Status BindPages(const LiveFormset& formset) {
    if (!HasStoredLength(formset.Package)) return OutOfDate;
    const OpcodeIndex opcodes = TRY(OpcodeIndex::Of(formset.Package.Formset));
    for (size_t stored = 0; stored < backing_.size(); ++stored) {
      if (backing_[stored] != &formset) continue;
      TRY(ReadPage(stored, [&](StaticControl& control) { return BindControl(control, formset.Hii, opcodes); }));
      pages_[stored].Hii = formset.Hii;
    }
    return Status::Success;
  }

  Status ReadPage(size_t stored, auto bind) {
    PageRecord& page = pages_[stored] = {gSetupData.Pages[stored]};
    for (const uint32_t offset : gSetupData.Pages[stored].ControlOffsets) {
      StaticControl control = TRY(gSetupData.ReadControl(offset));
      TRY(bind(control));
      TRY(page.Controls.Append(std::move(control.Control)));
    }
    return Status::Success;
  }

  bool IsReplacedByParsing(size_t stored) const {
    return backing_[stored] != nullptr && backing_[stored]->Source != PageSource::Section;
  }

  // Appends the page, or at the first page of a form set that is out of date, all that form set's parsed pages.
  Status Place(size_t stored) {
    LiveFormset* formset = backing_[stored];
    if (IsReplacedByParsing(stored)) {
      if (formset->Source == PageSource::None) TRY(LoadFormsetPages(*formset, PageSource::ParsedInstead));
      const auto isSameForm = [&](const PageRecord& page) {
        return page.Hii == formset->Hii && page.Form == gSetupData.Pages[stored].Form;
      };
      const PageRecord* parsed = FindIf(gPageList, isSameForm);
      numbers_[stored] = parsed != nullptr ? parsed->Number : MainPage;
      return Status::Success;
    }
    if (formset == nullptr) TRY(ReadPage(stored, [](StaticControl&) { return Status::Success; }));
    if (gPageList.size() >= NoPage) return Status::Unsupported;
    numbers_[stored] = pages_[stored].Number = gPageList.size();
    TRY(gPageList.Append(std::move(pages_[stored])));
    ClaimVariables(gPageList.back());
    return AddBuiltInPageEntry(gPageList.back());
  }

  // Parsed pages may stand between the section's, and then its page numbers are off.
  Status Renumber(size_t sectionControls) {
    const auto renumber = [this](PageNumber stored) { return stored < numbers_.size() ? numbers_[stored] : MainPage; };
    for (ControlRecord& control : std::span{gPageList[MainPage].Controls}.first(sectionControls)) {
      control.Page = MainPage;
      if (control.Destination != NoPage) control.Destination = renumber(control.Destination);
    }
    for (size_t stored = MainPage + 1; stored < backing_.size(); ++stored) {
      if (IsReplacedByParsing(stored)) continue;
      PageRecord& page = gPageList[numbers_[stored]];
      page.Number = stored;
      RenumberPage(page, renumber);
      TRY(RegisterRefreshEvents(page));
    }
    return Status::Success;
  }

  List<LiveFormset*> backing_;
  List<PageRecord> pages_;
  List<PageNumber> numbers_;
};

}  // namespace

Status LoadStaticPages() { return StaticPageLoader{}.Load(); }

}  // namespace tavrel
