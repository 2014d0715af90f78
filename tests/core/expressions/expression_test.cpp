/*
 * Evaluates form expressions given as tables of a name, an expression and the expected outcome.
 * Expect puts each expression into a condition and evaluates it for question 1 of the forms that
 * Load publishes, so Load has to run first. Operands are pushed before their operator, and an
 * expression has to leave exactly one value. Most tables use the strict EvaluateExpression; one
 * passes EvaluateValueExpression, which also reads and writes storage and accepts numbers as
 * conditions. The last test reaches such expressions through a question's read and write scopes.
 */
#include "core/expressions/expression.h"

#include "core/expressions/conditions.h"
#include "core/forms/links.h"
#include "core/hii/strings.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using Code = ifr::Op;
using Type = ifr::ValueType;
using testing::ElementsAre;

// A value as the tables spell it. Any failure is the same to a form.
using Outcome = std::optional<std::tuple<Type, uint64_t, std::u16string>>;
const Outcome Failure;
// An undefined value is a result in its own right, unlike Failure, where the evaluation returns
// nothing at all.
const Outcome Undefined{{Type::Other, 0, u""}};
const Outcome Yes{{Type::Boolean, 1, u""}};
const Outcome No{{Type::Boolean, 0, u""}};
// The type is compared too. Most operators widen their result to 64 bits, which is why that is the
// default.
Outcome Uint(uint64_t number, Type type = Type::Uint64) { return {{type, number, u""}}; }
Outcome Words(const char16_t* text) { return {{Type::String, 0, text}}; }

struct Case {
  const char* Name;
  Ifr Expression;
  Outcome Expected;
};

// The order matters: S derives a string id from the position in this list. A text used through S
// has to be listed here, or the id would point behind the last one.
const std::vector<std::u16string> Strings{u"abcb", u"b",     u"B",        u"a*b", u"x0x1fz", u"31",
                                          u"true", u"false", u"a, ,b, c", u", ",  u"aabb",   u"Mixed"};

Ifr S(const char16_t* text) {
  const auto position = std::ranges::find(Strings, text) - Strings.begin();
  return Op(Code::StringRef1, static_cast<StringId>(FakeFormsDriver::FirstString + position));
}
Ifr N(uint64_t value) { return Number(value); }
Ifr Formatted(Code code, uint8_t format) { return Op(code, format); }
Ifr Rule(uint8_t id, const Ifr& expression) { return Op(Code::Rule, id).With(expression); }
Ifr RuleRef(uint8_t id) { return Op(Code::RuleRef, id); }
Ifr QuestionRef(uint16_t id) { return Op(Code::QuestionRef1, id); }

// The fixture holds the forms and the loop that the tables share.
class Expressions : public FormsTest {
 protected:
  // Each is evaluated for question 1.
  static void Expect(std::initializer_list<Case> cases, decltype(&EvaluateExpression) evaluate = EvaluateExpression) {
    for (const Case& row : cases) {
      // The expression has to end at the first statement, here the text. If evaluation ran on to
      // the True behind it, there would be a second value and the case would fail.
      const Ifr condition = SuppressIf({row.Expression, Text(0), True()});
      const auto value = evaluate(QuestionOf(1), condition.First());
      // Type, number and text are compared together, so a right number of the wrong type is still
      // an error.
      EXPECT_EQ(value ? Outcome({value->Type, value->Number, value->Text.CString()}) : Failure, row.Expected)
          << row.Name;
    }
  }
  // Questions 1 and 2 are the bytes 0 and 1, both 5. Question 3 takes four bytes from offset 2,
  // which read 7, 0, 1, 0 and make 0x10007, a number that differs from its low 16 bits. Extra
  // statements go onto page 1 with questions 1 and 2.
  FakeFormsDriver& Load(const Ifr& more = {}) {
    return LoadForms({5, 5, 7, 0, 1, 0},
                     {Form(1, {Numeric({.Id = 1}), Numeric({.Id = 2, .Offset = 1}), more}),
                      Form(2, Numeric({.Id = 3, .Offset = 2}, 4))},
                     Strings);
  }
};

TEST_F(Expressions, ConstantsAndArithmetic) {
  Load();
  // This is the lowest bit that does not fit into 32, used to show which operands are cut. 10
  // divided by Bit32 + 3 is expected to be 3, so just the low half of the divisor counts, and
  // dividing by Bit32 itself fails like dividing by 0.
  constexpr uint64_t Bit32 = uint64_t{1} << 32;
  // Sums and products are taken in 64 bits whatever the operand widths: 200 + 100 from two bytes
  // is 300, 3 - 5 wraps to UINT64_MAX - 1, and Bit32 * (Bit32 + 3) keeps 3 * Bit32. Shifts by 64
  // or more have to give 0, although C++ leaves them undefined for a 64-bit operand. Operators in
  // a nested scope still reach the operands outside it, so 2 with {3, Add} is 5.
  Expect({
      {"uint8", Number(0xFE, 1), Uint(0xFE, Type::Uint8)},
      {"uint16", Number(0xFEDC, 2), Uint(0xFEDC, Type::Uint16)},
      {"uint32", Number(0xFEDCBA98, 4), Uint(0xFEDCBA98, Type::Uint32)},
      {"uint64", N(Bit32), Uint(Bit32)},
      {"zero", Op(Code::Zero), Uint(0, Type::Uint8)},
      {"one", Op(Code::One), Uint(1, Type::Uint8)},
      {"ones", Op(Code::Ones), Uint(UINT64_MAX)},
      {"version", Op(Code::Version), Uint(0x231, Type::Uint16)},
      {"undefined", Op(Code::Undefined), Undefined},
      {"add", {Number(200, 1), Number(100, 1), Op(Code::Add)}, Uint(300)},
      {"subtract", {N(3), N(5), Op(Code::Subtract)}, Uint(UINT64_MAX - 1)},
      {"multiply", {N(Bit32), N(Bit32 + 3), Op(Code::Multiply)}, Uint(3 * Bit32)},
      {"divide", {N(10), N(Bit32 + 3), Op(Code::Divide)}, Uint(3)},
      {"modulo", {N(7), N(3), Op(Code::Modulo)}, Uint(1)},
      {"divide by 0", {N(7), N(Bit32), Op(Code::Divide)}, Failure},
      {"modulo 0", {N(7), N(0), Op(Code::Modulo)}, Failure},
      {"bitwise and", {N(6), N(3), Op(Code::BitwiseAnd)}, Uint(2)},
      {"bitwise or", {N(6), True(), Op(Code::BitwiseOr)}, Uint(7)},
      {"bitwise not", {Number(1, 1), Op(Code::BitwiseNot)}, Uint(UINT64_MAX - 1)},
      {"shift left", {N(7), N(2), Op(Code::ShiftLeft)}, Uint(28)},
      {"shift right", {Op(Code::Ones), N(63), Op(Code::ShiftRight)}, Uint(1)},
      {"shift left by 64", {N(1), N(64), Op(Code::ShiftLeft)}, Uint(0)},
      {"shift left by more", {N(7), N(66), Op(Code::ShiftLeft)}, Uint(0)},
      {"shift right by 64", {Op(Code::Ones), N(64), Op(Code::ShiftRight)}, Uint(0)},
      {"shift right by a huge count", {Op(Code::Ones), Op(Code::Ones), Op(Code::ShiftRight)}, Uint(0)},
      {"sum of a text", {N(1), S(u"31"), Op(Code::Add)}, Failure},
      {"dup", {N(4), Op(Code::Dup), Op(Code::Multiply)}, Uint(16)},
      {"in a scope of its own", N(2).With({N(3), Op(Code::Add)}), Uint(5)},
      {"no value", {}, Failure},
      {"too few operands", {N(1), Op(Code::Add)}, Failure},
      {"two values", {N(1), N(2)}, Failure},
  });
}

TEST_F(Expressions, LogicAndComparisons) {
  Load();
  // Not and Conditional insist on a boolean here, so even the number 1 makes them fail. In "equal
  // texts" ToLower changes just the topmost operand, B, which then equals b. Texts are ordered by
  // character code, which puts B before b. Comparing a text with a number fails even where the
  // digits agree, and so does comparing with an undefined value.
  Expect({
      {"and", {True(), True(), Op(Code::And)}, Yes},
      {"and false", {False(), True(), Op(Code::And)}, No},
      {"or", {True(), False(), Op(Code::Or)}, Yes},
      {"or false", {False(), False(), Op(Code::Or)}, No},
      {"not", {False(), Op(Code::Not)}, Yes},
      {"not of a number", {Op(Code::One), Op(Code::Not)}, Failure},
      {"conditional", {True(), N(1), N(2), Op(Code::Conditional)}, Uint(1)},
      {"conditional false", {False(), N(1), N(2), Op(Code::Conditional)}, Uint(2)},
      {"conditional on a number", {N(1), N(1), N(2), Op(Code::Conditional)}, Failure},
      {"equal texts", {S(u"b"), S(u"B"), Op(Code::ToLower), Op(Code::Equal)}, Yes},
      {"ordered texts", {S(u"B"), S(u"b"), Op(Code::LessThan)}, Yes},
      {"text and number", {S(u"31"), N(31), Op(Code::NotEqual)}, Failure},
      {"undefined", {N(0), Op(Code::Undefined), Op(Code::Equal)}, Failure},
  });

  // Against a smaller, an equal and a greater number, as far apart as can be.
  const std::tuple<Code, Outcome, Outcome, Outcome> comparisons[] = {
      {Code::Equal, No, Yes, No},         {Code::NotEqual, Yes, No, Yes}, {Code::GreaterThan, Yes, No, No},
      {Code::GreaterEqual, Yes, Yes, No}, {Code::LessThan, No, No, Yes},  {Code::LessEqual, No, Yes, Yes}};
  for (const auto& [code, toSmaller, toEqual, toGreater] : comparisons) {
    SCOPED_TRACE(static_cast<int>(code));
    // UINT64_MAX against 0 would come out the wrong way round in a signed comparison, where it is
    // -1. The equal pair is a 64-bit and an 8-bit 3, so the width must not matter.
    Expect({{"smaller", {Op(Code::Ones), N(0), Op(code)}, toSmaller},
            {"equal", {N(3), Number(3, 1), Op(code)}, toEqual},
            {"greater", {N(0), Op(Code::Ones), Op(code)}, toGreater}});
  }
}

// Positions count from 0, and a search that finds nothing gives UINT64_MAX. Token splits at the
// whole separator: "a, ,b, c" falls into "a", ",b" and "c". Span reads its set as pairs of first
// and last character, so "aabb" covers a and b. From position 2 of "abcb" the first character
// inside is the b at 3, and from 0 the first one outside is the c at 2. If none is found, the
// result is the length of the text.
TEST_F(Expressions, TextsWhichNeverEnterTheDatabase) {
  const HiiHandle hii = Load().Hii();
  // String ids have 16 bits, so 0x10002 has to fail instead of wrapping to 2, while the unused id
  // 999 gives an empty text. Match takes the pattern first and the text second. ToUint reads
  // hexadecimal digits after "0x" up to the first other character, which makes 0x1f or 31 of
  // "x0x1fz" and 0 of a text without the prefix. ToBoolean knows "true" and "false" in small
  // letters, so the "True" that ToString produces becomes undefined.
  Expect({
      {"string ref 1", S(u"Mixed"), Words(u"Mixed")},
      {"string ref 2", {N(FakeFormsDriver::FirstString), Op(Code::StringRef2)}, Words(u"abcb")},
      {"string ref 2, none", {N(999), Op(Code::StringRef2)}, Words(u"")},
      {"string ref 2, too large", {N(0x10002), Op(Code::StringRef2)}, Failure},
      {"to lower", {S(u"Mixed"), Op(Code::ToLower)}, Words(u"mixed")},
      {"to upper", {S(u"Mixed"), Op(Code::ToUpper)}, Words(u"MIXED")},
      {"to upper of a number", {N(1), Op(Code::ToUpper)}, Failure},
      {"match", {S(u"a*b"), S(u"abcb"), Op(Code::Match)}, Yes},
      {"no match", {S(u"abcb"), S(u"a*b"), Op(Code::Match)}, No},
      {"length", {S(u"abcb"), Op(Code::Length)}, Uint(4)},
      {"catenate", {S(u"abcb"), S(u"31"), Op(Code::Catenate)}, Words(u"abcb31")},
      {"dup", {S(u"31"), Op(Code::Dup), Op(Code::Catenate)}, Words(u"3131")},
      {"mid", {S(u"abcb"), N(1), N(2), Op(Code::Mid)}, Words(u"bc")},
      {"mid to the end", {S(u"abcb"), N(2), Op(Code::Ones), Op(Code::Mid)}, Words(u"cb")},
      {"mid beyond the end", {S(u"abcb"), N(5), N(1), Op(Code::Mid)}, Words(u"")},
      {"find", {S(u"abcb"), S(u"b"), N(2), Formatted(Code::Find, 0)}, Uint(3)},
      {"find minds the case", {S(u"abcb"), S(u"B"), N(0), Formatted(Code::Find, 0)}, Uint(UINT64_MAX)},
      {"find in any case", {S(u"abcb"), S(u"B"), N(0), Formatted(Code::Find, 1)}, Uint(1)},
      {"find beyond the end", {S(u"abcb"), S(u"b"), N(9), Formatted(Code::Find, 0)}, Uint(UINT64_MAX)},
      {"find, unknown format", {S(u"abcb"), S(u"b"), N(0), Formatted(Code::Find, 2)}, Failure},
      {"token", {S(u"a, ,b, c"), S(u", "), N(1), Op(Code::Token)}, Words(u",b")},
      {"last token", {S(u"a, ,b, c"), S(u", "), N(2), Op(Code::Token)}, Words(u"c")},
      {"no such token", {S(u"a, ,b, c"), S(u", "), Op(Code::Ones), Op(Code::Token)}, Words(u"")},
      {"span, inside", {S(u"abcb"), S(u"aabb"), N(2), Formatted(Code::Span, 0)}, Uint(3)},
      {"span, outside all", {S(u"abcb"), S(u"aabb"), N(0), Formatted(Code::Span, 1)}, Uint(2)},
      {"span, none", {S(u"31"), S(u"aabb"), N(0), Formatted(Code::Span, 0)}, Uint(2)},
      {"span beyond the end", {S(u"31"), S(u"aabb"), N(3), Formatted(Code::Span, 0)}, Failure},
      {"to uint", {S(u"x0x1fz"), Op(Code::ToUint)}, Uint(31)},
      {"to uint without 0x", {S(u"31"), Op(Code::ToUint)}, Uint(0)},
      {"to uint of a boolean", {True(), Op(Code::ToUint)}, Uint(1)},
      {"to uint of undefined", {Op(Code::Undefined), Op(Code::ToUint)}, Failure},
      {"to string", {N(255), Formatted(Code::ToString, 0)}, Words(u"255")},
      {"to string, signed", {Op(Code::Ones), Formatted(Code::ToString, 1)}, Words(u"-1")},
      {"to string, hex", {N(255), Formatted(Code::ToString, 2)}, Words(u"ff")},
      {"to string, capitals", {N(255), Formatted(Code::ToString, 3)}, Words(u"FF")},
      {"to string, unknown format", {N(255), Formatted(Code::ToString, 4)}, Failure},
      {"to string of a boolean", {False(), Formatted(Code::ToString, 0)}, Words(u"False")},
      {"to boolean", {N(0x100), Op(Code::ToBoolean)}, Yes},
      {"to boolean of true", {S(u"true"), Op(Code::ToBoolean)}, Yes},
      {"to boolean of false", {S(u"false"), Op(Code::ToBoolean)}, No},
      {"to boolean of True", {True(), Formatted(Code::ToString, 0), Op(Code::ToBoolean)}, Undefined},
  });
  // The new string gets the id right behind the listed texts. Had a case above added its result as
  // a string, the id would be higher.
  EXPECT_EQ(Must(AddStringToHii(hii, u"next")), FakeFormsDriver::FirstString + Strings.size());
}

TEST_F(Expressions, QuestionsAndRules) {
  // This form set has a question 2 as well, with the value 42 where the first one has 5, so a
  // result tells which of the two was asked.
  FakeFormsDriver& other = Publish(FormSet(FormsetB, {VarStore(1, FormsetB, "Other", 1), Form(1, Numeric({.Id = 2}))}));
  other.Stores["Other"] = {42};
  // Listed first, so that it has page 1.
  const HiiHandle handles[] = {Load({Rule(1, {QuestionRef(2), N(1), Op(Code::Add)}),
                                     Rule(2, {RuleRef(1), RuleRef(1), Op(Code::Multiply)}), Rule(3, RuleRef(3))})
                                   .Hii(),
                               other.Hii()};
  const ScopedValue selection{gSendFormSelection, FormSelection{handles}};
  Must(LoadSetupBrowserData());
  // QuestionRef3 names a device by the string id of its path, so the path must exist as a string
  // in the package list that holds the expression.
  const StringId otherPath = Must(AddStringToHii(handles[0], Must(GetDriverPathText(other.Hii()))));
  // The list is built from raw bytes so that it can have any length, zero included. Cut to 8
  // bytes, it keeps the header, the id, the count of 2 and the first value, with 2 bytes each. The
  // count then promises more than there is, which has to fail.
  const auto inList = [](uint16_t id, const std::vector<uint16_t>& list) {
    return RawOp(Code::EqIdList, {BytesOf(id), BytesOf(static_cast<uint16_t>(list.size())), BytesOfAll(list)});
  };

  // Question 3 holds 0x10007: EqIdVal compares all of it with 7 and says no, while the list
  // compares the low 16 bits and says yes. An unknown question reads as 0, and an unknown device
  // falls back to the form set at hand, but an unknown form set fails. Rule 1 is 5 + 1 and rule 2
  // is 6 * 6, so 100 minus rule 2 is 64, with the 100 untouched on the stack meanwhile. Rule 3
  // refers to itself and must end in a failure, not in endless recursion.
  Expect({
      {"id equals value", EqIdVal(2, 5), Yes},
      {"all of the question counts", EqIdVal(3, 7), No},
      {"id equals id", Op(Code::EqIdId, uint16_t{1}, uint16_t{2}), Yes},
      {"id differs from id", Op(Code::EqIdId, uint16_t{1}, uint16_t{3}), No},
      {"low 16 bits in a list", inList(3, {1, 7}), Yes},
      {"not in a list", inList(2, {1, 7}), No},
      {"an empty list", inList(2, {}), No},
      {"a list cut short", inList(2, {1, 5}).CutTo(8), Failure},
      {"ref 1, on another page", QuestionRef(3), Uint(0x10007)},
      {"ref 1, no such question", QuestionRef(99), Uint(0)},
      {"ref 2", {N(2), Op(Code::QuestionRef2)}, Uint(5)},
      {"ref 2, too large", {N(0x10002), Op(Code::QuestionRef2)}, Failure},
      {"ref 3, here", {N(2), Op(Code::QuestionRef3)}, Uint(5)},
      {"ref 3, by form set", {N(2), Op(Code::QuestionRef3, StringId{0}, FormsetB)}, Uint(42)},
      {"ref 3, by device", {N(2), Op(Code::QuestionRef3, otherPath)}, Uint(42)},
      {"ref 3, no such device", {N(2), Op(Code::QuestionRef3, FakeFormsDriver::FirstString)}, Uint(5)},
      {"ref 3, no such form set", {N(2), Op(Code::QuestionRef3, StringId{0}, StoreVendor)}, Failure},
      {"this", Op(Code::This), Uint(5)},
      {"rules within rules", {N(100), RuleRef(2), Op(Code::Subtract)}, Uint(64)},
      {"a rule in a circle", RuleRef(3), Failure},
      {"no such rule", RuleRef(4), Failure},
  });

  // The page stays listed but has no package list any more. The reference then has to fail, not
  // fall back to question 2 of the first form set.
  gPageList[Must(FindPageByFormset(FormsetB))].Hii = nullptr;
  Expect({{"ref 3, form set gone", {N(2), Op(Code::QuestionRef3, StringId{0}, FormsetB)}, Failure}});
}

// Get and Set name a store, an offset in it and the type to access; the store is 1 here.
Ifr Storage(Code code, uint16_t offset, Type type) { return Op(code, uint16_t{1}, offset, type); }

TEST_F(Expressions, ValueExpressionsAlsoReachStorage) {
  Load();
  // The operands are pairs of a value to match and its replacement, so 4 becomes 40 and 5 becomes
  // 50. Question 1 is 5, which gives 50 and then 51, while 6 matches nothing and becomes
  // undefined.
  const Ifr map = Op(Code::Map).With({N(4), N(40), N(5), N(50)});
  // The 16 bits at offset 1 are the bytes 5 and 7, low byte first, hence 0x705. Set stores what
  // fits its type, 0x34 of 0x1234, but passes the full number on. Numbers count as booleans for
  // And and Conditional, unlike in the tables above.
  Expect(
      {
          {"get", Storage(Code::Get, 1, Type::Uint16), Uint(0x705, Type::Uint16)},
          {"get, no such store", Op(Code::Get, uint16_t{9}, uint16_t{0}, Type::Uint8), Failure},
          {"set", {N(0x1234), Storage(Code::Set, 5, Type::Uint8)}, Uint(0x1234)},
          {"set of undefined", {Op(Code::Undefined), Storage(Code::Set, 0, Type::Uint8)}, Undefined},
          {"map", {Op(Code::This), map, N(1), Op(Code::Add)}, Uint(51)},
          {"map without a match", {N(6), map}, Undefined},
          {"a byte and a comparison",
           {Storage(Code::Get, 4, Type::Uint8), N(1), N(1), Op(Code::Equal), Op(Code::And)},
           Yes},
          {"conditional on a number", {N(1), N(1), N(2), Op(Code::Conditional)}, Uint(1)},
          {"conditional on zero", {N(0), N(1), N(2), Op(Code::Conditional)}, Uint(2)},
      },
      EvaluateValueExpression);
  // Just the last byte has changed: setting an undefined value must not touch byte 0.
  EXPECT_THAT(WorkingData(), ElementsAre(5, 5, 7, 0, 1, 0x34));
}

TEST_F(Expressions, AStandardFormsQuestionIsReadAndWrittenWhenItsConditionIsAsked) {
  // Reading takes the 21 at offset 1, doubles it and makes 42 the question's value at offset 0.
  // Writing then copies the question's value to offset 2, so 42 shows up there only if the read
  // scope ran first.
  const Ifr scope{Op(Code::Read), Storage(Code::Get, 1, Type::Uint8), N(2), Op(Code::Multiply), Op(Code::Write),
                  Op(Code::This), Storage(Code::Set, 2, Type::Uint8)};
  LoadForms({0, 21, 0}, FormMap(1, {{0, ifr::StandardFormMethod}}, Numeric({.Id = 1}).With(scope)));

  // Asking for the condition is what triggers the read and the write, so it has to come before the
  // bytes are compared.
  EXPECT_EQ(EvaluateControlCondition(QuestionOf(1)), ConditionResult::Active);
  EXPECT_THAT(WorkingData(), ElementsAre(42, 21, 42));
}

}  // namespace
}  // namespace tavrel
