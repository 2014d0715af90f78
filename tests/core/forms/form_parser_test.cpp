/*
 * Checks how published form packages turn into pages and controls: the records made of statements,
 * their conditions and defaults, the resolution of links to page numbers, and the choice of form
 * sets to load. The tests publish packages, parse them, and compare columns of gPageList or of one
 * page's controls. Entry 0 of that list exists without any form, so the first form becomes page 1
 * and the others follow in order. A 0 as parent or destination means that there is none. Parsing
 * starts the list anew, so one test can parse repeatedly.
 */
#include "base/scope.h"
#include "core/forms/links.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;
using FormParser = FormsTest;

constexpr Guid DriverHealth = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;

TEST_F(FormParser, MakesARecordOfEachStatementAndCheck) {
  const auto& controls = ParseOneForm({
      Subtitle(20).With(Text(21, 22)),
      Numeric({.Id = 5, .Offset = 6, .Flags = Callback | ResetRequired, .Prompt = 23, .Help = 24})
          .With({InconsistentIf(25, True()), Op(ifr::Op::VarStoreDevice, StringId{26}),
                 Op(ifr::Op::Refresh, uint8_t{60}), NoSubmitIf(27, False())}),
      Op(ifr::Op::Rule, uint8_t{9}).With(True()),
      ResetButton(3),
      Op(ifr::Op::Locked),
      Op(ifr::Op::ModalTag),
      Time({.Id = 6}, ifr::ClockStorage::Clock),
      SuppressIf({EqIdVal(5, 11), Action({.Id = 7})}),
  });

  using Type = ControlType;
  // Statements nested in a subtitle and checks nested in a question get records of their own,
  // right behind the one that holds them. The device path and the refresh go into the question's
  // record instead. Locked and the modal tag make no record, and the conditional scope adds just
  // the action inside it.
  EXPECT_THAT(Column(controls, &ControlRecord::Type),
              ElementsAre(Type::Subtitle, Type::Text, Type::Numeric, Type::InconsistencyCheck, Type::NoSubmitCheck,
                          Type::Rule, Type::ResetButton, Type::Time, Type::Action));
  // Id is shared by several kinds of record: it carries the number of the rule and the default
  // store of the reset button as well.
  EXPECT_THAT(Column(controls, &ControlRecord::Id), ElementsAre(0, 0, 5, 0, 0, 9, 3, 6, 7));
  EXPECT_THAT(Column(controls, &ControlRecord::Prompt), ElementsAre(20, 21, 23, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(Column(controls, &ControlRecord::DevicePath), ElementsAre(0, 0, 26, 0, 0, 0, 0, 0, 0));
  // The requested 60 is expected as 255. The time question gets 5 without asking for a refresh,
  // and the action gets 1, standing in a condition that depends on another question.
  EXPECT_THAT(Column(controls, &ControlRecord::RefreshInterval), ElementsAre(0, 0, 255, 0, 0, 0, 0, 5, 1));
  EXPECT_THAT(Column(controls, [](const ControlRecord& control) { return control.Flags.Raw(); }),
              ElementsAre(0x01, 0x01, 0x29, 0x01, 0x01, 0x01, 0x01, 0x11, 0x11));
  // A check's Condition leads to the check itself, which is where its message and expression are
  // found.
  EXPECT_TRUE(controls[4].Condition.Is(ifr::Op::NoSubmitIf));
  EXPECT_FALSE(controls[4].Question);
  EXPECT_TRUE(IsModalPage(1));
}

TEST_F(FormParser, AControlPointsAtTheOutermostConditionAroundIt) {
  // Evaluation goes inward from the recorded condition, so recording an inner one would lose those
  // around it. Text 1 therefore points at the gray-out, not at the suppress-if directly around it.
  // For form 2 the disable-if around the form comes before the gray-out inside, and the
  // suppress-if that closes earlier does not count. Form 3 stands after all of them and has none.
  Publish(FormSet(FormsetA,
                  {Form(1, {GrayOutIf({True(), SuppressIf({True(), Text(1)}), Text(2)}), Text(3)}),
                   DisableIf({True(), SuppressIf(True()), Form(2, GrayOutIf({True(), Text(4)}))}), Form(3, Text(5))}));
  Must(ParseAllFormsets());

  const auto condition = [](const ControlRecord& control) { return control.Condition.Code(); };
  EXPECT_THAT(Column(gPageList[1].Controls, condition),
              ElementsAre(ifr::Op::GrayOutIf, ifr::Op::GrayOutIf, ifr::Op::None));
  EXPECT_THAT(Column(gPageList[2].Controls, condition), ElementsAre(ifr::Op::DisableIf));
  EXPECT_THAT(Column(gPageList[3].Controls, condition), ElementsAre(ifr::Op::None));
}

TEST_F(FormParser, CollectsDefaults) {
  const Ifr sum{Number(1, 1), Number(2, 1), Op(ifr::Op::Add)};
  // The buffer holds two entries of 16 bits for a list of three, so the third has to be filled
  // with zeros.
  const Ifr entries = Op(ifr::Op::Default, uint16_t{0}, ifr::ValueType::Buffer, uint16_t{2}, uint16_t{1});
  const Ifr noon = Op(ifr::Op::Default, uint16_t{0}, ifr::ValueType::Time, ifr::TimeValue{12, 0, 1});
  // Every row becomes one question with its expected bytes. Option flag 0x10 marks the standard
  // default and 0x20 the manufacturing one, so 0x108 gives {8, 1} and 7 gives {7, 0}. Default
  // stores 0 and 0x20 fill the same two places, while store 1 just joins the list. An option value
  // is cut to the width of its question. A constant expression is resolved at once; a computed one
  // leaves no bytes and sets a flag.
  const struct {
    const char* Name;
    Ifr Question;
    Bytes Standard, Manufacturing;
    std::vector<uint16_t> Stores;
    bool ByExpression = false;
  } cases[] = {
      {"unflagged checkbox", Checkbox({}), {}, {}},
      {"flagged checkbox", Checkbox({}, 0x01), {1}, {0}},
      {"options", OneOf({}, {Option(1, 7, 2, 0x20), Option(2, 0x108, 2, 0x10)}, 2), {8, 1}, {7, 0}},
      {"option wider than its question", OneOf({}, Option(1, 7, 8, 0x10)), {7}, {0}},
      {"three stores",
       Numeric({}, 2).With({Default(0, 5), Default(1, 6), Default(0x20, 7)}),
       {5, 0},
       {7, 0},
       {0, 1, 0x20}},
      {"constant expression", Numeric({}).With(DefaultExpression(0, Number(9, 4))), {9}, {0}, {0}},
      {"computed", Numeric({}).With(DefaultExpression(0, sum)), {}, {}, {0}, true},
      {"short buffer", OrderedList({}, 3, {Option(1, 1, 2), entries}), {2, 0, 1, 0, 0, 0}, Bytes(6), {0}},
      {"time", Time({}).With(noon), {12, 0, 1}, {0, 0, 0}, {0}},
      {"subtitle", Subtitle(1).With(Checkbox({}, 0x01).With(Default(0, 1))), {}, {}},
  };
  Ifr questions;
  for (const auto& row : cases) questions += row.Question;
  const auto& controls = ParseOneForm(questions);

  // Rows and controls are matched by position. The subtitle row has to stay last, because the
  // checkbox inside it makes a further record that would shift the rows behind it.
  for (size_t index = 0; const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    const PageControl& control = controls[index++];
    EXPECT_EQ(control.DefaultWidth, row.Standard.size());
    EXPECT_EQ(ToBytes(control.StandardDefault), row.Standard);
    EXPECT_EQ(ToBytes(control.ManufacturingDefault), row.Manufacturing);
    EXPECT_EQ(Column(control.StoreDefaults, &DefaultStoreValue::DefaultId), row.Stores);
    EXPECT_EQ(control.Flags.Has(ControlFlag::DefaultByExpression), row.ByExpression);
  }
}

TEST_F(FormParser, ParentsFollowTheLinksButNeverInACircle) {
  Publish(FormSet(FormsetA, {
                                Form(10, {Ref(30), Ref(99), Ref(10)}),
                                Form(20, {Ref(30), Ref(10), Ref(40)}),  // Its link back to 30 closes a circle.
                                Form(30, Ref(20)),
                                Form(40, Ref(40)),
                                Form(50, {}),
                            }));
  Must(ParseAllFormsets());

  // Forms 10 to 50 are pages 1 to 5. Form 30 is reached from 10 first and gets parent 1, form 20
  // gets 3, and form 40 gets 2. Links of a form to itself do not count, nor does the link from 20
  // back to 10. Nothing links to form 50, which falls back to the first page of its form set.
  EXPECT_THAT(Column(gPageList, &PageHeader::Parent), ElementsAre(0, 0, 3, 1, 2, 1));
  // Form 99 does not exist, so its link leads nowhere.
  EXPECT_THAT(Column(gPageList[1].Controls, &ControlRecord::Destination), ElementsAre(3, 0, 1));
}

TEST_F(FormParser, AFormMapTakesTheTitleOfItsStandardMethod) {
  const Ifr mapped = Numeric({}).With(Op(ifr::Op::Read).With(Number(1)));
  Publish(FormSet(FormsetA, {Classification(4, 2), Form(1, {}),
                             FormMap(2, {{7, FormsetB}, {8, ifr::StandardFormMethod}}, {mapped, Numeric({})}),
                             FormMap(3, {{9, FormsetB}}, mapped)}));
  Must(ParseAllFormsets());

  const auto hasExpressions = [](const ControlRecord& control) {
    return control.Flags.Has(ControlFlag::ValueExpressions);
  };
  // The title of the standard method is taken even though it is listed second. Form 3 has no such
  // method and shows the title of the one it has.
  EXPECT_THAT(Column(gPageList, &PageHeader::Title), ElementsAre(0, 0, 8, 9));
  EXPECT_THAT(Column(gPageList[2].Controls, hasExpressions), ElementsAre(true, false));
  // The question is the same as on page 2, but without the standard method its read expression is
  // not used.
  EXPECT_THAT(Column(gPageList[3].Controls, hasExpressions), ElementsAre(false));
  EXPECT_EQ(*GetPageId(gPageList[3]), (PageIdRecord{FormsetA, 4, 2}));
}

TEST_F(FormParser, ADriversTopPageIsListedInSetupAndATabUnderSendForm) {
  const HiiHandle handles[] = {Publish(FormSet(FormsetA, {Form(1, {}, 5), Form(2, {}, 6)}, 7)).Hii(),
                               Publish(FormSet(DriverHealth, Form(1, {}))).Hii()};
  Publish(FormSet(FormsetB, Form(1, {})));
  const auto parseFlags = [](std::optional<FormSelection> selection) {
    // The selection is restored on return, but the parsed pages stay, so the checks that follow a
    // call still see its result.
    const ScopedValue selected{gSendFormSelection, selection};
    Must(ParseAllFormsets());
    return Column(gPageList, [](const PageHeader& page) { return page.Flags.Raw(); });
  };

  EXPECT_THAT(parseFlags({}), ElementsAre(0, 0x21, 0, 0x01, 0x21));
  // The top page shows the title of the form set, 7, in place of its own 5, while the second form
  // keeps 6.
  EXPECT_THAT(Column(gPageList, &PageHeader::Title), ElementsAre(0, 7, 6, 0, 0));
  // Page 2 is missing here because just the first form of each form set is listed.
  EXPECT_THAT(Column(gPageList[MainPage].Controls, &ControlRecord::Destination), ElementsAre(1, 3, 4));
  // The second form set of the published drivers that lies outside the handles is left out, which
  // makes the list one page shorter.
  EXPECT_THAT(parseFlags(FormSelection{handles, nullptr}), ElementsAre(0, 0, 0, 0x01));
  EXPECT_THAT(parseFlags(FormSelection{handles, &DriverHealth}), ElementsAre(0, 0x01, 0x00, 0x00));
}

TEST_F(FormParser, LinksReachOtherFormsets) {
  const FakeFormsDriver& other = Publish(FormSet(FormsetB, {Form(1, Numeric({.Id = 8})), Form(2, Numeric({.Id = 9}))}));
  const std::u16string path{Must(GetDriverPathText(other.Hii())).View()};
  constexpr StringId Path = FakeFormsDriver::FirstString;
  // Such a link is cut down to a plain question and names its target in a nested default instead.
  const auto byDefault = [](const ifr::RefValue& target) {
    return Ref(0).CutTo(sizeof(ifr::Question)).With(Op(ifr::Op::Default, uint16_t{0}, ifr::ValueType::Ref, target));
  };
  // The first two links are cut to the shorter layouts, without a device path and without a form
  // set. Path is the other driver's path, and Path + 1 is a path that no published driver has.
  Publish(OneForm({
              FarRef({9, 2, FormsetB}).CutTo(offsetof(ifr::Ref, DevicePath)),
              FarRef({4, 1}).CutTo(offsetof(ifr::Ref, FormSetId)),
              FarRef({8, 1, {}, Path}),
              FarRef({8, 1, {}, Path + 1}),
              byDefault({9, 2, FormsetB}),
              byDefault({8, 0, {}, Path}),
              byDefault({9, 77, FormsetB}),
          }),
          {path, u"PciRoot(0x9)"});
  Must(ParseAllFormsets());

  // The other form set has pages 1 and 2, and this one is page 3. Without a form set, or with a
  // path that matches no driver, a link stays in its own form set. Form 0 stands for the first
  // form, giving page 1. Form 77 does not exist, so the last link stays on its own page and drops
  // its question.
  EXPECT_THAT(Column(gPageList[3].Controls, &ControlRecord::Destination), ElementsAre(2, 3, 1, 3, 2, 1, 3));
  EXPECT_THAT(Column(gPageList[3].Controls, &ControlRecord::TargetQuestion), ElementsAre(9, 4, 8, 8, 9, 8, 0));
  EXPECT_EQ(gPageList[2].Parent, 3);
}

// A front page shown through SendForm links to the form sets of other package lists, by GUID and by a device path
// that names no driver here. What those link to is loaded as well; what nothing links to is not.
TEST_F(FormParser, UnderSendFormALinkBringsTheFormsetThatItNames) {
  constexpr Guid Devices = "CCCCCCCC-1111-4222-8333-444455556666"_guid;
  constexpr Guid Unlinked = "DDDDDDDD-1111-4222-8333-444455556666"_guid;
  constexpr Guid Missing = "EEEEEEEE-1111-4222-8333-444455556666"_guid;
  // This link makes the search go on from a form set that was itself brought in by a link.
  Publish(FormSet(FormsetB, {Form(1, FarRef({0, 0, Devices})), Form(2, {})}));
  Publish(FormSet(Devices, Form(1, {})));
  Publish(FormSet(Unlinked, Form(1, {})));
  const HiiHandle front[] = {Publish(FormSet(FormsetA, Form(1, {FarRef({0, 0, FormsetB, FakeFormsDriver::FirstString}),
                                                                FarRef({0, 0, Missing})})),
                                     {u"VenHw(12345678-0000-0000-0000-000000000000)"})
                                 .Hii()};
  const ScopedValue selected{gSendFormSelection, FormSelection{front, &FormsetA}};
  Must(ParseAllFormsets());

  // These are entry 0, the front page, two forms of FormsetB and the one of Devices. The pages are
  // indexed below, so the test must stop here if the count is wrong.
  ASSERT_EQ(gPageList.size(), 5u);
  const auto& links = gPageList[1].Controls;
  // The path of the first link matches no driver, but its GUID is still found. The second link
  // stays on its own page and is marked as unresolved.
  EXPECT_THAT(Column(links, &ControlRecord::Destination), ElementsAre(2, 1));
  EXPECT_THAT(Column(links, [](const ControlRecord& link) { return IsUnresolvedLink(link); }),
              ElementsAre(false, true));
  EXPECT_EQ(gPageList[2].Parent, 1);
  EXPECT_TRUE(gPageList[2].Flags.Has(PageFlag::Hidden));
  EXPECT_EQ(gPageList[2].Controls[0].Destination, 4);
}

TEST_F(FormParser, FormsetsThatLinkToEachOtherStillHaveAWayUp) {
  Publish(FormSet(FormsetA, Form(1, FarRef({0, 1, FormsetB}))));
  Publish(FormSet(FormsetB, Form(1, FarRef({0, 1, FormsetA}))));
  Must(ParseAllFormsets());

  // If both links set a parent, the two pages would lead up to each other forever. The first page
  // stays without one.
  EXPECT_THAT(Column(gPageList, &PageHeader::Parent), ElementsAre(0, 0, 1));
}

TEST_F(FormParser, AMalformedPackageIsPassedOver) {
  Ifr endless = OneForm(Text(1));
  // The second byte of a statement's header holds its length. With 0 there, a walk that adds up
  // lengths would never get past the statement behind the form set.
  endless.Bytes[sizeof(ifr::FormSet) + 1] = 0;
  Publish(endless);
  // This form stands outside any form set.
  Publish(Form(1, Text(1)));
  // A form map without a single method spoils the whole package, including the good form before
  // it.
  Publish(FormSet(FormsetA, {Form(1, Text(1)), FormMap(2, {}, {})}));
  const HiiHandle sound = Publish(FormSet(FormsetB, Form(1, Text(1)))).Hii();
  Must(ParseAllFormsets());

  EXPECT_THAT(Column(gPageList, &PageHeader::Hii), ElementsAre(nullptr, sound));
}

TEST_F(FormParser, LackOfMemoryIsReportedAndLeavesNoHalfParsedForms) {
  // The question brings a default, a refresh event and a link beside it, so that allocations for
  // different kinds of data get their turn to fail.
  Publish(OneForm({Numeric({.Store = 0}).With({Default(0, 1), Op(ifr::Op::RefreshId, FormsetB)}), Ref(1)}));
  ForEachFailingAllocation([] {
    const Status status = ParseAllFormsets();
    if (IsError(status)) {
      EXPECT_EQ(status, Status::OutOfResources);
      // A failed parse must leave both lists with just their fixed entries, not with the pages and
      // variables gathered so far.
      EXPECT_EQ(gPageList.size(), 1);
      EXPECT_EQ(gVariableList.size(), FixedVariable::Count);
    } else {
      EXPECT_EQ(gPageList[1].Controls.size(), 2);
    }
  });
}

}  // namespace
}  // namespace tavrel
