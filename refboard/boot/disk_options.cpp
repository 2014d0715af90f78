/*
 * Looks on each file system for something to boot and keeps a boot option for it. MakeOption
 * builds a candidate, AddUnlessKnown compares its path with those of the stored options, and a new
 * one gets a free number and a place at the end of the order. The options are listed afresh for
 * each candidate, so one just added already counts for the next.
 */
#include "base/load_option.h"
#include "base/option_variables.h"
#include "base/protocol.h"
#include "refboard/boot/boot.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"

namespace tavrel::refboard {
namespace {

// tools/vm/linux.py puts the files there.
constexpr const char16_t* LinuxKernel = u"\\EFI\\linux\\vmlinuz.efi";
// An array and not a pointer like LinuxKernel, so that BytesOf takes in the text itself, with its
// terminating zero.
constexpr char16_t LinuxCommandLine[] = u"initrd=\\EFI\\linux\\initrd.img console=ttyS0,115200 console=tty0 quiet";

Status FindFile(Handle fileSystem, const char16_t* name) {
  auto* volume = TRY(RequireProtocol<uefi::SimpleFileSystem>(fileSystem));
  uefi::File* root = nullptr;
  TRY(volume->OpenVolume(volume, &root));
  uefi::File* file = nullptr;
  // Opening serves only to learn whether the file exists. The status is kept and not returned at
  // once, so that root is closed either way.
  const Status status = root->Open(root, &file, name, uefi::FileMode::Read, 0);
  if (!IsError(status)) file->Close(file);
  root->Close(root);
  return status;
}

// A partition is named by its signature alone, so that the option survives a move to another port.
Result<DevicePath> ShortFormOf(Handle fileSystem) {
  const DevicePathView path = TRY(DevicePathView::OfHandle(fileSystem));
  const PathNode last = path.LastNode();
  // Without a partition node at the end, the full path is kept, and such an option does depend on
  // the port.
  return last.As<uefi::HardDrivePathNode>() ? DevicePath::FromNodes(last.Bytes) : DevicePath::CopyOf(path);
}

bool IsRemovable(Handle fileSystem) {
  const auto* blocks = HandleProtocol<uefi::BlockIo>(fileSystem);
  // A file system without block I/O counts as fixed and is named a hard disk.
  return blocks != nullptr && blocks->Media->RemovableMedia;
}

Result<LoadOption> MakeOption(Handle fileSystem) {
  LoadOption option{.Attributes = uefi::LoadOptionAttribute::Active, .Path = TRY(ShortFormOf(fileSystem))};
  // The kernel wins when both files exist. Its option names the file and carries the command line;
  // the other stops at the partition, where the firmware looks for the default boot file by
  // itself.
  if (!IsError(FindFile(fileSystem, LinuxKernel))) {
    option.Description = TRY(String::From(u"Linux"));
    option.Path = TRY(AppendDevicePath(option.Path, TRY(BuildFileDevicePath(nullptr, LinuxKernel))));
    option.OptionalData = TRY(Buffer::CopyOf(BytesOf(LinuxCommandLine)));
  } else {
    // With neither file the result is an error, which CreateBootOptions takes to mean that there
    // is nothing to boot here.
    TRY(FindFile(fileSystem, uefi::RemovableMediaBootFile));
    option.Description = TRY(String::From(IsRemovable(fileSystem) ? u"UEFI Removable Drive" : u"UEFI Hard Disk"));
  }
  return option;
}

bool Boots(const OptionVariable& variable, DevicePathView path) {
  // A variable that can't be read or parsed matches no path. The whole path has to agree, so a
  // partition that gains a kernel later gets a second option.
  const auto option = ParseLoadOption(variable.Read().ValueOr({}));
  return option && option->Path.View() == path;
}

Result<List<OptionVariable>> ListBootOptions() {
  List<OptionVariable> known;
  TRY(ListOptionVariables(known));
  known.RemoveIf([](const OptionVariable& variable) { return variable.Kind() != OptionKind::Boot; });
  return known;
}

}  // namespace

Status AddUnlessKnown(const LoadOption& option) {
  const auto known = TRY(ListBootOptions());
  if (FindIf(known, [&option](const OptionVariable& variable) { return Boots(variable, option.Path); })) {
    return Status::Success;
  }

  // Finds the lowest free number: with 0, 1 and 3 taken, it is 2.
  uint16_t number = 0;
  while (std::ranges::count(known, number, &OptionVariable::Number) != 0) ++number;
  // The option is stored before the order mentions it, so a failure here leaves no entry that
  // points to nothing.
  TRY(SetVariable(OptionVariable{OptionKind::Boot, number}.Identity(), uefi::VariableAttribute::Persistent,
                  TRY(SerializeLoadOption(option))));
  Log("new boot option %04X: %s", number, option.Description.View());

  auto order = TRY(ReadOptionOrder(BootOrderVariable));
  TRY(order.Append(number));
  return WriteOptionOrder(BootOrderVariable, order);
}

Status RemoveOptionsFor(DevicePathView path) {
  for (const OptionVariable& variable : TRY(ListBootOptions())) {
    if (Boots(variable, path)) TRY(DeleteVariable(variable.Identity()));
  }
  return Status::Success;
}

Status CreateBootOptions() {
  if (!ScenarioFlag("boot.create_options", true)) return Status::Success;
  const auto fileSystems = LocateHandles(uefi::SimpleFileSystem::Id).ValueOr({});
  for (const Handle fileSystem : fileSystems) {
    // A file system with nothing to boot is skipped, but a failure to store an option ends the
    // loop.
    if (const auto option = MakeOption(fileSystem)) TRY(AddUnlessKnown(*option));
  }
  return Status::Success;
}

}  // namespace tavrel::refboard
