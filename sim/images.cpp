/*
 * Simulates loading, starting and unloading of images, where a program is a host function
 * recognised by the bytes of its file. LoadImage reads the file, matches it against the registered
 * ones and publishes an Image on a new handle; StartImage calls the function, and Discard takes
 * the handle's interfaces away again. The lists here are shared by these calls and point into one
 * another. InstallImages empties them, so programs must be registered after it.
 */
#include "sim/images.h"

#include <list>

#include "base/image_machine.h"
#include "base/protocol.h"
#include "sim/events.h"
#include "sim/execution.h"
#include "sim/firmware_volume.h"
#include "sim/storage/file_system.h"
#include "uefi/hii_package.h"
#include "uefi/loaded_image.h"

namespace tavrel::sim {
namespace {

constexpr uint32_t LoadedImageRevision = 0x1000;

struct KnownFile {
  Bytes Contents;
  Program Code;
};

// As the platform takes a program built for another processor: it loads, and is refused when it is started.
const Program ForeignProgram{[](Handle) { return Status::Unsupported; }};

// Must not move once loaded: the protocols on the handle point into it, and FilePath comes from
// its own PathOnDevice. That is why gImages is a std::list.
struct Image {
  const Program* Code;
  DevicePath Path;
  DevicePath PathOnDevice;
  uefi::LoadedImage Protocol;
  Handle Id;
  bool Started;

  // Used for both installing and uninstalling, so the two agree on the set and on the pointers. A
  // package list is published only if the program has one.
  std::vector<std::pair<Guid, const void*>> Interfaces() const {
    std::vector<std::pair<Guid, const void*>> all{{uefi::LoadedImage::Id, &Protocol},
                                                  {uefi::LoadedImageDevicePathGuid, Path.Get()}};
    if (!Code->PackageList.empty()) all.emplace_back(uefi::HiiPackageListHeader::Id, Code->PackageList.data());
    return all;
  }
};

std::list<KnownFile> gKnownFiles;
// Holds the bytes that ImageBase of a foreign image points to, as the file that LoadImage read is
// gone when it returns. Known programs use the copy in gKnownFiles.
std::list<Bytes> gForeignFiles;
std::list<Image> gImages;
std::vector<StartedImage> gStarted;

struct Source {
  Handle Device;
  DevicePathView PathOnDevice;
  Bytes Contents;
};

// What is left of the path after the volume must start with a file node, whose GUID names the
// file. Only its Pe32 section is taken, and a file without one is NotFound.
Result<Source> ReadFromVolume(DevicePathView path) {
  const auto [device, rest] = TRY(LocateDevicePath(uefi::FirmwareVolume2::Id, path));
  const Volume* volume = VolumeOf(device);
  if (volume == nullptr || !rest.FirstNode().As<uefi::FirmwareFilePathNode>()) return Status::NotFound;
  const auto name = ReadPadded<Guid>(rest.FirstNode().Data());
  const FirmwareFile* file = FindIf(*volume, [&](const FirmwareFile& it) { return it.Name == name; });
  const FirmwareSection* code = file != nullptr ? file->FindSection(uefi::SectionType::Pe32) : nullptr;
  if (code == nullptr) return Status::NotFound;
  return Source{device, rest, code->Data};
}

Result<Source> ReadFromFileSystem(DevicePathView path) {
  const auto [device, rest] = TRY(LocateDevicePath(uefi::SimpleFileSystem::Id, path));
  std::u16string name;
  // File nodes are joined with backslashes: nodes "EFI" and "a.efi" give "\EFI\a.efi". A node of
  // another kind ends the search.
  for (const PathNode node : rest) {
    if (!node.Is(uefi::DevicePathType::Media, uefi::MediaNode::FilePath)) return Status::NotFound;
    name.append(u"\\").append(TRY(StringFromBytes(node.Data())).View());
  }
  const FileSystem* files = FileSystemOf(device);
  const auto contents = files != nullptr && files->MediaPresent ? files->Get(name) : std::nullopt;
  if (!contents) return Status::NotFound;
  return Source{device, rest, *contents};
}

Result<Source> ReadSource(DevicePathView path, const void* buffer, size_t size) {
  // A buffer wins over the files, and the path then only tells where the image is said to come
  // from. If no device matches, the device is null and the whole path is kept.
  if (buffer != nullptr) {
    const auto [device, rest] = LocateDevicePath(uefi::DevicePathNode::Id, path).ValueOr({nullptr, path});
    return Source{device, rest, ToBytes({static_cast<const uint8_t*>(buffer), size})};
  }
  // The file system is tried after a failure of any kind, so the error returned is then the one
  // from there.
  auto source = ReadFromVolume(path);
  return source ? source : ReadFromFileSystem(path);
}

Status LoadImage(bool, Handle parent, const uefi::DevicePathNode* rawPath, const void* buffer, size_t size,
                 Handle* handle) {
  RequireTpl(Tpl::Callback, "LoadImage");
  if (handle == nullptr || HandleProtocol<uefi::LoadedImage>(parent) == nullptr) return Status::InvalidParameter;
  const DevicePath path = rawPath != nullptr ? DevicePath{rawPath} : DevicePath{};
  const Source source = TRY(ReadSource(path.View(), buffer, size));
  // The contents must match byte for byte, since the bytes themselves are never run; the path
  // plays no part.
  const KnownFile* known = FindIf(gKnownFiles, [&](const KnownFile& it) { return it.Contents == source.Contents; });
  const auto machine = ReadImageMachine(source.Contents);
  // An unregistered file is accepted only if its header names a processor that this machine cannot
  // run. Other unregistered files are Unsupported at load time.
  const bool foreign = known == nullptr && machine && !CanRunOnThisMachine(*machine);
  if (known == nullptr && !foreign) return Status::Unsupported;
  const Bytes& contents = foreign ? gForeignFiles.emplace_back(source.Contents) : known->Contents;

  Image& image =
      gImages.emplace_back(foreign ? &ForeignProgram : &known->Code, path, DevicePath{source.PathOnDevice.Raw()});
  const bool isDriver = image.Code->IsDriver;
  // Filled in only now that the image has its place in the list, since FilePath refers to the
  // stored copy.
  image.Protocol = {.Revision = LoadedImageRevision,
                    .ParentHandle = parent,
                    .SystemTable = gST,
                    .DeviceHandle = source.Device,
                    .FilePath = image.PathOnDevice.Get(),
                    .ImageBase = const_cast<uint8_t*>(contents.data()),
                    .ImageSize = contents.size(),
                    .ImageCodeType = isDriver ? uefi::MemoryType::BootServicesCode : uefi::MemoryType::LoaderCode,
                    .ImageDataType = isDriver ? uefi::MemoryType::BootServicesData : uefi::MemoryType::LoaderData};
  // The id starts out null, so the first install creates the handle and the later ones add to it.
  for (const auto& [id, interface] : image.Interfaces())
    gBS->InstallProtocolInterface(&image.Id, &id, uefi::InterfaceType::Native, interface);
  *handle = image.Id;
  return Status::Success;
}

Result<Image*> RequireImage(Handle handle) {
  Image* image = FindIf(gImages, [&](const Image& it) { return it.Id == handle; });
  if (image == nullptr) return Status::InvalidParameter;
  return image;
}

// The interfaces must go before the image, as they point into it. The caller's reference is dead
// afterwards.
void Discard(const Image& image) {
  for (const auto& [id, interface] : image.Interfaces()) gBS->UninstallProtocolInterface(image.Id, &id, interface);
  gImages.remove_if([&](const Image& it) { return &it == &image; });
}

Status StartImage(Handle handle, size_t* exitDataSize, char16_t** exitData) {
  RequireTpl(Tpl::Callback, "StartImage");
  Image& image = *TRY(RequireImage(handle));
  // Marked before the entry runs, so a second start is refused, even one made from within the
  // program.
  if (std::exchange(image.Started, true)) return Status::InvalidParameter;
  if (!image.Code->IsDriver) RequireTpl(Tpl::Application, "Starting an application");
  if (image.Code == &ForeignProgram) {
    Discard(image);
    return Status::Unsupported;
  }
  const auto* options = static_cast<const uint8_t*>(image.Protocol.LoadOptions);
  // Recorded before the entry, because a program that boots an operating system does not come
  // back. A foreign program has already been refused and is not recorded.
  gStarted.push_back({image.Path, ToBytes({options, image.Protocol.LoadOptionsSize})});
  const Status status = image.Code->Entry(handle);
  if (exitDataSize != nullptr && exitData != nullptr) {
    *exitDataSize = 0;
    *exitData = nullptr;
  }
  // Only a driver that succeeded stays loaded. The status was taken beforehand, since the image is
  // gone after this.
  if (IsError(status) || !image.Code->IsDriver) Discard(image);
  return status;
}

Status UnloadImage(Handle handle) {
  const Image& image = *TRY(RequireImage(handle));
  // An image that was never started can simply go. A started one needs an Unload function that
  // succeeds; otherwise the error is returned and the image stays.
  if (image.Started) TRY(image.Protocol.Unload != nullptr ? image.Protocol.Unload(handle) : Status::Unsupported);
  Discard(image);
  return Status::Success;
}

Status ExitBootServices(Handle, size_t) {
  SignalGroup(uefi::ExitBootServicesEventGroup);
  // Does not return, so the group's events have to be signalled first.
  EndExecution(State::Booted);
}

uefi::LoadedImage gCore;
Handle gCoreHandle;

}  // namespace

Handle CoreImageHandle() { return gCoreHandle; }

// Put at the front, so of two programs with the same contents the later one is found first. Images
// keep pointers to the stored Code, which a list leaves in place as it grows.
void RegisterProgram(Bytes file, Program program) { gKnownFiles.emplace_front(std::move(file), std::move(program)); }

Bytes MakeApplication(std::function<Status(Handle image)> entry) {
  // The count makes the contents unique, which LoadImage needs to tell programs apart: with two
  // files registered this is "MZ application 2".
  const Bytes file = ToBytes(BytesOfAll("MZ application " + std::to_string(gKnownFiles.size())));
  RegisterProgram(file, {std::move(entry)});
  return file;
}

// Builds just enough of a PE file for its processor to be read: the offset at 0x3C leads to the
// signature at 0x40, and the machine follows at 0x44. The 24 bytes are the signature and the file
// header. It is not registered, so LoadImage goes by the machine alone.
Bytes MakeForeignProgram(uefi::ImageMachine machine) {
  constexpr uint32_t PeHeaderAt = 0x40;
  Bytes file(PeHeaderAt + 24);
  std::ignore = WriteAt(file, 0, uint16_t{0x5A4D});
  std::ignore = WriteAt(file, 0x3C, PeHeaderAt);
  std::ignore = WriteAt(file, PeHeaderAt, uint32_t{0x4550});
  std::ignore = WriteAt(file, PeHeaderAt + 4, machine);
  return file;
}

Bytes MakeOperatingSystem() {
  return MakeApplication([](Handle image) { return gBS->ExitBootServices(image, 0); });
}

const std::vector<StartedImage>& StartedImages() { return gStarted; }
size_t LoadedImageCount() { return gImages.size(); }

void InstallImages(uefi::BootServices& services) {
  gImages.clear();
  gStarted.clear();
  gKnownFiles.clear();
  gForeignFiles.clear();
  gCore = {.Revision = LoadedImageRevision, .SystemTable = gST};
  // Must be null again so that the install below makes a new handle. That handle carries a
  // LoadedImage, so it can serve as the parent that LoadImage asks for.
  gCoreHandle = nullptr;
  InstallProtocol(gCoreHandle, gCore);
  services.LoadImage = LoadImage;
  services.StartImage = StartImage;
  services.UnloadImage = UnloadImage;
  services.ExitBootServices = ExitBootServices;
}

}  // namespace tavrel::sim
