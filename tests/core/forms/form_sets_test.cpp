// Form sets however their drivers group them, the pages that a held page's edits reach, the checks of questions on
// other pages, and links to the page on show.
#include <random>
#include <set>

#include "core/browser/form_submit.h"
#include "core/dynamic/item_links.h"
#include "core/expressions/conditions.h"
#include "core/forms/links.h"
#include "core/forms/live_formset.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAreArray;

using FormSets = FormsTest;

constexpr Guid FormsetC = "CCCCCCCC-1111-4222-8333-444455556666"_guid;
enum : StringId { First = FakeFormsDriver::FirstString, Second, Third, FirstHelp, SecondHelp, ThirdHelp };

uint64_t DynamicPageCount() {
  return Must(GetVariable<uint64_t>({u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid}));
}

// A form set of one form, which is titled and helped by the strings of its number.
Ifr Titled(const Guid& id, StringId title) {
  return FormSet(id, Form(1, Text(title)), title, static_cast<StringId>(title + FirstHelp - First));
}

TEST_F(FormSets, EveryOneIsListedHoweverThePackageListsGroupThem) {
  const Ifr a = Titled(FormsetA, First);
  const Ifr b = Titled(FormsetB, Second);
  const Ifr c = Titled(FormsetC, Third);
  const Ifr formless = FormSet(FormsetC, VarStore(1, StoreVendor, "Data", 1), Third);
  const std::pair<std::vector<Ifr>, std::vector<std::u16string>> cases[] = {
      {{{a, b}}, {u"First", u"Second"}},
      {{{a, b}, c}, {u"First", u"Second", u"Third"}},
      {{c, {a, b}}, {u"Third", u"First", u"Second"}},
      {{{a, b, c}}, {u"First", u"Second", u"Third"}},
      {{Ifr{}, {a, b}}, {u"First", u"Second"}},
      {{{formless, a}}, {u"First"}},
      {{{a, formless, b}}, {u"First", u"Second"}},
  };
  const std::vector<std::u16string> strings{u"First",      u"Second",      u"Third",
                                            u"First help", u"Second help", u"Third help"};
  for (const auto& [lists, expected] : cases) {
    SCOPED_TRACE(expected.size());
    std::list<FakeFormsDriver> drivers;
    for (const Ifr& list : lists) drivers.emplace_back(list, strings);
    Must(ParseAllFormsets());

    // As the list of other drivers' forms makes its rows.
    const size_t rows = std::min<size_t>(DynamicPageCount(), CountLinkItems(GuidListKind::DriverFormsets).value());
    std::vector<std::u16string> titles, helps;
    for (size_t row = 0; row < rows; ++row) {
      ControlRecord link{.Hii = drivers.front().Hii()};
      Must(FixDynamicControlPrompt(link, GuidListKind::DriverFormsets, row));
      titles.emplace_back(StringView{GetHiiStringSafe(link.Hii, link.Prompt)});
      helps.emplace_back(StringView{GetHiiStringSafe(link.Hii, link.Help)});
    }
    EXPECT_THAT(titles, ElementsAreArray(expected));
    for (size_t row = 0; row < helps.size(); ++row) EXPECT_EQ(helps[row], titles[row] + u" help");
  }
}

// Form 2 is the one whose edits are given up.
TEST_F(FormSets, GivingUpAPagesEditsReachesOnlyThePagesBelowIt) {
  const Ifr backUp = FarRef({0, 1, FormsetA});
  const std::pair<Ifr, std::vector<PageNumber>> shapes[] = {
      {{Form(1, Ref(2)), Form(2, Ref(1))}, {2}},
      {{Form(1, Ref(2)), Form(2, backUp)}, {2}},
      {{Form(1, Ref(2)), Form(2, Ref(3)), Form(3, {})}, {2, 3}},
      {{Form(1, Ref(2)), Form(2, Ref(3)), Form(3, Ref(2))}, {2, 3}},
      {{Form(1, Ref(2)), Form(2, Ref(3)), Form(3, Ref(1))}, {2, 3}},
      // Reached from above as well as from below.
      {{Form(1, {Ref(2), Ref(3)}), Form(2, Ref(3)), Form(3, {})}, {2}},
      {{Form(1, {Ref(3), Ref(2)}), Form(2, Ref(3)), Form(3, Ref(2))}, {2}},
      {{Form(1, Ref(2)), Form(2, {Ref(3), Ref(4)}), Form(3, Ref(4)), Form(4, Ref(1))}, {2, 3, 4}},
  };
  for (const auto& [forms, below] : shapes) {
    SCOPED_TRACE(testing::PrintToString(forms.Bytes));
    FakeFormsDriver driver{FormSet(FormsetA, forms)};
    Must(ParseAllFormsets());
    std::vector<PageNumber> pages;
    for (const PageNumber page : Must(CollectPages(2))) pages.push_back(page);
    std::ranges::sort(pages);
    EXPECT_EQ(pages, below);
  }
  // A top page reaches all that it links to.
  FakeFormsDriver driver{FormSet(FormsetA, {Form(1, Ref(2)), Form(2, Ref(1))})};
  Must(ParseAllFormsets());
  EXPECT_EQ(Column(Must(CollectPages(1)), std::identity{}), (std::vector<PageNumber>{1, 2}));
}

// Another driver's first page is reached from the list of drivers' forms, whichever page links to it as well.
TEST_F(FormSets, AnotherDriversFormsAreNeverBelowAPageThatLinksToThem) {
  FakeFormsDriver linked{FormSet(FormsetA, Form(1, {}))};
  FakeFormsDriver linking{FormSet(FormsetB, Form(1, FarRef({0, 1, FormsetA})))};
  Must(ParseAllFormsets());
  const auto firstPageOf = [](const FakeFormsDriver& driver) {
    return FindIf(gPageList, [&](const PageRecord& page) { return page.Hii == driver.Hii(); })->Number;
  };
  const PageNumber held = firstPageOf(linking);
  EXPECT_EQ(Column(Must(CollectPages(held)), std::identity{}), (std::vector<PageNumber>{held}));
}

// Random links among six forms, also back up and to forms that others link to as well.
TEST_F(FormSets, NoPageAboveAHeldOneIsBelowIt) {
  std::mt19937 random{32};
  for (int round = 0; round < 200; ++round) {
    Ifr forms;
    std::array<std::set<PageNumber>, 7> linkers;  // By form, which is its page.
    for (uint16_t form = 1; form <= 6; ++form) {
      Ifr links;
      for (int link = std::uniform_int_distribution{0, 3}(random); link > 0; --link) {
        const auto to = static_cast<uint16_t>(std::uniform_int_distribution{1, 6}(random));
        links += random() % 2 == 0 ? Ref(to) : FarRef({0, to, FormsetA});
        if (to != form) linkers[to].insert(form);
      }
      forms += Form(form, links);
    }
    FakeFormsDriver driver{FormSet(FormsetA, forms)};
    Must(ParseAllFormsets());
    for (PageNumber held = 1; held <= 6; ++held) {
      SCOPED_TRACE(testing::Message() << round << " " << held << " " << testing::PrintToString(forms.Bytes));
      const auto below = Must(CollectPages(held));
      ASSERT_FALSE(below.empty());
      EXPECT_EQ(below[0], held);
      // The way up from the page, which Esc takes.
      std::set<PageNumber> path;
      for (PageNumber above = gPageList[held].Parent; above != MainPage; above = gPageList[above].Parent) {
        ASSERT_TRUE(path.insert(above).second && above != held);
        EXPECT_EQ(std::ranges::count(below, above), 0) << above;
      }
      // A form that only this one links to, and that neither stands at the top nor on the way up, can be reached
      // only through it.
      for (PageNumber only = 2; only <= 6; ++only) {
        if (linkers[only] != std::set{held} || path.contains(only) || gPageList[only].Parent == MainPage) continue;
        EXPECT_EQ(std::ranges::count(below, only), 1) << only;
      }
    }
  }
}

// The check sits on question 1 of form 1 and forbids question 2 to be 1; question 3 stands beside it.
TEST_F(FormSets, AChecksRuleIsTheSameForEveryKindWhereverItsQuestionsAre) {
  enum class Edit { None, Read, Owner, Beside };
  struct Case {
    bool ReadOnOtherPage;
    Bytes Stored;
    Edit Edited;
    bool Holds;
  };
  const Case cases[] = {
      {false, {0, 0, 0}, Edit::Read, true},    {true, {0, 0, 0}, Edit::Read, true},
      {false, {0, 1, 0}, Edit::Owner, true},   {true, {0, 1, 0}, Edit::Owner, true},
      {false, {0, 1, 0}, Edit::None, false},   {true, {0, 1, 0}, Edit::None, false},
      {false, {0, 1, 0}, Edit::Beside, false}, {true, {0, 1, 0}, Edit::Beside, false},
  };
  for (const auto kind : {ifr::Op::InconsistentIf, ifr::Op::NoSubmitIf}) {
    for (const auto& [readOnOtherPage, stored, edited, holds] : cases) {
      SCOPED_TRACE(testing::Message() << std::to_underlying(kind) << " " << readOnOtherPage << " "
                                      << std::to_underlying(edited));
      const Ifr forbidden = EqIdVal(2, 1);
      const Ifr check =
          kind == ifr::Op::InconsistentIf ? InconsistentIf(First, forbidden) : NoSubmitIf(First, forbidden);
      const Ifr read = Checkbox({.Id = 2, .Offset = 1});
      const Ifr owner = Checkbox({.Id = 1}).With(check);
      const Ifr beside = Checkbox({.Id = 3, .Offset = 2});
      const Ifr forms = readOnOtherPage ? Ifr{Form(1, {owner, beside, Ref(2)}), Form(2, {read, Ref(1)})}
                                        : Ifr{Form(1, {owner, read, beside, Ref(2)}), Form(2, Ref(1))};
      FakeFormsDriver driver{FormSet(FormsetA, {VarStore(1, StoreVendor, "Data", 3), forms}), {u"Forbidden"}};
      driver.Stores["Data"] = stored;
      Must(LoadSetupBrowserData());
      if (edited != Edit::None) {
        const QuestionId id = edited == Edit::Read ? 2 : edited == Edit::Owner ? 1 : 3;
        Must(SetQuestionNumber(QuestionOf(id), 1));
      }
      const ControlRecord* found = kind == ifr::Op::InconsistentIf ? FindInconsistency(1) : FindNoSubmit(driver.Hii());
      EXPECT_EQ(found != nullptr, holds);
      // A save looks at every page, whichever is on show.
      if (kind == ifr::Op::InconsistentIf) EXPECT_EQ(FindInconsistency() != nullptr, holds);
    }
  }
}

TEST_F(FormSets, ALinkToThePageOnShowIsNoMissingOne) {
  const Guid missing = "EEEEEEEE-1111-4222-8333-444455556666"_guid;
  const std::pair<Ifr, bool> links[] = {
      {FarRef({0, 1, FormsetA}), false},
      {FarRef({0, 0, FormsetA}), false},
      {FarRef({0, 1, FormsetA}).CutTo(offsetof(ifr::Ref, DevicePath)), false},
      {FarRef({0, 2, FormsetA}), false},
      {FarRef({0, 1, missing}), true},
      {FarRef({0, 1, missing}).CutTo(offsetof(ifr::Ref, DevicePath)), true},
  };
  for (const auto& [link, unresolved] : links) {
    SCOPED_TRACE(testing::PrintToString(link.Bytes));
    FakeFormsDriver driver{FormSet(FormsetA, {Form(1, link), Form(2, Text(0))})};
    Must(ParseAllFormsets());
    EXPECT_EQ(IsUnresolvedLink(gPageList[1].Controls[0]), unresolved);
  }
}

}  // namespace
}  // namespace tavrel
