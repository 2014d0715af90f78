/*
 * Tests the simulated disk through the firmware interfaces that a boot program would use. The
 * fixture puts one partition with a file system on a new disk. The tests place files there
 * directly through `files_`, then write or load files by protocol and boot services, so both ways
 * in must lead to the same contents.
 */
#include "base/protocol.h"
#include "sim/device_path_text.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

constexpr Guid PartitionId = "0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F"_guid;

class Storage : public ServicesTest {
 protected:
  // Writes from the start of the file and never sets its size, so old bytes past the new data
  // stay. The first error ends it, and the scope guards close the file before the root.
  Status WriteFile(const char16_t* name, const Bytes& bytes) {
    using namespace uefi::FileMode;
    auto* volume = HandleProtocol<uefi::SimpleFileSystem>(partition_);
    uefi::File *root = nullptr, *file = nullptr;
    TRY(volume->OpenVolume(volume, &root));
    const ScopeExit closeRoot{[&] { root->Close(root); }};
    TRY(root->Open(root, &file, name, Read | Write | Create, 0));
    const ScopeExit closeFile{[&] { file->Close(file); }};
    size_t size = bytes.size();
    return file->Write(file, &size, bytes.data());
  }

  // Extends the partition's own device path by the file name and passes no source buffer, so the
  // image has to be found by its path.
  Result<Handle> Load(const std::u16string& name) {
    const auto path = sim::DevicePath{HandleProtocol<uefi::DevicePathNode>(partition_)}.ThenFile(name);
    Handle image = nullptr;
    TRY(gBS->LoadImage(true, sim::CoreImageHandle(), path.Get(), nullptr, 0, &image));
    return image;
  }

  // Has to stay declared before `files_`, whose initializer uses it: members are initialized in
  // the order of their declaration.
  Handle partition_ = sim::AddPartition(sim::AddDisk(sim::SataDisk()), 1, PartitionId);
  sim::FileSystem& files_ = sim::AddFileSystem(partition_, u"SYSTEM");
};

TEST_F(Storage, FilesOutliveABootAndAreNotCutByCreating) {
  files_.Put(u"\\Logs\\Old.txt", Bytes{1, 2, 3});
  // The name differs in case and takes a detour through `..`, yet must reach the existing file.
  // One byte written over 1, 2, 3 gives 9, 2, 3.
  Boot([&] { Must(WriteFile(u"logs\\..\\LOGS\\old.TXT", {9})); });
  EXPECT_EQ(files_.Get(u"\\Logs\\Old.txt"), (Bytes{9, 2, 3}));
}

TEST_F(Storage, WritesCanFail) {
  EXPECT_EQ(WriteFile(u"\\missing\\a", {1}), Status::NotFound);
  // Hits just the next write: the one after it already expects VolumeFull.
  sim::gFileWrites.FailNth(1);
  EXPECT_EQ(WriteFile(u"a", {1}), Status::DeviceError);
  files_.Capacity = 1;
  EXPECT_EQ(WriteFile(u"a", {1, 2}), Status::VolumeFull);
  files_.ReadOnly = true;
  EXPECT_EQ(WriteFile(u"a", {1}), Status::WriteProtected);
}

TEST_F(Storage, OnlyRegisteredProgramsLoadAndALoaderEndsTheRun) {
  files_.Put(u"\\text.efi", Bytes{1});
  files_.Put(u"\\os.efi", sim::MakeOperatingSystem());
  EXPECT_EQ(Load(u"\\none.efi").Error(), Status::NotFound);
  EXPECT_EQ(Load(u"\\text.efi").Error(), Status::Unsupported);
  EXPECT_EQ(sim::Run([&] { gBS->StartImage(Must(Load(u"\\os.efi")), nullptr, nullptr); }), sim::State::Booted);
  EXPECT_EQ(sim::PathText(sim::StartedImages().at(0).Path.View()),
            u"PciRoot(0x0)/Pci(0x1F,0x2)/Sata(0x0,0xFFFF,0x0)/"
            u"HD(1,GPT,0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F,0x800,0x20000)/\\os.efi");
}

}  // namespace
}  // namespace tavrel
