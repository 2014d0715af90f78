// The default values: those that the forms give, overridden by the images in StdDefaults and MfgDefaults.
#pragma once

#include "base/legacy_groups.h"
#include "core/variables/cache.h"

namespace tavrel {

// What the order lists go back to when defaults are loaded.
inline constexpr VariableName DefaultBootOrderVariable{u"DefaultBootOrder",
                                                       "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableName DefaultDriverOrderVariable{u"DefaultDriverOrder",
                                                         "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};

// Builds both default caches from the stored values, the forms and the two images.
Status LoadDefaultsFromStore();

// The same, then gives the order lists their own defaults and remembers the language.
Status LoadDefaultCaches();

// What a reset button does: the questions of its page take their values from that default store.
Status LoadDefaultStoreValues(const ControlRecord& button, uint16_t defaultId);

// After a variable was stored: what no default covers is what storage holds now, so that loading defaults keeps it.
Status FollowStoredValue(VariableIndex index, ByteSpan stored);

// After a form set was parsed while the caches are loaded: reads the variables that it added, and takes its defaults.
Status LoadValuesOfChangedFormset(HiiHandle hii, size_t oldVariableCount);

}  // namespace tavrel
