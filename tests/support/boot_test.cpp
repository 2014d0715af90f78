/*
 * Prepares a machine with one partition to boot from and lets a test describe options, order, hot
 * keys and settings by putting the variables in place directly. An option's number ties its parts
 * together: it names the loader file on the partition and the Boot variable whose path leads
 * there. RunPost then powers the machine on, and the loaders note in `started_` which options ran
 * and in what order.
 */
#include "tests/support/boot_test.h"

#include "base/format.h"
#include "protocols/password_variable.h"

namespace tavrel {
namespace {

// Four uppercase hexadecimal digits, so option 10 becomes \000A.efi.
std::u16string FileOf(uint16_t number) { return Must(Format(u"\\%04X.efi", number)).CString(); }

}  // namespace

BootTest::BootTest() {
  disk_ = sim::AddDisk(sim::SataDisk(2));
  partition_ = sim::AddPartition(disk_, 1, "6E1B3A70-52C4-4D8F-9A26-B7D04C9E13F5"_guid);
  sim::AddFileSystem(partition_, u"SYSTEM");
  setup_.Scenario = "boot.create_options = no\n";
  SetTimeout(0);
}

// Takes just the last node of the partition's full path, so the result does not name the
// controller or port that the disk is on.
sim::DevicePath BootTest::Partition() const {
  return sim::DevicePath{}.ThenNodes(Must(DevicePathView::OfHandle(partition_)).LastNode().Bytes);
}

Bytes BootTest::MakeLoader(Status result) {
  return sim::MakeApplication([this, result](Handle) {
    // If BootCurrent cannot be read, 65535 is noted instead, so the start still shows in the list.
    started_.push_back(GetVariable<uint16_t>(GlobalVariable(u"BootCurrent")).ValueOr(UINT16_MAX));
    return result;
  });
}

void BootTest::AddOption(uint16_t number, OptionAttributes attributes) {
  SetProgram(number, MakeLoader());
  AddOption(number, Partition().ThenFile(FileOf(number)), attributes);
}

void BootTest::AddOption(uint16_t number, const sim::DevicePath& path, OptionAttributes attributes,
                         ByteSpan optionalData) {
  const LoadOption option{.Attributes = attributes,
                          .Description = Must(Format(u"Option %d", number)),
                          .Path = Must(DevicePath::Validate(path.AllBytes())),
                          .OptionalData = Must(Buffer::CopyOf(optionalData))};
  sim::PutVariable(OptionVariable{OptionKind::Boot, number}.Identity(), Must(SerializeLoadOption(option)));
}

// Replaces the file and leaves the option variable as it is, so the checksum in a hot key for that
// option still matches.
void BootTest::SetProgram(uint16_t number, const Bytes& program) {
  sim::FileSystemOf(partition_)->Put(FileOf(number), program);
}

// The checksum is taken over the option variable as stored at this moment. The option must
// therefore be added first, and changing it later leaves the key with the old checksum.
void BootTest::AddHotKey(uint16_t number, uint16_t option, char16_t character, uint8_t modifiers) {
  const Bytes target = sim::VariableValue(OptionVariable{OptionKind::Boot, option}.Identity());
  uint32_t crc = 0;
  Must(gBS->CalculateCrc32(target.data(), target.size(), &crc));
  const uefi::KeyOptionHeader header{.Modifiers = modifiers, .KeyCount = 1, .BootOptionCrc = crc, .BootOption = option};
  Buffer value = Must(Buffer::CopyOf(BytesOf(header)));
  // One key follows the header, in step with its KeyCount of 1. The scan code stays zero, since
  // the key is given by its character.
  Must(value.AppendAll(BytesOf(uefi::InputKey{.Char = character})));
  sim::PutVariable(OptionVariable{OptionKind::Key, number}.Identity(), value);
}

void BootTest::SetOrder(const Numbers& order) { sim::PutVariable(BootOrderVariable, BytesOfAll(order)); }

Numbers BootTest::StoredOrder() {
  const OptionOrder order = Must(ReadOptionOrder(BootOrderVariable));
  return {order.begin(), order.end()};
}

void BootTest::SetTimeout(uint16_t seconds) { sim::PutVariable(GlobalVariable(u"Timeout"), BytesOf(seconds)); }

// Appends to the scenario that the constructor began, so the line written there stays in force. A
// second call adds a second line and does not replace the first.
void BootTest::SetFlow(BootFlow flow) {
  setup_.Scenario += "boot.flow = " + std::to_string(std::to_underlying(flow)) + "\n";
}

// Writes the whole variable, so its other fields go back to their defaults, whatever was stored
// before.
void BootTest::SetQuietBoot(bool on) {
  sim::PutVariable({PasswordVariableName, PasswordVariableGuid}, BytesOf(PasswordVariable{.QuietBoot = on}));
}

void BootTest::EditSetup(const std::function<void(SetupVariable&)>& edit) {
  SetupVariable setup = Must(GetVariable<SetupVariable>(SetupVariableName));
  edit(setup);
  sim::PutVariable(SetupVariableName, BytesOf(setup));
}

// A timeout set for the boot menu has to fit into these fifteen seconds to run out here.
sim::State BootTest::RunPost() {
  PowerOn();
  return sim::RunFor(std::chrono::seconds{15});
}

bool BootTest::ConsoleShows(StringView text) { return sim::ConsoleText().contains(text); }

size_t BootTest::TimesReported(uint32_t code) {
  return std::ranges::count(sim::ReportedStatusCodes(), code, &sim::ReportedCode::Value);
}

}  // namespace tavrel
