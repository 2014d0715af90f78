/*
 * Tests device paths as raw bytes: which buffers validate, how paths are joined and trimmed, and
 * what text they are shown as. The paths are put together from the small node constants below with
 * operator+, so an expected result is written in the same terms as its input.
 */
#include "base/device_path.h"

#include "base/device_names.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using DevicePaths = PoolTest;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A node starts with type, subtype and a 16-bit length, low byte first, that counts these four
// bytes too.
const Bytes End{0x7F, 0xFF, 4, 0};
const Bytes Root = ToBytes(BytesOf(uefi::AcpiPathNode{.Hid = uefi::PciRootHid}));
// Function 2 of device 0x1F, which the display text turns round into PCI(1F|2).
const Bytes Pci{1, 1, 6, 0, 2, 0x1F};

TEST_F(DevicePaths, OnlyWholeNodesUpToAnEndNodeAreAPath) {
  // A length of 60 runs past the buffer, while 0 and 3 are less than a node's own header. Subtype
  // 1 of an end node closes only one instance, so the path still lacks its end. Type 0xFF is
  // accepted for an end node as well as 0x7F.
  const std::pair<Bytes, Status> cases[] = {
      {{}, Truncated},
      {Pci, Truncated},
      {Bytes{1, 1, 60, 0} + End, Truncated},
      {Pci + Bytes{0x7F, 0x01, 4, 0}, Truncated},
      {Bytes{1, 1, 0, 0} + End, Status::InvalidParameter},
      {Bytes{1, 1, 3, 0} + End, Status::InvalidParameter},
      {Bytes{0, 1, 4, 0} + End, Status::InvalidParameter},
      {Bytes{0x7F, 0xFF, 8, 0}, Status::InvalidParameter},
      {Pci + Bytes{0xFF, 0xFF, 4, 0}, Status::Success},
  };
  for (const auto& [bytes, status] : cases) {
    EXPECT_EQ(DevicePath::Validate(bytes).Error(), status) << testing::PrintToString(bytes);
  }
  // Whatever follows the first end node is left out of the path.
  EXPECT_EQ(ToBytes(Must(DevicePath::Validate(Pci + End + Root + End)).Bytes()), Pci + End);
}

TEST_F(DevicePaths, PathsAreJoinedAndTrimmed) {
  const DevicePath root = Must(AppendDevicePathNode({}, Root));
  const DevicePath both = Must(AppendDevicePath(root, Must(DevicePath::FromNodes(Pci))));
  EXPECT_EQ(ToBytes(both.Bytes()), Root + Pci + End);
  EXPECT_EQ(ToBytes(Must(DevicePathView::FromFirmware(both.Raw())).Bytes()), Root + Pci + End);
  EXPECT_EQ(ToBytes(Must(TrimLastDevicePathNode(both)).Bytes()), Root + End);
  // A path's only node is not trimmed away; that is NotFound, as for an empty path.
  EXPECT_EQ(TrimLastDevicePathNode(root).Error(), Status::NotFound);
  EXPECT_EQ(TrimLastDevicePathNode({}).Error(), Status::NotFound);
  // The length of 8 is the header of 4 and two 16-bit characters, 'a' and its terminator.
  EXPECT_EQ(ToBytes(Must(BuildFileDevicePath(nullptr, u"a")).Bytes()), (Bytes{4, 4, 8, 0, 'a', 0, 0, 0} + End));
}

// The same signature bytes read as the number 0000ABCD for Mbr and as the first field of a GUID
// for Guid.
Bytes Partition(uefi::PartitionSignatureType type) {
  return ToBytes(BytesOf(uefi::HardDrivePathNode{
      .PartitionNumber = 12, .Signature = {0xCD, 0xAB}, .Format = uefi::PartitionFormat::Gpt, .SignatureType = type}));
}

TEST_F(DevicePaths, DisplayTextNamesEachNode) {
  using enum uefi::PartitionSignatureType;
  // Numbers in SCSI and USB nodes are hexadecimal without a prefix: the bytes 1, 2 are 0x0201 and
  // show as 201. In the last case two instance ends in a row give a single bar, and the file name
  // is read without a terminator.
  const std::pair<Bytes, StringView> cases[] = {
      {Root + Pci + ToBytes(BytesOf(uefi::SataPathNode{})), u"PCI(1F|2)\\DevicePath(Type 3, SubType 12)"},
      {{1, 2, 5, 0, 10, 3, 1, 8, 0, 1, 0, 0, 0}, u"Pccard(Socket a)\\ATA(Sec,Ma)\\"},
      {{3, 2, 8, 0, 1, 2, 3, 0, 3, 5, 6, 0, 11, 1}, u"SCSI(201,3)\\USB(b,1)\\"},
      {Bytes{3, 10, 20, 0} + Bytes(16, 0xAA), u"VenMsg(aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa)\\"},
      {Partition(Mbr), u"HD(Part12,Sig0000ABCD)"},
      {Partition(Guid), u"HD(Part12,Sig0000abcd-0000-0000-0000-000000000000)"},
      {Partition(None), u"HD(Part12,MBRType=02,SigType=00)"},
      {{4, 1, 5, 0, 1}, u"DevicePath(Type 4, SubType 1)"},
      {{0xFF, 1, 4, 0, 0x7F, 1, 4, 0, 4, 4, 6, 0, 'f', 0}, u"|f"},
  };
  for (const auto& [nodes, text] : cases) {
    EXPECT_EQ(Must(DevicePathToDisplayText(Must(DevicePath::FromNodes(nodes)))), text);
  }

  Bytes many;
  // Each node adds ten characters, so the full text would be about 1000 long, and it is cut at
  // 511.
  for (int i = 0; i < 100; ++i) many = many + Pci;
  EXPECT_EQ(Must(DevicePathToDisplayText(Must(DevicePath::FromNodes(many)))).size(), 511u);
}

}  // namespace
}  // namespace tavrel
