#include "sim/hii/config_routing.h"

#include "base/protocol.h"
#include "sim/device_paths.h"
#include "sim/events.h"
#include "uefi/hii_config_access.h"
#include "uefi/hii_config_routing.h"

namespace tavrel::sim {
namespace {

using uefi::HiiConfigAccess;
using uefi::HiiConfigRouting;

constexpr StringView HeaderStart = u"GUID=";
constexpr StringView NameKey = u"&NAME=";
constexpr StringView PathKey = u"&PATH=";

std::vector<std::u16string> gRoutedStores;

struct Range {
  size_t Offset;
  size_t Width;

  size_t End() const { return Offset + Width; }
};

// The digits after the key with which `text` must begin.
Result<StringView> TakeField(StringView& text, StringView key) {
  if (!text.starts_with(key)) return Status::InvalidParameter;
  const StringView digits = text.substr(key.size(), text.find(u'&', 1) - key.size());
  if (digits.empty() || !std::ranges::all_of(digits, [](char16_t it) { return HexDigitValue(it).has_value(); }))
    return Status::InvalidParameter;
  text.remove_prefix(key.size() + digits.size());
  return digits;
}

Result<Range> TakeRange(StringView& text) {
  const auto offset = static_cast<uint32_t>(WStrToNumber(TRY(TakeField(text, u"&OFFSET=")), 16));
  return Range{offset, static_cast<uint32_t>(WStrToNumber(TRY(TakeField(text, u"&WIDTH=")), 16))};
}

// A value is one long number, so its last two digits are the first byte.
Bytes DecodeValue(StringView digits, size_t width) {
  Bytes value(width);
  for (size_t i = 0; i < digits.size() && i / 2 < width; ++i)
    value[i / 2] |= *HexDigitValue(digits.rbegin()[i]) << i % 2 * 4;
  return value;
}

std::u16string EncodeValue(ByteSpan value) {
  constexpr StringView Digits = u"0123456789abcdef";
  std::u16string text;
  for (auto byte = value.rbegin(); byte != value.rend(); ++byte) text += {Digits[*byte >> 4], Digits[*byte & 0xF]};
  return text;
}

// Takes the header off `text`, and gives the device path in it.
Result<Bytes> TakeHeader(StringView& text) {
  if (!text.starts_with(HeaderStart) || !text.contains(PathKey)) return Status::InvalidParameter;
  text.remove_prefix(text.find(PathKey) + PathKey.size());
  const StringView digits = text.substr(0, text.find(u'&'));
  text.remove_prefix(digits.size());
  Bytes path;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    path.push_back(static_cast<uint8_t>(WStrToNumber(digits.substr(i, 2), 16)));
  return path;
}

// The name in a header: four digits a character.
std::u16string NameIn(StringView part) {
  const size_t start = part.find(NameKey);
  if (start == StringView::npos) return {};
  const StringView digits = part.substr(start + NameKey.size(), part.find(PathKey) - start - NameKey.size());
  std::u16string name;
  for (size_t i = 0; i + 4 <= digits.size(); i += 4)
    name += static_cast<char16_t>(WStrToNumber(digits.substr(i, 4), 16));
  return name;
}

Result<HiiConfigAccess*> FindDriver(StringView request) {
  const Bytes bytes = TRY(TakeHeader(request));
  const auto path = DevicePathView::Validate(bytes);
  if (!path) return Status::InvalidParameter;
  const auto located = LocateDevicePath(uefi::DevicePathNode::Id, *path);
  auto* driver = located && located->Rest.empty() ? HandleProtocol<HiiConfigAccess>(located->Device) : nullptr;
  if (driver == nullptr) return Status::NotFound;
  return driver;
}

// Calls `serve(driver, part, progressInPart)` for each part that has a header of its own.
Status Route(const char16_t* whole, const char16_t** progress, auto serve) {
  RequireTpl(Tpl::Notify, "Config routing");
  if (progress == nullptr) return Status::InvalidParameter;
  *progress = whole;
  if (whole == nullptr || *whole == 0) return Status::InvalidParameter;
  for (StringView rest = whole; !rest.empty(); *progress = rest.data()) {
    const std::u16string part{rest.substr(0, rest.find(u"&GUID="))};
    HiiConfigAccess* driver = TRY(FindDriver(part));
    const char16_t* reached = part.c_str();
    if (const Status status = serve(driver, part.c_str(), &reached); IsError(status)) {
      const std::less_equal<> notAfter;
      if (notAfter(part.c_str(), reached) && notAfter(reached, part.c_str() + part.size()))
        *progress += reached - part.c_str();
      return status;
    }
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
  }
  return Status::Success;
}

Status AppendAnswer(std::u16string& all, HiiConfigAccess* driver, const char16_t* request, const char16_t** progress) {
  char16_t* answer = nullptr;
  TRY(driver->ExtractConfig(driver, request, progress, &answer));
  const Owned<char16_t> owner{answer};
  if (answer == nullptr) return Status::NotFound;
  all.append(all.empty() ? u"" : u"&").append(answer);
  return Status::Success;
}

Status ExtractConfig(HiiConfigRouting*, const char16_t* request, const char16_t** progress, char16_t** results) {
  if (results == nullptr) return Status::InvalidParameter;
  *results = nullptr;
  std::u16string all;
  TRY(Route(request, progress, std::bind_front(AppendAnswer, std::ref(all))));
  return CopyToPool(BytesWithTerminator(all), results);
}

Status ExportConfig(HiiConfigRouting*, char16_t** results) {
  if (results == nullptr) return Status::InvalidParameter;
  std::u16string all;
  const char16_t* progress = nullptr;
  for (const Handle handle : TRY(LocateHandles(HiiConfigAccess::Id)))
    AppendAnswer(all, HandleProtocol<HiiConfigAccess>(handle), nullptr, &progress);
  return CopyToPool(BytesWithTerminator(all), results);
}

Status RouteConfig(HiiConfigRouting*, const char16_t* configuration, const char16_t** progress) {
  return Route(configuration, progress, [](HiiConfigAccess* driver, const char16_t* part, const char16_t** reached) {
    gRoutedStores.push_back(NameIn(part));
    return driver->RouteConfig(driver, part, reached);
  });
}

Status BlockToConfig(HiiConfigRouting*, const char16_t* request, const uint8_t* block, size_t size, char16_t** results,
                     const char16_t** progress) {
  if (progress == nullptr || results == nullptr) return Status::InvalidParameter;
  *progress = request;
  *results = nullptr;
  if (request == nullptr || block == nullptr) return Status::InvalidParameter;
  StringView rest = request;
  TRY(TakeHeader(rest));
  std::u16string answer{request, rest.data()};
  for (*progress = rest.data(); !rest.empty(); *progress = rest.data()) {
    const Range range = TRY(TakeRange(rest));
    if (range.End() > size) return Status::DeviceError;
    answer.append(*progress, rest.data()).append(u"&VALUE=").append(EncodeValue({block + range.Offset, range.Width}));
  }
  return CopyToPool(BytesWithTerminator(answer), results);
}

Status ConfigToBlock(HiiConfigRouting*, const char16_t* configuration, uint8_t* block, size_t* size,
                     const char16_t** progress) {
  if (progress == nullptr || size == nullptr) return Status::InvalidParameter;
  *progress = configuration;
  if (configuration == nullptr) return Status::InvalidParameter;
  StringView rest = configuration;
  TRY(TakeHeader(rest));
  size_t needed = 0;
  for (*progress = rest.data(); !rest.empty(); *progress = rest.data()) {
    const Range range = TRY(TakeRange(rest));
    const StringView digits = TRY(TakeField(rest, u"&VALUE="));
    needed = std::max(needed, range.End());
    if (block != nullptr && range.End() <= *size)
      CopyBytes({block + range.Offset, range.Width}, DecodeValue(digits, range.Width));
  }
  if (needed > *size) {
    *size = needed;
    return block != nullptr ? Status::BufferTooSmall : Status::InvalidParameter;
  }
  *size = needed - 1;
  return block != nullptr ? Status::Success : Status::InvalidParameter;
}

HiiConfigRouting gRouting;

}  // namespace

const std::vector<std::u16string>& RoutedStores() { return gRoutedStores; }

void InstallConfigRouting() {
  gRoutedStores.clear();
  gRouting = {ExtractConfig, ExportConfig, RouteConfig, BlockToConfig, ConfigToBlock};
  InstallOnNewHandle(gRouting);
}

}  // namespace tavrel::sim
