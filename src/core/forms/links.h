// Links that may lead out of their form set, which can only be followed once all pages are known.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// Sets the destination and the target question of every such link.
void ResolveRefTargets();

// Whether the control links to another form set or a device's forms that no loaded page is.
bool IsUnresolvedLink(const ControlRecord& control);

// The first live page that is this form; with form 0, the form set's first form.
Result<PageNumber> FindPageByFormsetForm(const Guid& formset, FormId form);

// The device path of the driver that owns a package list.
Result<String> GetDriverPathText(HiiHandle hii);

}  // namespace tavrel
