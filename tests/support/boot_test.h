#pragma once

#include "base/load_option.h"
#include "base/option_variables.h"
#include "protocols/boot_flow.h"
#include "protocols/setup_variable.h"
#include "sim/images.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "tests/support/machine_test.h"

namespace tavrel {

using Numbers = std::vector<uint16_t>;
using OptionAttributes = Flags<uefi::LoadOptionAttribute>;

inline constexpr OptionAttributes Inactive;
inline constexpr OptionAttributes Active = uefi::LoadOptionAttribute::Active;
inline constexpr OptionAttributes Hidden = Active | uefi::LoadOptionAttribute::Hidden;

// The whole machine with one disk to boot from, no timeout, and only the boot options that the test adds.
class BootTest : public virtual MachineTest {
 protected:
  BootTest();

  // The path of the disk's partition in its short form.
  sim::DevicePath Partition() const;

  // A program that adds BootCurrent to `started_` and ends with that status.
  Bytes MakeLoader(Status result = Status::Aborted);

  // An option named "Option N" for such a program. Its place in the store is after those added before.
  void AddOption(uint16_t number, OptionAttributes attributes = Active);
  static void AddOption(uint16_t number, const sim::DevicePath& path, OptionAttributes attributes = Active,
                        ByteSpan optionalData = {});
  // Makes the option's program do something else.
  void SetProgram(uint16_t number, const Bytes& program);

  static void AddHotKey(uint16_t number, uint16_t option, char16_t character, uint8_t modifiers = 0);
  static void SetOrder(const Numbers& order);
  static Numbers StoredOrder();
  static void SetTimeout(uint16_t seconds);
  void SetFlow(BootFlow flow);
  static void SetQuietBoot(bool on = true);
  // Changes the saved Setup, which has to exist: the board creates it at its first start.
  static void EditSetup(const std::function<void(SetupVariable&)>& edit);

  // Runs the machine through its timeout, until it waits for good or ends.
  sim::State RunPost();

  static bool ConsoleShows(StringView text);
  static size_t TimesReported(uint32_t code);

  Handle disk_;
  Handle partition_;
  Numbers started_;
};

}  // namespace tavrel
