// Unicode collation for English.
#pragma once

namespace tavrel::sim {

void InstallCollation();

}  // namespace tavrel::sim
