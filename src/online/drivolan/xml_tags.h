// Finds elements and attributes in the servers' lists. It is no XML parser: case does not count, nothing nests in an
// element of its own name, and only a blank, a quote or '>' ends a name.
#pragma once

#include "base/string.h"

namespace tavrel {

struct XmlElement {
  AsciiView Attributes;
  AsciiView Content;
};

// Takes the text up to the end of its first such element off the front of `text`.
std::optional<XmlElement> TakeXmlElement(AsciiView& text, AsciiView tag);

// The name is given with its '='.
std::optional<AsciiView> GetXmlAttribute(AsciiView attributes, AsciiView name);

}  // namespace tavrel
