/*
 * Gives test failures readable values: statuses and GUIDs go through the driver's own formatter,
 * strings through the test library or plain quotes. Must turns an error status into an exception
 * that names the caller's place.
 */
#include "tests/support/support.h"

#include <stdexcept>

#include "base/format.h"

namespace tavrel {
namespace {

// Formats without the pool, which may be failing on purpose.
std::string Describe(AsciiView format, const auto& argument) {
  std::array<char, 64> text;
  // The formatter's return value serves as the length, so the text need not be searched for its
  // end.
  return {text.data(), AsciiSPrint(text, format, argument)};
}

}  // namespace

void PrintTo(Status status, std::ostream* out) { *out << Describe("%r", status); }
void PrintTo(const Guid& guid, std::ostream* out) { *out << Describe("%G", guid); }
void PrintTo(const String& text, std::ostream* out) { *out << testing::PrintToString(std::u16string{text.View()}); }
void PrintTo(const AsciiString& text, std::ostream* out) { *out << '"' << text.View() << '"'; }

void Must(Status status, std::source_location where) {
  if (!IsError(status)) return;
  throw std::runtime_error{std::string{where.file_name()} + ":" + std::to_string(where.line()) + ": " +
                           Describe("%r", status)};
}

}  // namespace tavrel
