#pragma once

#include <gmock/gmock.h>

#include "core/variables/question_value.h"
#include "tests/support/setup_test.h"
#include "ui/application/application.h"

namespace tavrel {

// A numeric question with every field given.
inline vfr::Ifr NumberQuestion(size_t width, ifr::NumberDisplay display, uint64_t minimum, uint64_t maximum,
                               uint64_t step = 0, vfr::Question question = {.Id = 1, .Prompt = 2}) {
  const uint8_t flags = std::countr_zero(width) | std::to_underlying(display);
  return vfr::RawOp(ifr::Op::Numeric,
                    {BytesOf(question.Prompt), BytesOf(question.Help), BytesOf(question.Id), BytesOf(question.Store),
                     BytesOf(question.Offset), BytesOf(question.Flags), BytesOf(flags), BytesOf(minimum).first(width),
                     BytesOf(maximum).first(width), BytesOf(step).first(width)});
}

// Setup with one page of a test's own questions, whose values are in the store "Data".
class ControlsTest : public SetupTest {
 protected:
  static constexpr size_t DataSize = 600;

  // The strings get the ids from 2 on.
  void Show(const vfr::Ifr& questions, const std::vector<std::u16string>& strings, Bytes data = {}) {
    constexpr Guid Vendor = "6F1D3C52-8A40-4B7E-9D15-2C7E0B94A631"_guid;
    ASSERT_EQ(StartDriver(), Status::Success);
    driver_.emplace(vfr::FormSet(Vendor, {vfr::VarStore(1, Vendor, "Data", DataSize), vfr::Form(1, questions)}),
                    strings);
    data.resize(DataSize);
    driver_->Stores["Data"] = data;
    ShowForms(*driver_);
    driver_->Calls.clear();
  }

  static const Control& Row() { return *gApplication->FocusedControl(); }
  static Bytes RowBytes() {
    const Buffer value = Must(GetQuestionValue(Row().Record()));
    return {value.begin(), value.end()};
  }
  static void Enter(StringView text) {
    Type(text);
    Press(sim::Enter);
  }

  // A text as a question of that many characters holds it.
  static Bytes Field(StringView text, size_t characters) {
    Bytes field(characters * sizeof(char16_t));
    CopyBytes(field, BytesOfAll(text));
    return field;
  }

  std::optional<FakeFormsDriver> driver_;
};

inline constexpr sim::Key Backspace{uefi::CharBackspace};

}  // namespace tavrel
