// Boot options that could not be started, kept until the user has been told which and why.
#pragma once

#include "base/string.h"
#include "core/hii/strings.h"

namespace tavrel {

// Whether the program was started: a file that could not be loaded is told apart from a program that stopped with an
// error of its own.
enum class BootStage : bool { Loading, Running };

// A longer name is cut.
struct BootFailure {
  std::array<char16_t, 64> Device{};
  Status Error = Status::Success;
  BootStage Stage = BootStage::Loading;
};

// Whether a launch that answered this failed in a way worth telling. A program that the user left is not.
bool IsBootFailure(Status status);

// Keeps it for the next TellBootFailures. Past a few, the oldest give way.
void NoteBootFailure(const BootFailure& failure);

// Whether some are kept that the user has not been told of.
bool HasUntoldBootFailures();

// Where the program's texts come from: setup's screen draws every language, a text console perhaps only English.
using TextOf = String (*)(StringId id);

// One line: which device, whether it started, and why in words. Every road that tells a failure says it so.
String DescribeBootFailure(const BootFailure& failure, TextOf text = ProgramString);

// The same for the latest. Empty when none is kept.
String DescribeLastBootFailure(TextOf text = ProgramString);

// Shows every kept failure in one box, under `lead` when that is given, and forgets them. Nothing when none is kept.
void TellBootFailures(std::optional<StringId> lead = std::nullopt);

}  // namespace tavrel
