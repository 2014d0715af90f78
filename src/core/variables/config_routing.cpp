#include "core/variables/config_routing.h"

#include "base/device_path.h"
#include "base/format.h"
#include "base/hex_text.h"
#include "base/scope.h"
#include "core/hii/protocols.h"
#include "core/setup_run.h"
#include "core/variables/driver_call.h"

namespace tavrel {
namespace {

bool IsNameValue(const VariableRecord& variable) { return variable.Flags.Has(VariableFlag::NameValueStore); }

// What follows the next occurrence of the key.
Result<StringView> After(StringView text, StringView key) {
  const size_t position = text.find(key);
  if (position == StringView::npos) return Status::NotFound;
  return text.substr(position + key.size());
}

Result<Buffer> ParseNamedValue(StringView body, StringView name, size_t width) {
  const StringView text = TRY(After(body, TRY(Format(u"&%s=", name))));
  if (width > WidestConfigNumber) return HexStringToBytesSwapped(text, width);
  // A number may come without its leading zeros.
  auto value = TRY(HexStringToBuffer(text));
  if (value.empty()) return Status::NotFound;
  TRY(value.Resize(width));
  return value;
}

Result<Buffer> ParseBlockValue(StringView body, size_t width) {
  for (const StringView key : {u"&OFFSET=", u"&WIDTH=", u"&VALUE="}) body = TRY(After(body, key));
  auto value = TRY(HexStringToBuffer(body));
  if (value.size() < width) return Truncated;
  value.Truncate(width);
  return value;
}

Result<String> ExtractConfig(const VariableRecord& variable, const String& request) {
  const ScopedValue call{gDriverCall, DriverCall{variable.Hii}};
  const char16_t* progress = nullptr;
  char16_t* answer = nullptr;
  Status status;
  if (IsNameValue(variable)) {
    auto* access = TRY(GetConfigAccess(variable.Hii));
    status = access->ExtractConfig(access, request.CString(), &progress, &answer);
  } else {
    status = gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.CString(), &progress, &answer);
  }
  RequestBackgroundRedraw();
  TRY(status);
  // No answer is not lack of memory, which would keep setup from starting.
  if (answer == nullptr) return Status::NotFound;
  return AdoptPoolString(answer);
}

}  // namespace

Result<String> GetConfigHeader(const VariableRecord& variable) {
  const auto path = TRY(DevicePathView::OfHandle(TRY(GetDriverHandle(variable.Hii))));
  const String guid = TRY(BufferToConfigHex(BytesOf(variable.Vendor)));
  const String name = TRY(UnicodeToConfigString(FieldText(variable.Name)));
  return Format(u"GUID=%s&NAME=%s&PATH=%s", guid, name, TRY(BufferToConfigHex(path.Bytes())));
}

Result<String> BuildBlockRequest(const VariableRecord& variable, size_t offset, size_t width) {
  return Format(u"%s&OFFSET=%x&WIDTH=%x", TRY(GetConfigHeader(variable)), offset, width);
}

Result<Buffer> ParseConfigAnswer(StringView answer, const VariableRecord& variable, size_t width) {
  if (!answer.starts_with(u"GUID=") || width == 0) return Status::NotFound;
  const StringView body = TRY(After(TRY(After(answer, u"&NAME=")), u"&PATH="));
  return IsNameValue(variable) ? ParseNamedValue(body, FieldText(variable.Name), width) : ParseBlockValue(body, width);
}

Result<Buffer> ReadVariableViaHii(const VariableRecord variable, size_t offset, size_t width) {
  const String request = IsNameValue(variable)
                             ? TRY(Format(u"%s&%s", TRY(GetConfigHeader(variable)), FieldText(variable.Name)))
                             : TRY(BuildBlockRequest(variable, offset, width));
  return ParseConfigAnswer(TRY(ExtractConfig(variable, request)), variable, width);
}

Status WriteVariableViaHii(const VariableRecord& variable, ByteSpan value) {
  if (IsNameValue(variable)) {
    const String header = TRY(GetConfigHeader(variable));
    return RouteConfig(TRY(Format(u"%s&%s=%s&", header, FieldText(variable.Name), TRY(ValueToConfigHex(value)))));
  }
  const String request = TRY(BuildBlockRequest(variable, 0, value.size()));
  return RouteConfig(TRY(Format(u"%s&VALUE=%s", request, TRY(BufferToHexString(value)))));
}

Status RouteConfig(const String& configuration) {
  const ScopedValue call{gDriverCall, gDriverCall.value_or(DriverCall{})};
  const char16_t* progress = nullptr;
  const Status status = gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.CString(), &progress);
  RequestBackgroundRedraw();
  return status;
}

}  // namespace tavrel
