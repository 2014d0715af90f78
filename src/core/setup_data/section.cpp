#include "core/setup_data/section.h"

#include "base/device_path.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "uefi/loaded_image.h"

namespace tavrel {
namespace {

constexpr Guid SetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

struct StoredHeader {
  std::array<uint8_t, 20> Reserved1;
  Guid BuiltInFormset;
  uint32_t Reserved2;
  uint32_t BoardSettings;
  uint32_t PageList;
  uint32_t ControlArea;
  uint32_t VariableList;
  uint32_t PackageLengths;
  uint32_t GuidList;
  uint32_t PageIdList;
};
static_assert(sizeof(StoredHeader) == 68);

// Followed by the offsets of its controls.
struct StoredPage {
  uint64_t Hii;
  uint16_t PageIdIndex;
  FormId Form;
  uint16_t Reserved1;
  StringId Title;
  PageNumber Number;
  PageNumber Parent;
  PageFlags Flags;
  uint32_t Reserved2;
  uint32_t ControlCount;
};
static_assert(sizeof(StoredPage) == 32);

// Followed by its defaults.
struct StoredControl {
  static constexpr uint32_t AccessBits = 0x0006;
  static constexpr uint32_t RefreshBits = 0xFF00;

  uint64_t Hii;
  VariableIndex Variable;
  QuestionId Id;
  StringId DevicePath;
  uint8_t StoreDefaultCount;
  uint8_t Reserved1;
  QuestionId TargetQuestion;
  ControlType Type;
  PageNumber Page;
  PageNumber Destination;
  uint16_t Reserved2;
  uint32_t Flags;
  StringId Help;
  std::array<uint16_t, 3> Reserved3;
  uint64_t QuestionOffset;
  uint64_t ConditionOffset;
  uint16_t ValueWidth;
  uint16_t DefaultWidth;
  StringId Prompt;
  uint16_t Reserved4;
};
static_assert(sizeof(StoredControl) == 64);

struct StoredPackageLength {
  uint32_t Length;
  uint32_t Reserved;
};

Result<ByteReader> ReaderAt(ByteSpan bytes, size_t offset) {
  ByteReader in{bytes};
  TRY(in.Seek(offset));
  return in;
}

Result<List<uint32_t>> ReadOffsets(ByteReader& in, size_t count) {
  ByteReader offsets{TRY(in.Bytes(count * sizeof(uint32_t)))};
  auto list = TRY(List<uint32_t>::WithSize(count));
  for (uint32_t& offset : list) offset = TRY(offsets.U32());
  return list;
}

// A list is a count and that many offsets.
Result<List<uint32_t>> ReadList(ByteSpan bytes, size_t listOffset) {
  auto in = TRY(ReaderAt(bytes, listOffset));
  const size_t count = TRY(in.U32());
  return ReadOffsets(in, count);
}

// The records of a list whose offsets count from the list itself.
template <typename Record>
Result<List<Record>> ReadRecords(ByteSpan bytes, size_t listOffset) {
  List<Record> records;
  const auto offsets = TRY(ReadList(bytes, listOffset));
  for (const uint32_t offset : offsets) TRY(records.Append(TRY(ReadAt<Record>(bytes, listOffset + offset))));
  return records;
}

Result<StaticPage> ReadPage(ByteSpan bytes, size_t offset) {
  auto in = TRY(ReaderAt(bytes, offset));
  const auto stored = TRY(in.Read<StoredPage>());
  auto controlOffsets = TRY(ReadOffsets(in, stored.ControlCount));
  return StaticPage{{.PageIdIndex = stored.PageIdIndex,
                     .Form = stored.Form,
                     .Title = stored.Title,
                     .Number = stored.Number,
                     .Parent = stored.Parent,
                     .Flags = stored.Flags},
                    std::move(controlOffsets)};
}

Result<List<StaticPage>> ReadPages(ByteSpan bytes, size_t listOffset) {
  List<StaticPage> pages;
  const auto offsets = TRY(ReadList(bytes, listOffset));
  for (const uint32_t offset : offsets) TRY(pages.Append(TRY(ReadPage(bytes, offset))));
  return pages;
}

Result<List<VariableRecord>> ReadVariables(ByteSpan bytes, size_t listOffset) {
  auto variables = TRY(ReadRecords<VariableRecord>(bytes, listOffset));
  for (VariableRecord& variable : variables) {
    variable.Name.back() = 0;
    variable.Hii = nullptr;
  }
  return variables;
}

Result<List<uint32_t>> ReadPackageLengths(ByteSpan bytes, size_t offset, size_t count) {
  auto in = TRY(ReaderAt(bytes, offset));
  auto lengths = TRY(List<uint32_t>::WithSize(count));
  for (uint32_t& length : lengths) length = TRY(in.Read<StoredPackageLength>()).Length;
  return lengths;
}

ControlRecord Decode(const StoredControl& stored) {
  const auto field = [&](uint32_t bits) {
    return static_cast<uint8_t>((stored.Flags & bits) >> std::countr_zero(bits));
  };
  return {.Type = stored.Type,
          .Flags = ControlFlags::FromBits(stored.Flags & ~(StoredControl::AccessBits | StoredControl::RefreshBits)),
          .Access = UserAccess{field(StoredControl::AccessBits)},
          .RefreshInterval = field(StoredControl::RefreshBits),
          .Page = stored.Page,
          .Variable = stored.Variable,
          .Id = stored.Id,
          .Prompt = stored.Prompt,
          .Help = stored.Help,
          .DevicePath = stored.DevicePath,
          .Destination = stored.Destination,
          .TargetQuestion = stored.TargetQuestion,
          .ValueWidth = stored.ValueWidth,
          .DefaultWidth = stored.DefaultWidth};
}

}  // namespace

Result<StaticControl> SetupData::ReadControl(uint32_t offset) const {
  auto in = TRY(ReaderAt(ControlArea, offset));
  const auto stored = TRY(in.Read<StoredControl>());
  const auto readDefault = [&]() -> Result<Buffer> { return Buffer::CopyOf(TRY(in.Bytes(stored.DefaultWidth))); };

  PageControl control{Decode(stored)};
  control.ManufacturingDefault = TRY(readDefault());
  control.StandardDefault = TRY(readDefault());
  for (size_t i = 0; i < stored.StoreDefaultCount; ++i) {
    const uint16_t defaultId = TRY(in.U16());
    TRY(control.StoreDefaults.Append({defaultId, TRY(readDefault())}));
  }
  return StaticControl{std::move(control), stored.QuestionOffset, stored.ConditionOffset};
}

Result<SetupData> ParseSetupData(ByteSpan bytes) {
  const auto header = TRY(ReadAt<StoredHeader>(bytes));
  SetupData data{.BuiltInFormset = header.BuiltInFormset};
  data.Pages = TRY(ReadPages(bytes, header.PageList));
  data.Variables = TRY(ReadVariables(bytes, header.VariableList));
  data.PageIds = TRY(ReadRecords<PageIdRecord>(bytes, header.PageIdList));
  data.PackageLengths = TRY(ReadPackageLengths(bytes, header.PackageLengths, data.PageIds.size()));
  data.GuidList = TRY(ReadRecords<GuidListRecord>(bytes, header.GuidList));
  data.ControlArea = TRY(Buffer::CopyOf(TRY(ReaderAt(bytes, header.ControlArea)).Rest()));

  const auto lacksIdentity = [&](const StaticPage& page) { return page.PageIdIndex >= data.PageIds.size(); };
  if (data.Pages.size() >= NoPage || std::ranges::any_of(data.Pages, lacksIdentity)) return Status::VolumeCorrupted;
  return data;
}

Status LoadSetupDataSection(Handle image) {
  const auto* loaded = TRY(RequireProtocol<uefi::LoadedImage>(image));
  auto* volume = TRY(RequireProtocol<uefi::FirmwareVolume2>(loaded->DeviceHandle));
  const auto file = TRY(DevicePathView::FromFirmware(loaded->FilePath)).FirstNode().As<uefi::FirmwareFilePathNode>();
  if (!file) return Status::NotFound;
  gSetupData = TRY(ParseSetupData(TRY(ReadSubtypeSection(*volume, file->Name, SetupDataSectionGuid))));
  return Status::Success;
}

}  // namespace tavrel
