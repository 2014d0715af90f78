// The working copy of a driver's variable, as drivers and the feature pages read and change it. All of this is
// allowed only while we are calling a driver.
#pragma once

#include "base/string.h"
#include "base/variable.h"
#include "uefi/form_browser2.h"

namespace tavrel {

// Off while drivers hear of values that they must not build on by changing others.
inline bool gBrowserWritesAllowed = true;

Status BrowserCallback(uefi::FormBrowser2* self, size_t* resultsSize, char16_t* results, bool retrieve,
                       const Guid* variableGuid, const char16_t* variableName);

// Puts each OFFSET/WIDTH/VALUE block of a configuration string at its place, as far as the variable reaches.
Status ApplyBrowserResults(MutableByteSpan variable, StringView results);

// The caller's bytes must be at least as many as the variable's.
Status HiiGetBrowserData(const VariableName& variable, MutableByteSpan value);
Status HiiSetBrowserData(const VariableName& variable, ByteSpan value);

}  // namespace tavrel
