#include "core/forms/main_page.h"

#include "core/forms/page_links.h"
#include "core/setup_data/section.h"
#include "core/setup_data/tables.h"

namespace tavrel {
namespace {

constexpr size_t EntriesPerGroup = 7;

// The section's main page counts its opcode offsets as if these links stood in a package, right after its form set.
constexpr size_t LinkSize = offsetof(ifr::Ref, QuestionId);
constexpr size_t FirstLinkOffset = sizeof(uint32_t) + sizeof(ifr::FormSet);

size_t gEntryCount;

List<PageControl>& MainPageControls() { return gPageList[MainPage].Controls; }

Result<Opcode> MakeLink(StringId prompt, StringId help) {
  const ifr::Ref link{.Common = {.Header = {ifr::Op::Ref, LinkSize}, .Prompt = prompt, .Help = help}};
  return KeepOpcodes(TRY(Buffer::CopyOf(BytesOf(link).first(LinkSize))));
}

// Points the section's control for the n-th live top page at that page's form set.
Status BindTopPage(std::span<StaticControl> controls, size_t n, const LiveFormset& formset) {
  const auto fields = formset.Package.Formset.As<ifr::FormSet>();
  const Opcode link = TRY(MakeLink(fields.Title, fields.Help));
  for (StaticControl& stored : controls) {
    const bool isItsLink = stored.QuestionOffset == FirstLinkOffset + n * LinkSize;
    stored.Control.Flags.Clear(ControlFlag::Active);
    if (isItsLink) stored.Control.Question = link;
    if (isItsLink || stored.Control.Type == ControlType::None) stored.Control.Hii = formset.Hii;
  }
  return Status::Success;
}

// The first control of the main page, or else of the section, serves as a blank line.
Status AddBlankLine() {
  const bool hasOwn = !gSetupData.Pages.empty() && !gSetupData.Pages[MainPage].ControlOffsets.empty();
  auto blank = gSetupData.ReadControl(hasOwn ? gSetupData.Pages[MainPage].ControlOffsets[0] : 0);
  if (!blank) return blank.Error() == Status::OutOfResources ? blank.Error() : Status::Success;
  if (hasOwn) static_cast<ControlRecord&>(blank->Control) = MainPageControls()[0];
  // The record's own page numbers are the section's, and this copy is not renumbered.
  blank->Control.Page = MainPage;
  blank->Control.Destination = NoPage;
  return MainPageControls().Append(std::move(blank->Control));
}

Status AddEntry(const PageHeader& page, Opcode link) {
  if (gEntryCount == EntriesPerGroup) TRY(AddBlankLine());
  TRY(AddBlankLine());
  ++gEntryCount;
  return MainPageControls().Append({{.Hii = page.Hii,
                                     .Type = ControlType::Submenu,
                                     .Flags = ControlFlag::Active,
                                     .Destination = page.Number,
                                     .Question = link}});
}

}  // namespace

Status StartMainPage(std::span<LiveFormset* const> backing) {
  gEntryCount = 0;
  gPageList.Truncate(0);
  TRY(gPageList.Append({}));
  if (gSetupData.Pages.empty()) return Status::Success;

  const StaticPage& stored = gSetupData.Pages[MainPage];
  List<StaticControl> controls;
  for (const uint32_t offset : stored.ControlOffsets) TRY(controls.Append(TRY(gSetupData.ReadControl(offset))));
  for (size_t number = MainPage + 1, liveTopPages = 0; number < backing.size(); ++number) {
    if (gSetupData.Pages[number].Parent != MainPage) continue;
    ++gEntryCount;
    if (backing[number] != nullptr) TRY(BindTopPage(controls, liveTopPages++, *backing[number]));
  }

  gPageList[MainPage] = {stored};
  for (StaticControl& control : controls) TRY(MainPageControls().Append(std::move(control.Control)));
  return Status::Success;
}

Status AddFormsetEntry(const PageHeader& page) { return AddEntry(page, {}); }

Status AddBuiltInPageEntry(const PageHeader& page) {
  return IsLinked(MainPageLinkTable, page) ? AddEntry(page, TRY(MakeLink(page.Title, 0))) : Status::Success;
}

void RemoveMainPageEntries(HiiHandle hii) {
  for (ControlRecord& control : MainPageControls()) {
    if (control.Hii == hii) control.Hii = nullptr;
  }
}

}  // namespace tavrel
