// The five contact fields that outlive the form.
#pragma once

#include "online/helpora/request.h"
#include "protocols/request_mail_data.h"

namespace tavrel {

// Empty when there is none.
RequestMailItemData LoadRequestMailItemData();
// Each text is cut to its slot. Answers what is now held, also when it could not be stored.
RequestMailItemData SaveRequestMailItemData(const ContactTexts& texts);

// Views of the data.
ContactTexts TextsOf(const RequestMailItemData& data);

}  // namespace tavrel
