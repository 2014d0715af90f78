#pragma once

#include <functional>
#include <map>
#include <string>

#include "tests/support/ifr_builder.h"
#include "uefi/hii_config_access.h"

namespace tavrel {

// A driver that publishes forms and English strings, on a handle with a device path and Config Access.
class FakeFormsDriver : private uefi::HiiConfigAccess {
 public:
  struct Call {
    uefi::BrowserAction Action;
    uint16_t QuestionId;
    ifr::ValueType Type;
    void* Value;
    uefi::BrowserActionRequest* Request;
  };

  // The strings get the ids from FirstString on. The path of its handle begins with the nodes of the device, if any.
  static constexpr StringId FirstString = 2;
  explicit FakeFormsDriver(const vfr::Ifr& forms, const std::vector<std::u16string>& strings = {},
                           ByteSpan device = {});
  // The device nodes of a network card of that address.
  static std::vector<uint8_t> CardPath(std::array<uint8_t, 6> address);
  FakeFormsDriver(const FakeFormsDriver&) = delete;
  ~FakeFormsDriver();

  HiiHandle Hii() const { return hii_; }
  ByteSpan DevicePath() const { return devicePath_; }
  void ReplaceForms(const vfr::Ifr& forms);
  void Withdraw();

  // The values of its buffer stores, by name. Requests for any other store are answered with NotFound.
  std::map<std::string, std::vector<uint8_t>> Stores;
  // Every configuration string that it was sent, to read or to write.
  std::vector<std::u16string> Requests;
  // In place of the stores: the answer to a read, where an empty one is none at all. Writes then always succeed.
  std::function<std::u16string(const std::u16string& request)> OnExtract;
  // Runs after a store was written. An error is then the answer, as some drivers answer that store what they can.
  std::function<Status(const std::string& store)> OnStored;
  // Asked before each read and write of a store: an error fails it, and nothing is read or stored.
  std::function<Status(const std::string& store, bool write)> Refuse;
  // Without one, every callback succeeds.
  std::function<Status(const Call&)> OnCallback;
  // The action and the question of every callback so far.
  std::vector<std::pair<uefi::BrowserAction, uint16_t>> Calls;

 private:
  std::pair<const std::string, std::vector<uint8_t>>* FindStore(std::u16string_view request);
  Status Extract(const char16_t* request, const char16_t** progress, char16_t** results);
  Status Route(const char16_t* configuration, const char16_t** progress);

  std::vector<uint8_t> devicePath_;
  Handle handle_ = nullptr;
  HiiHandle hii_ = nullptr;
};

}  // namespace tavrel
