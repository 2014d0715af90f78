/*
 * Plays a driver with setup forms toward the HII database and the forms browser. The constructor
 * puts a device path and Config Access on a new handle and then publishes forms and strings for
 * it; the destructor undoes this in reverse. Reads and writes arrive as configuration strings,
 * whose NAME field selects one of the byte buffers in `Stores`, while the routing protocol
 * converts between text and bytes. The hooks of a test can refuse, replace or follow these steps.
 */
#include "tests/support/fake_forms_driver.h"

#include "base/protocol.h"
#include "tests/support/support.h"
#include "uefi/device_path.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"

namespace tavrel {
namespace {

using uefi::HiiPackageHeader;
using uefi::HiiPackageType;

constexpr Guid DriverGuid = "5E0C3B7A-91D4-4F68-A2B5-7C13E8D9F046"_guid;

// The length in a package header counts the header itself: 4 bytes of header and a body of 10 give
// 14.
Bytes Package(HiiPackageType type, ByteSpan body) {
  return Joined({BytesOf(HiiPackageHeader::Of(type, sizeof(HiiPackageHeader) + body.size())), body});
}

Bytes StringPackage(std::vector<std::u16string> strings) {
  static constexpr char Language[] = "en-US";
  // The size of `Language` includes its terminating zero, 6 bytes for "en-US". The string blocks
  // follow at once, which is why both offsets in the header are this same number.
  constexpr uint32_t HeaderSize = sizeof(uefi::HiiStringPackageHeader) + sizeof(Language);
  const uefi::HiiStringPackageHeader header{
      .HeaderSize = HeaderSize, .StringInfoOffset = HeaderSize, .LanguageName = 1};
  // String ids count from 1 in the order of the blocks. The language's name goes first to get id
  // 1, which LanguageName refers to, and this makes the caller's strings start at FirstString.
  strings.insert(strings.begin(), u"English");

  // The structure begins with a general package header. Package adds that one with the final
  // length, so its bytes are left out here.
  Bytes body = Joined({BytesOf(header).subspan(sizeof(HiiPackageHeader)), BytesOf(Language)});
  for (const auto& text : strings) {
    body = Joined({body, BytesOf(uefi::StringBlockType::Ucs2), BytesOfAll(text), BytesOf(u'\0')});
  }
  return Package(HiiPackageType::Strings, Joined({body, BytesOf(uefi::StringBlockType::End)}));
}

Bytes PackageList(const vfr::Ifr& forms, ByteSpan otherPackages = {}) {
  const Bytes packages =
      Joined({Package(HiiPackageType::Forms, forms.Bytes), otherPackages, Package(HiiPackageType::End, {})});
  // The length of the list covers its own header and the closing End package too.
  const uint32_t size = sizeof(uefi::HiiPackageListHeader) + packages.size();
  return Joined({BytesOf(uefi::HiiPackageListHeader{DriverGuid, size}), packages});
}

// The result points into `list` and is valid only as long as those bytes live.
const uefi::HiiPackageListHeader* AsHeader(const Bytes& list) {
  return reinterpret_cast<const uefi::HiiPackageListHeader*>(list.data());
}

// Configuration requests find their driver by its path, so no two may be the same.
Bytes NewDevicePath(ByteSpan device) {
  static uint32_t count = 0;
  Guid vendor = DriverGuid;
  // Counts 1, 2, 3 through the life of the process, so a path is not used again even after its
  // driver is gone.
  vendor.Data1 = ++count;
  return Joined({device, BytesOf(uefi::VendorPathNode{.Vendor = vendor}), BytesOf(uefi::EndOfDevicePath)});
}

}  // namespace

// Has no end node, because NewDevicePath appends the vendor node and the end. The six bytes fill
// the front of the address field and the rest stays zero.
std::vector<uint8_t> FakeFormsDriver::CardPath(std::array<uint8_t, 6> address) {
  uefi::MacAddressPathNode node{.Address = {}, .InterfaceType = 1};
  std::ranges::copy(address, node.Address.begin());
  return Bytes(BytesOf(node).begin(), BytesOf(node).end());
}

FakeFormsDriver::FakeFormsDriver(const vfr::Ifr& forms, const std::vector<std::u16string>& strings, ByteSpan device)
    : devicePath_{NewDevicePath(device)} {
  // The protocol holds plain function pointers, so these lambdas capture nothing and find the
  // driver by casting `self` back from its base.
  ExtractConfig = [](HiiConfigAccess* self, auto... arguments) {
    return static_cast<FakeFormsDriver*>(self)->Extract(arguments...);
  };
  RouteConfig = [](HiiConfigAccess* self, auto... arguments) {
    return static_cast<FakeFormsDriver*>(self)->Route(arguments...);
  };
  Callback = [](HiiConfigAccess* self, uefi::BrowserAction action, uint16_t id, uint8_t type, void* value,
                uefi::BrowserActionRequest* request) {
    auto& driver = *static_cast<FakeFormsDriver*>(self);
    // Noted before the hook runs, so callbacks that it answers with an error are listed as well.
    driver.Calls.emplace_back(action, id);
    return driver.OnCallback ? driver.OnCallback({action, id, ifr::ValueType{type}, value, request}) : Status::Success;
  };
  // The handle starts out null, so this first install creates it and the next one adds to it. The
  // protocol is the memory of `devicePath_` itself, which must not change while it is installed.
  InstallProtocol(handle_, *reinterpret_cast<const uefi::DevicePathNode*>(devicePath_.data()));
  InstallProtocol<HiiConfigAccess>(handle_, *this);

  auto* database = LocateProtocol<uefi::HiiDatabase>();
  const Bytes list = PackageList(forms, StringPackage(strings));
  Must(database->NewPackageList(database, AsHeader(list), handle_, &hii_));
}

FakeFormsDriver::~FakeFormsDriver() {
  Withdraw();
  UninstallProtocol<HiiConfigAccess>(handle_, *this);
  UninstallProtocol(handle_, *reinterpret_cast<const uefi::DevicePathNode*>(devicePath_.data()));
}

void FakeFormsDriver::ReplaceForms(const vfr::Ifr& forms) {
  auto* database = LocateProtocol<uefi::HiiDatabase>();
  // An update replaces packages of the types it contains. This list has forms but no strings, so
  // the published strings keep their ids. The temporary list lives until the call returns.
  Must(database->UpdatePackageList(database, hii_, AsHeader(PackageList(forms))));
}

void FakeFormsDriver::Withdraw() {
  auto* database = LocateProtocol<uefi::HiiDatabase>();
  // Clearing the handle makes a second call harmless, such as the destructor's after a test has
  // withdrawn the forms itself.
  if (hii_ != nullptr) database->RemovePackageList(database, std::exchange(hii_, nullptr));
}

// NAME spells each character as four lowercase hexadecimal digits, so a store "AB" is sought as
// &NAME=00410042&. The closing ampersand keeps a store "A" from matching that request. Names have
// to be ASCII, as a negative char would index outside the digits.
std::pair<const std::string, Bytes>* FakeFormsDriver::FindStore(std::u16string_view request) {
  static constexpr char16_t Digits[] = u"0123456789abcdef";
  for (auto& store : Stores) {
    std::u16string field = u"&NAME=";
    for (const char character : store.first) field += {u'0', u'0', Digits[character / 16], Digits[character % 16]};
    if (request.contains(field + u"&")) return &store;
  }
  return nullptr;
}

Status FakeFormsDriver::Extract(const char16_t* request, const char16_t** progress, char16_t** results) {
  *progress = request;
  if (request == nullptr) return Status::NotFound;
  Requests.emplace_back(request);
  if (OnExtract) {
    const std::u16string answer = OnExtract(request);
    // An empty answer leaves `results` untouched. Any other is copied into pool memory, as the
    // caller expects to free it.
    return answer.empty() ? Status::Success : sim::CopyToPool(sim::BytesWithTerminator(answer), results);
  }
  const auto* store = FindStore(request);
  if (store == nullptr) return Status::NotFound;
  if (Refuse) TRY(Refuse(store->first, false));
  auto* routing = LocateProtocol<uefi::HiiConfigRouting>();
  return routing->BlockToConfig(routing, request, store->second.data(), store->second.size(), results, progress);
}

Status FakeFormsDriver::Route(const char16_t* configuration, const char16_t** progress) {
  *progress = configuration;
  Requests.emplace_back(configuration);
  // With OnExtract set there is no store to write to, so the string is just noted above.
  if (OnExtract) return Status::Success;
  auto* store = FindStore(configuration);
  if (store == nullptr) return Status::NotFound;
  if (Refuse) TRY(Refuse(store->first, true));
  auto* routing = LocateProtocol<uefi::HiiConfigRouting>();
  size_t size = store->second.size();
  // Changes just the bytes that the configuration names, and the rest of the store keeps its
  // values. The size is passed as a copy because the call may write to it.
  TRY(routing->ConfigToBlock(routing, configuration, store->second.data(), &size, progress));
  // The new bytes are already in the store, so an error from here does not undo the write.
  return OnStored ? OnStored(store->first) : Status::Success;
}

}  // namespace tavrel
