// What the user has put into the form.
#pragma once

#include "base/string.h"

namespace tavrel {

// From left to right, and row after row.
enum class ContactField : uint8_t { Name, Phone, Country, Email, SerialNumber, System, Subject };
inline constexpr size_t ContactFieldCount = 7;

template <typename T>
struct ByContactField : std::array<T, ContactFieldCount> {
  using Array = std::array<T, ContactFieldCount>;
  T& operator[](ContactField field) { return Array::operator[](std::to_underlying(field)); }
  const T& operator[](ContactField field) const { return Array::operator[](std::to_underlying(field)); }
};

using ContactTexts = ByContactField<StringView>;

struct AttachedFile {
  String Name;
  Buffer Data;
};

struct SupportRequest {
  ContactTexts Contact;
  StringView Issue;  // In English.
  StringView Description;
};

}  // namespace tavrel
