#include "refboard/forms/config_access.h"

#include "base/format.h"
#include "base/hex_text.h"
#include "base/protocol.h"
#include "refboard/form_ids.h"
#include "refboard/forms/callbacks.h"
#include "refboard/forms/stores.h"
#include "uefi/device_path.h"
#include "uefi/hii_config_routing.h"

namespace tavrel::refboard {
namespace {

struct DriverPath {
  uefi::VendorPathNode Node{.Vendor = FormsetGuid};
  uefi::DevicePathNode End = uefi::EndOfDevicePath;
};
constexpr DriverPath Path;

// How a configuration string of that store begins.
Result<String> StorePrefix(const ServedStore& store) {
  return Format(u"GUID=%s&NAME=%s&PATH=", TRY(BufferToConfigHex(BytesOf(store.Variable.Vendor))).View(),
                TRY(UnicodeToConfigString(store.Variable.Name)).View());
}

Result<const ServedStore*> FindStore(StringView configuration) {
  for (const ServedStore& store : ServedStores) {
    const String prefix = TRY(StorePrefix(store));
    const StringView start = configuration.substr(0, prefix.size());
    if (std::ranges::equal(start, prefix.View(), {}, ToUpper<char16_t>, ToUpper<char16_t>)) return &store;
  }
  return Status::NotFound;
}

// A request that names no block asks for the whole store.
Result<String> Answer(const ServedStore& store, StringView request) {
  auto* routing = TRY(RequireProtocol<uefi::HiiConfigRouting>());
  const Buffer value = TRY(ReadStore(store));
  const String blocks = request.contains(u"&OFFSET=") ? TRY(String::From(request))
                                                      : TRY(Format(u"%s&OFFSET=0&WIDTH=%x", request, value.size()));
  char16_t* results = nullptr;
  const char16_t* progress = nullptr;
  TRY(routing->BlockToConfig(routing, blocks.CString(), value.data(), value.size(), &results, &progress));
  return AdoptPoolString(results);
}

Result<String> AnswerForAllStores() {
  const String path = TRY(BufferToConfigHex(BytesOf(Path)));
  String all;
  for (const ServedStore& store : ServedStores) {
    String header = TRY(StorePrefix(store));
    TRY(header.Append(path));
    if (!all.empty()) TRY(all.Append(u'&'));
    TRY(all.Append(TRY(Answer(store, header))));
  }
  return all;
}

Status ExtractConfig(uefi::HiiConfigAccess*, const char16_t* request, const char16_t** progress, char16_t** results) {
  if (progress == nullptr || results == nullptr) return Status::InvalidParameter;
  *progress = request;
  if (request == nullptr) {
    *results = TRY(AnswerForAllStores()).Release();
    return Status::Success;
  }
  *results = TRY(Answer(*TRY(FindStore(request)), request)).Release();
  *progress = request + StringView{request}.size();
  return Status::Success;
}

Status RouteConfig(uefi::HiiConfigAccess*, const char16_t* configuration, const char16_t** progress) {
  if (configuration == nullptr || progress == nullptr) return Status::InvalidParameter;
  *progress = configuration;
  const ServedStore& store = *TRY(FindStore(configuration));
  auto* routing = TRY(RequireProtocol<uefi::HiiConfigRouting>());
  Buffer value = TRY(ReadStore(store));
  size_t size = value.size();
  TRY(routing->ConfigToBlock(routing, configuration, value.data(), &size, progress));
  return SetVariable(store.Variable, store.Attributes, value);
}

Status Callback(uefi::HiiConfigAccess*, uefi::BrowserAction action, uint16_t question, uint8_t, void* value,
                uefi::BrowserActionRequest* request) {
  if (request == nullptr) return Status::InvalidParameter;
  return RunCallback(question, action, {value, *request});
}

constexpr uefi::HiiConfigAccess ConfigAccess{ExtractConfig, RouteConfig, Callback};

}  // namespace

Result<Handle> InstallConfigAccess() {
  Handle driver = nullptr;
  TRY(InstallProtocol(driver, Path.Node.Header));
  TRY(InstallProtocol(driver, ConfigAccess));
  return driver;
}

}  // namespace tavrel::refboard
