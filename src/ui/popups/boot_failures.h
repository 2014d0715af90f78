// Boot options that could not be started, kept until the user has been told which and why.
#pragma once

#include "base/string.h"

namespace tavrel {

// A longer name is cut.
struct BootFailure {
  std::array<char16_t, 64> Device{};
  Status Error = Status::Success;
};

// Whether a launch that answered this failed in a way worth telling. A program that the user left is not.
bool IsBootFailure(Status status);

// Keeps it for the next TellBootFailures. Past a few, the oldest give way.
void NoteBootFailure(const BootFailure& failure);

// Whether some are kept that the user has not been told of.
bool HasUntoldBootFailures();

// One line for the latest: which device, and why in words. Empty when none is kept.
String DescribeLastBootFailure();

// Shows every kept failure in one box, under `lead` when that is given, and forgets them. Nothing when none is kept.
void TellBootFailures(std::optional<StringId> lead = std::nullopt);

}  // namespace tavrel
