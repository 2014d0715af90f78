#include "ui/popups/boot_failures.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr size_t MostKept = 8;

constinit std::array<BootFailure, MostKept> gUntold;
constinit size_t gUntoldCount;

std::span<const BootFailure> Untold() { return {gUntold.data(), gUntoldCount}; }

struct Reason {
  Status Error;
  StringId Words;
};

constexpr Reason Reasons[] = {
    {Status::NotFound, Str::BootWhyNoFile},           {Status::NoMedia, Str::BootWhyNoFile},
    {Status::LoadError, Str::BootWhyDamaged},         {Status::VolumeCorrupted, Str::BootWhyDamaged},
    {Status::CrcError, Str::BootWhyDamaged},          {Status::CompromisedData, Str::BootWhyDamaged},
    {Status::Unsupported, Str::BootWhyOtherMachine},  {Status::IncompatibleVersion, Str::BootWhyOtherMachine},
    {Status::SecurityViolation, Str::BootWhyRefused}, {Status::AccessDenied, Str::BootWhyRefused},
    {Status::DeviceError, Str::BootWhyUnreadable},    {Status::NotReady, Str::BootWhyUnreadable},
    {Status::NoResponse, Str::BootWhyUnreadable},     {Status::Timeout, Str::BootWhyUnreadable},
    {Status::MediaChanged, Str::BootWhyUnreadable},   {Status::OutOfResources, Str::BootWhyNoMemory},
};

// What a program that has run says with its status, which no longer tells anything about its file.
constexpr Reason StatusWords[] = {
    {Status::LoadError, Str::StatusLoadError},
    {Status::InvalidParameter, Str::StatusInvalidParameter},
    {Status::Unsupported, Str::StatusUnsupported},
    {Status::NotReady, Str::StatusNotReady},
    {Status::DeviceError, Str::StatusDeviceError},
    {Status::WriteProtected, Str::StatusWriteProtected},
    {Status::OutOfResources, Str::StatusOutOfResources},
    {Status::VolumeCorrupted, Str::StatusVolumeCorrupted},
    {Status::NoMedia, Str::StatusNoMedia},
    {Status::NotFound, Str::StatusNotFound},
    {Status::AccessDenied, Str::StatusAccessDenied},
    {Status::NoResponse, Str::StatusNoResponse},
    {Status::Timeout, Str::StatusTimeout},
    {Status::NotStarted, Str::StatusNotStarted},
    {Status::SecurityViolation, Str::StatusSecurityViolation},
    {Status::CompromisedData, Str::StatusCompromisedData},
};

const Reason* FindReason(std::span<const Reason> table, Status error) {
  return FindIf(table, [error](const Reason& row) { return row.Error == error; });
}

String DescribeReason(Status error, TextOf text) {
  if (const Reason* reason = FindReason(Reasons, error)) return text(reason->Words);
  return Format(text(Str::BootWhyOther), error).ValueOr({});
}

String DescribeProgramError(StringView device, Status error, TextOf text) {
  if (const Reason* words = FindReason(StatusWords, error)) {
    return Format(text(Str::BootProgramFailed), device, text(words->Words), error).ValueOr({});
  }
  return Format(text(Str::BootProgramFailedCode), device, error).ValueOr({});
}

Result<String> DescribeAll(std::optional<StringId> lead) {
  String text;
  if (lead) {
    TRY(text.Append(ProgramString(*lead)));
    TRY(text.Append(u"\r\n"));
  }
  for (const BootFailure& failure : Untold()) {
    if (!text.empty()) TRY(text.Append(u"\r\n"));
    TRY(text.Append(DescribeBootFailure(failure)));
  }
  return text;
}

}  // namespace

bool IsBootFailure(Status status) { return IsError(status) && status != Status::Aborted; }

void NoteBootFailure(const BootFailure& failure) {
  if (gUntoldCount == MostKept) std::shift_left(gUntold.begin(), gUntold.end(), 1), --gUntoldCount;
  gUntold[gUntoldCount++] = failure;
}

bool HasUntoldBootFailures() { return gUntoldCount != 0; }

String DescribeBootFailure(const BootFailure& failure, TextOf text) {
  const StringView device = FieldText(failure.Device);
  if (failure.Stage == BootStage::Running) return DescribeProgramError(device, failure.Error, text);
  return Format(text(Str::BootFailedDevice), device, DescribeReason(failure.Error, text)).ValueOr({});
}

String DescribeLastBootFailure(TextOf text) {
  return gUntoldCount == 0 ? String{} : DescribeBootFailure(gUntold[gUntoldCount - 1], text);
}

void TellBootFailures(std::optional<StringId> lead) {
  if (gUntoldCount == 0) return;
  const auto text = DescribeAll(lead);
  gUntoldCount = 0;
  // It follows the attempt that came back, during which the user may have typed.
  if (text) std::ignore = ShowOutcomeBox(ProgramString(Str::BootFailedTitle), *text);
}

}  // namespace tavrel
