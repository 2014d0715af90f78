// The board's forms driver. What it publishes is compiled from refboard/description.
#pragma once

#include "base/format.h"
#include "base/string.h"

namespace tavrel::refboard {

// Creates the settings that are missing, and publishes the forms with their Config Access.
Status StartForms();

// Of the package list with the forms and the texts in Message.
HiiHandle FormsHandle();

// Tells the setup driver which questions can be favorites.
Status StartFavorites();

// Changes what a `text` item shows beside its prompt, in all languages. The ids are in ValueText.
Status SetValueText(StringId id, StringView text);
// The same, made in each language from the board's own text `format` in that language.
Status SetValueTextFrom(StringId id, StringId format, FormatArguments arguments);

}  // namespace tavrel::refboard
