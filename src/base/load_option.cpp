#include "base/load_option.h"

namespace tavrel {

Result<LoadOption> ParseLoadOption(ByteSpan bytes) {
  ByteReader in{bytes};
  LoadOption option;
  option.Attributes = TRY(in.Read<decltype(option.Attributes)>());
  const auto pathListSize = TRY(in.U16());
  option.Description = TRY(in.TerminatedString());
  const ByteSpan pathList = TRY(in.Bytes(pathListSize));
  option.Path = TRY(DevicePath::Validate(pathList));
  option.FurtherPaths = TRY(Buffer::CopyOf(pathList.subspan(option.Path.Bytes().size())));
  option.OptionalData = TRY(Buffer::CopyOf(in.Rest()));
  return option;
}

Result<Buffer> SerializeLoadOption(const LoadOption& option) {
  const size_t pathListSize = option.Path.Bytes().size() + option.FurtherPaths.size();
  if (pathListSize > UINT16_MAX) return Status::BadBufferSize;
  Buffer bytes;
  TRY(bytes.AppendAll(BytesOf(option.Attributes)));
  TRY(bytes.AppendAll(BytesOf(static_cast<uint16_t>(pathListSize))));
  TRY(bytes.AppendAll(option.Description.BytesWithTerminator()));
  TRY(bytes.AppendAll(option.Path.Bytes()));
  TRY(bytes.AppendAll(option.FurtherPaths));
  TRY(bytes.AppendAll(option.OptionalData));
  return bytes;
}

}  // namespace tavrel
