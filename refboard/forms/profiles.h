// The page "User Profiles": three slots, and files.
#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Puts the names of the stored profiles into the page's rows.
Status ShowProfileNames();

Status SaveProfile(size_t slot);
Status LoadProfile(size_t slot);

template <Status (*Use)(size_t), size_t Slot>
Status WithProfileSlot(const QuestionCall&) {
  return Use(Slot);
}

Status SaveProfileFile(const QuestionCall&);
Status LoadProfileFile(const QuestionCall&);

}  // namespace tavrel::refboard
