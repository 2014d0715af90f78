// Misuse of the firmware that a board might survive by luck.
#pragma once

#include <functional>
#include <string>

namespace tavrel::sim {

void ReportViolation(const std::string& what);

// Until there is a handler, a violation is printed and aborts the program.
void SetViolationHandler(std::function<void(const std::string&)> handler);

}  // namespace tavrel::sim
