// The DRAM data driver: what the memory modules offer, for the Memtuna page.
#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

Status StartDramData();

Status OpenMemtuna(const QuestionCall& call);

}  // namespace tavrel::refboard
