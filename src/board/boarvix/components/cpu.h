/*
 * Shows the processor as present in any case; its record is only borrowed, and while that is null
 * Describe adds no lines.
 */
#pragma once

#include "board/boarvix/component.h"
#include "protocols/cpu_info.h"

namespace tavrel {

struct Cpu {
  using Component = class BoarvixCpu;
};

class BoarvixCpu : public BoarvixComponent {
 public:
  explicit BoarvixCpu(const Cpu&) {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience) const override;
  bool IsPresent() const override { return true; }

 private:
  const CpuRecord* record_ = nullptr;
};

}  // namespace tavrel
