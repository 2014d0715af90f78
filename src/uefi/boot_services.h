#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct DevicePathNode;

enum class MemoryType : uint32_t {
  Reserved,
  LoaderCode,
  LoaderData,
  BootServicesCode,
  BootServicesData,
  RuntimeServicesCode,
  RuntimeServicesData,
  Conventional,
  Unusable,
  AcpiReclaim,
  AcpiNvs,
};

enum class AllocateType : uint32_t { AnyPages, MaxAddress, Address };
enum class TimerType : uint32_t { Cancel, Periodic, Relative };
enum class InterfaceType : uint32_t { Native };
enum class SearchType : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };

namespace EventType {
inline constexpr uint32_t NotifyWait = 0x100;
inline constexpr uint32_t NotifySignal = 0x200;
inline constexpr uint32_t Timer = 0x8000'0000;
}  // namespace EventType

namespace OpenAttribute {
inline constexpr uint32_t ByHandleProtocol = 0x01;
inline constexpr uint32_t GetProtocol = 0x02;
inline constexpr uint32_t TestProtocol = 0x04;
inline constexpr uint32_t ByChildController = 0x08;
inline constexpr uint32_t ByDriver = 0x10;
inline constexpr uint32_t Exclusive = 0x20;
}  // namespace OpenAttribute

inline constexpr Guid ReadyToBootEventGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid ExitBootServicesEventGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;
// Signalled inside SetVirtualAddressMap, the last moment at which runtime code can convert its pointers.
inline constexpr Guid VirtualAddressChangeEventGroup = "13FA7698-C831-49C7-87EA-8F43FCC25196"_guid;

using EventNotify = void (*)(EventHandle event, void* context);

struct OpenProtocolRecord {
  Handle AgentHandle;
  Handle ControllerHandle;
  uint32_t Attributes;
  uint32_t OpenCount;
};

struct BootServices {
  TableHeader Header;

  Tpl (*RaiseTpl)(Tpl level);
  void (*RestoreTpl)(Tpl level);

  Status (*AllocatePages)(AllocateType how, MemoryType type, size_t pages, uint64_t* address);
  Status (*FreePages)(uint64_t address, size_t pages);
  Status (*GetMemoryMap)(size_t* size, void* map, size_t* key, size_t* descriptorSize, uint32_t* version);
  Status (*AllocatePool)(MemoryType type, size_t size, void** block);
  Status (*FreePool)(void* block);

  Status (*CreateEvent)(uint32_t type, Tpl notifyTpl, EventNotify notify, void* context, EventHandle* event);
  Status (*SetTimer)(EventHandle event, TimerType type, uint64_t hundredNanoseconds);
  Status (*WaitForEvent)(size_t count, const EventHandle* events, size_t* index);
  Status (*SignalEvent)(EventHandle event);
  Status (*CloseEvent)(EventHandle event);
  Status (*CheckEvent)(EventHandle event);

  Status (*InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type, const void* interface);
  Status (*ReinstallProtocolInterface)(Handle handle, const Guid* protocol, const void* before, const void* after);
  Status (*UninstallProtocolInterface)(Handle handle, const Guid* protocol, const void* interface);
  Status (*HandleProtocol)(Handle handle, const Guid* protocol, void** interface);
  void* Reserved;
  Status (*RegisterProtocolNotify)(const Guid* protocol, EventHandle event, void** registration);
  Status (*LocateHandle)(SearchType search, const Guid* protocol, void* key, size_t* size, Handle* handles);
  Status (*LocateDevicePath)(const Guid* protocol, const DevicePathNode** path, Handle* device);
  Status (*InstallConfigurationTable)(const Guid* guid, void* table);

  Status (*LoadImage)(bool bootPolicy, Handle parent, const DevicePathNode* path, const void* source, size_t size,
                      Handle* image);
  Status (*StartImage)(Handle image, size_t* exitDataSize, char16_t** exitData);
  Status (*Exit)(Handle image, Status status, size_t exitDataSize, char16_t* exitData);
  Status (*UnloadImage)(Handle image);
  Status (*ExitBootServices)(Handle image, size_t mapKey);

  Status (*GetNextMonotonicCount)(uint64_t* count);
  Status (*Stall)(size_t microseconds);
  Status (*SetWatchdogTimer)(size_t seconds, uint64_t code, size_t dataSize, const char16_t* data);

  Status (*ConnectController)(Handle controller, const Handle* drivers, const DevicePathNode* rest, bool recursive);
  Status (*DisconnectController)(Handle controller, Handle driver, Handle child);

  Status (*OpenProtocol)(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                         uint32_t attributes);
  Status (*CloseProtocol)(Handle handle, const Guid* protocol, Handle agent, Handle controller);
  Status (*OpenProtocolInformation)(Handle handle, const Guid* protocol, OpenProtocolRecord** records, size_t* count);

  Status (*ProtocolsPerHandle)(Handle handle, const Guid*** protocols, size_t* count);
  Status (*LocateHandleBuffer)(SearchType search, const Guid* protocol, void* key, size_t* count, Handle** handles);
  Status (*LocateProtocol)(const Guid* protocol, void* registration, void** interface);
  Status (*InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status (*UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status (*CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void (*CopyMem)(void* to, const void* from, size_t size);
  void (*SetMem)(void* to, size_t size, uint8_t value);
  Status (*CreateEventEx)(uint32_t type, Tpl notifyTpl, EventNotify notify, void* context, const Guid* group,
                          EventHandle* event);
};
static_assert(sizeof(BootServices) == 376);

}  // namespace tavrel::uefi
