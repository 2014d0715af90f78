#include "sim/violation.h"

#include <cstdio>
#include <cstdlib>

namespace tavrel::sim {
namespace {

std::function<void(const std::string&)> gHandler;

}  // namespace

void ReportViolation(const std::string& what) {
  if (gHandler) return gHandler(what);
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

void SetViolationHandler(std::function<void(const std::string&)> handler) { gHandler = std::move(handler); }

}  // namespace tavrel::sim
