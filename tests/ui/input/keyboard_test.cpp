/*
 * Checks a table of pressed modifiers against the patterns that they should or should not match.
 */
#include "ui/input/keyboard.h"

#include "tests/support/support.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel {
namespace {

TEST(ShiftPatterns, WantExactlyTheirModifiers) {
  using namespace uefi::ShiftState;
  // Valid makes no difference on either side. An Any pattern takes the left or the right key, a
  // one-sided pattern just its own, and an extra modifier spoils the match.
  const struct {
    uint32_t Key;
    uint32_t Pattern;
    bool Matches;
  } cases[] = {
      {Valid, 0, true},
      {Valid | LeftShift, 0, false},
      {RightControl, Valid | AnyControl, true},
      {Valid, AnyControl, false},
      {RightControl, LeftControl, false},
      {LeftControl | LeftAlt, AnyControl, false},
      {LeftControl | RightLogo | Menu, AnyControl | AnyLogo | Menu, true},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(MatchKeyShiftState(row.Key, row.Pattern), row.Matches) << std::hex << row.Key << " " << row.Pattern;
  }
}

}  // namespace
}  // namespace tavrel
