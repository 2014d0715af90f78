#include "online/http/failure_words.h"

namespace tavrel {

StringId DescribeDownloadFailure(Status status, const StepWords& step) {
  switch (status) {
    case Status::Aborted: return step.Cancelled;
    case Status::HttpError: return Str::ServerReportedError;
    case Status::BufferTooSmall: return Str::AnswerTooLarge;
    case Status::VolumeFull: return Str::NotEnoughFreeSpace;
    case Status::NoResponse: return step.Unreached.value_or(step.Otherwise);
    case Status::Timeout:
    case Status::ProtocolError: return step.Failed.value_or(step.Otherwise);
    default: return step.Otherwise;
  }
}

}  // namespace tavrel
