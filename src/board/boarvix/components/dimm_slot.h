/*
 * Ties a memory socket to the module found in it. An empty module_ means that nothing was decoded,
 * and IsPresent rests on it; DescribeModule stands apart from the class and needs only a decoded
 * module.
 */
#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/spd_reader.h"

namespace tavrel {

struct DimmSlot {
  using Component = class BoarvixDimmSlot;

  DimmSocket Socket;
};

class BoarvixDimmSlot : public BoarvixComponent {
 public:
  explicit BoarvixDimmSlot(const DimmSlot& slot) : socket_{slot.Socket} {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience audience) const override;
  bool IsPresent() const override { return module_.has_value(); }

 private:
  DimmSocket socket_;
  std::optional<MemoryModule> module_;
};

void DescribeModule(InfoLines& lines, const MemoryModule& module);

}  // namespace tavrel
