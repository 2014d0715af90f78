/*
 * Reads built firmware volumes from FirmwareFolder and ties the drivers in them to a function of
 * the caller's. Files that cannot be read or parsed end in an exception rather than a Status.
 */
#include "sim/products.h"

#include <fstream>
#include <stdexcept>

#include "sim/dispatcher.h"

namespace tavrel::sim {
namespace {

const std::filesystem::path FirmwareFolder = FIRMWARE_DIR;

Volume ReadVolume(const std::string& name) {
  auto volume = ParseVolume(ReadHostFile(FirmwareFolder / name));
  if (!volume) throw std::runtime_error{name + " is not a firmware volume"};
  return std::move(*volume);
}

}  // namespace

Bytes ReadHostFile(const std::filesystem::path& path) {
  // A missing file already throws here, from file_size. An empty one gives empty Bytes, as reading
  // nothing succeeds.
  Bytes bytes(std::filesystem::file_size(path));
  std::ifstream file{path, std::ios::binary};
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
    throw std::runtime_error{"cannot read " + path.string()};
  return bytes;
}

Volume BoardVolume() { return ReadVolume("refboard.fv"); }
Volume ProductVolume() { return ReadVolume("tavrel.fv"); }

Handle AddDriverVolume(Volume volume, std::function<Status(Handle image)> entry) {
  const Program driver{std::move(entry), true, ReadHostFile(FirmwareFolder / "generated/strings.hpk")};
  for (const FirmwareFile& file : volume) {
    const FirmwareSection* code = file.FindSection(uefi::SectionType::Pe32);
    // Programs are found by their contents, so each driver's code section is registered, with the
    // same entry and strings. This is done before the volume is moved away below.
    if (code != nullptr && file.Type == uefi::FirmwareFileType::Driver) RegisterProgram(code->Data, driver);
  }
  return AddVolume(std::move(volume));
}

Handle LoadDriverImage(Volume volume) {
  const auto image = LoadDriverOf(AddDriverVolume(std::move(volume), [](Handle) { return Status::Success; }));
  if (!image) throw std::runtime_error{"the volume has no driver"};
  return *image;
}

}  // namespace tavrel::sim
