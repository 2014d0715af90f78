// What nearly every test needs: readable failure messages, and the value of a Result.
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "base/string.h"
#include "sim/buffers.h"
#include "sim/pool_only.h"

namespace tavrel {

using sim::Bytes;
using sim::Joined;
using sim::ToBytes;

void PrintTo(Status status, std::ostream* out);
void PrintTo(const Guid& guid, std::ostream* out);
void PrintTo(const String& text, std::ostream* out);
void PrintTo(const AsciiString& text, std::ostream* out);

// Ends the test unless the operation succeeded.
void Must(Status status, std::source_location where = std::source_location::current());

template <typename T>
T Must(Result<T> result, std::source_location where = std::source_location::current()) {
  Must(result.Error(), where);
  return std::move(*result);
}

// The fixture for code that needs nothing of the firmware but its pool.
class PoolTest : public testing::Test {
 protected:
  PoolTest() { sim::UsePoolOnly(); }
};

}  // namespace tavrel
