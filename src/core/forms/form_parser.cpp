#include "core/forms/form_parser.h"

#include "base/debug.h"
#include "core/forms/control_parser.h"
#include "core/forms/form_table.h"
#include "core/forms/formsets.h"
#include "core/forms/package.h"
#include "core/forms/question.h"
#include "core/forms/unrecoverable_error.h"
#include "core/setup_data/section.h"
#include "core/setup_data/tables.h"

namespace tavrel {
namespace {

using ifr::Op;

constexpr size_t ControlLimit = 65534;

constexpr Guid DriverHealthFormset = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
constexpr Guid UserCredentialFormset = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

// In setup a driver's first form is reached through a list of such forms; under SendForm it may be a tab. A form set
// that SendForm loads only because a chosen one links to it is reached through that link.
PageFlags DriverTopPageFlags(HiiHandle hii, const Guid& formset) {
  const bool unlisted = formset == DriverHealthFormset || formset == UserCredentialFormset;
  PageFlags flags;
  if (gSendFormSelection) {
    const Guid* wanted = gSendFormSelection->Formset;
    const bool chosen = std::ranges::count(gSendFormSelection->Handles, hii) != 0;
    flags.Set(PageFlag::Hidden, !chosen || (wanted != nullptr ? *wanted != formset : unlisted));
  } else {
    flags.Set(PageFlag::Hidden);
    flags.Set(PageFlag::DriverTopPage, !unlisted);
  }
  return flags;
}

Result<uint16_t> FindOrAddPageId(const PageIdRecord& identity) {
  const size_t index = std::ranges::find(gPageIdList, identity) - gPageIdList.begin();
  if (index == gPageIdList.size()) TRY(gPageIdList.Append(identity));
  return index;
}

Status ReadFormMap(Opcode form, PageHeader& page) {
  ByteReader methods{form.Tail<ifr::FormMap>()};
  const auto first = ReadAt<ifr::FormMapMethod>(methods.Rest());
  if (!first) return Status::InvalidParameter;
  page.Title = first->Title;
  while (const auto method = methods.Read<ifr::FormMapMethod>()) {
    if (method->Id != ifr::StandardFormMethod) continue;
    page.Title = method->Title;
    page.Flags.Set(PageFlag::StandardFormMap);
    break;
  }
  return Status::Success;
}

bool HasValueExpressions(Opcode question) {
  return std::ranges::any_of(question.Scope(), [](Opcode opcode) { return opcode.Is(Op::Map, Op::Read, Op::Write); });
}

// Turns the forms of one form set into pages.
class FormsetParser {
 public:
  FormsetParser(HiiHandle hii, Opcode formset, const FormTable& forms, VarStores& stores, List<PageRecord>& pages)
      : hii_{hii},
        formset_{formset},
        identity_{formset.As<ifr::FormSet>().Id},
        isDriverFormset_{!IsBuiltInFormset(identity_.Formset)},
        forms_{forms},
        stores_{stores},
        pages_{pages} {}

  Status Parse() {
    TRY(EnsureSetupVariable(identity_.Formset));
    for (Opcode opcode = formset_, end = formset_.ScopeEnd(); opcode != end; opcode = NextOutsideForms(opcode)) {
      condition_.Pass(opcode, IsVisibilityCondition(opcode));
      ApplyClassification(opcode, identity_);
      if (VarStores::IsDeclaration(opcode)) TRY(stores_.AddVarStore(opcode));
      if (IsForm(opcode)) TRY(AddPage(opcode));
    }
    return Status::Success;
  }

 private:
  Status AddPage(Opcode form) {
    PageRecord page{TRY(MakePageHeader(form))};
    TRY(ParseFormQuestions(form, page));
    if (page.Controls.size() >= ControlLimit) ShowUnrecoverableError(u"Reached Tavrel Maximum supported Controls");
    return pages_.Append(std::move(page));
  }

  Result<PageHeader> MakePageHeader(Opcode form) const {
    PageHeader page{.Hii = hii_, .Form = form.As<ifr::Form>().FormId, .Title = GetTitleStringId(form)};
    if (form.Is(Op::FormMap)) TRY(ReadFormMap(form, page));
    page.PageIdIndex = TRY(FindOrAddPageId(identity_));
    page.Number = gPageList.size() + pages_.size();
    page.Parent = forms_.ParentOf(page.Number);
    if (isDriverFormset_ && page.Parent == MainPage) {
      page.Title = GetTitleStringId(formset_);
      page.Flags.Set(DriverTopPageFlags(hii_, identity_.Formset));
    }
    return page;
  }

  Status ParseFormQuestions(Opcode form, PageRecord& page) {
    locked_ = false;
    for (Opcode opcode = form, end = form.ScopeEnd(); opcode != end;) {
      condition_.Pass(opcode, IsVisibilityCondition(opcode));
      if (opcode.Is(Op::Locked)) locked_ = true;
      if (opcode.Is(Op::ModalTag)) page.Flags.Set(PageFlag::Modal);
      if (VarStores::IsDeclaration(opcode)) TRY(stores_.AddVarStore(opcode));

      const bool hasRecord = ControlTypeOf(opcode) != ControlType::None;
      if (hasRecord) TRY(AddControl(opcode, page));
      // A subtitle's scope is a group of ordinary statements.
      const bool ownsScope = hasRecord && !opcode.Is(Op::Subtitle);
      if (ownsScope) TRY(AddChecks(opcode, page));
      opcode = ownsScope ? opcode.AfterScope() : opcode.Next();
    }
    return Status::Success;
  }

  Status AddChecks(Opcode question, PageRecord& page) {
    for (const Opcode opcode : question.Scope()) {
      if (IsCheck(opcode)) TRY(AddControl(opcode, page));
    }
    return Status::Success;
  }

  Status AddControl(Opcode opcode, PageRecord& page) {
    PageControl control = TRY(ParseControl(opcode, condition_.Get()));
    control.Hii = hii_;
    control.Page = page.Number;
    if (locked_) control.Flags.Set(ControlFlag::ReadOnly);
    if (opcode.Is(Op::Ref)) control.Destination = forms_.FormIdToPageIndex(opcode.As<ifr::Ref>().FormId);
    if (IsQuestion(opcode)) {
      TRY(stores_.Bind(control, isDriverFormset_));
      control.Flags.Set(ControlFlag::ValueExpressions,
                        page.Flags.Has(PageFlag::StandardFormMap) && HasValueExpressions(opcode));
    }
    return page.Controls.Append(std::move(control));
  }

  HiiHandle hii_;
  Opcode formset_;
  PageIdRecord identity_;
  bool isDriverFormset_;
  const FormTable& forms_;
  VarStores& stores_;
  List<PageRecord>& pages_;
  OutermostScope condition_;
  bool locked_ = false;
};

}  // namespace

bool IsBuiltInFormset(const Guid& formset) {
  return std::ranges::any_of(gSetupData.Pages, [&](const StaticPage& page) {
    const PageIdRecord* identity = GetPageId(page);
    return identity != nullptr && identity->Formset == formset;
  });
}

Result<List<PageRecord>> ParseFormsPackage(HiiHandle hii, Opcode first, UnstoredValues& unstored) {
  VarStores stores{hii, unstored};
  List<PageRecord> pages;
  for (Opcode opcode = first; opcode; opcode = opcode.AfterScope()) {
    if (!opcode.Is(Op::FormSet)) continue;
    const FormTable forms = TRY(FormTable::Build(opcode, gPageList.size() + pages.size()));
    const size_t before = pages.size();
    TRY(FormsetParser{hii, opcode, forms, stores, pages}.Parse());
    // Nothing would show it, and whoever misses it should learn why from the log.
    if (pages.size() == before) {
      DebugPrint(DebugLevel::Error, "Form set %g is left out: it has no form\n",
                 static_cast<Guid>(opcode.As<ifr::FormSet>().Id));
    }
  }
  return pages;
}

}  // namespace tavrel
