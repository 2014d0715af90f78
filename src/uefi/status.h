#pragma once

#include <cstdint>

namespace tavrel {

inline constexpr uint64_t StatusErrorBit = uint64_t{1} << 63;

enum class Status : uint64_t {
  Success = 0,

  WarnUnknownGlyph = 1,
  WarnDeleteFailure,
  WarnWriteFailure,
  WarnBufferTooSmall,

  LoadError = StatusErrorBit | 1,
  InvalidParameter,
  Unsupported,
  BadBufferSize,
  BufferTooSmall,
  NotReady,
  DeviceError,
  WriteProtected,
  OutOfResources,
  VolumeCorrupted,
  VolumeFull,
  NoMedia,
  MediaChanged,
  NotFound,
  AccessDenied,
  NoResponse,
  NoMapping,
  Timeout,
  NotStarted,
  AlreadyStarted,
  Aborted,
  IcmpError,
  TftpError,
  ProtocolError,
  IncompatibleVersion,
  SecurityViolation,
  CrcError,
  EndOfMedia,
  EndOfFile = StatusErrorBit | 31,
  InvalidLanguage,
  CompromisedData,
  IpAddressConflict,
  HttpError,
};

constexpr bool IsError(Status status) { return (static_cast<uint64_t>(status) & StatusErrorBit) != 0; }

}  // namespace tavrel
