#include "display/images/jpeg_headers.h"

#include <numeric>

#include "display/images/raster.h"

namespace tavrel::jpeg {
namespace {

struct NibblePair {
  uint8_t Low : 4;
  uint8_t High : 4;
};
static_assert(sizeof(NibblePair) == 1);

struct FrameComponent {
  uint8_t Id;
  NibblePair Sampling;
  uint8_t QuantizationTable;
};
static_assert(sizeof(FrameComponent) == 3);

struct ScanComponent {
  uint8_t Id;
  NibblePair DcAndAcTable;
};
static_assert(sizeof(ScanComponent) == 2);

bool IsSampled(const FrameComponent& component, int factor) {
  return component.Sampling.High == factor && component.Sampling.Low == factor;
}

template <typename Table>
Result<const Table*> FindTable(const Headers::TablePair<Table>& tables, size_t id) {
  if (id >= tables.size() || !tables[id]) return Status::Unsupported;
  return &*tables[id];
}

class HeaderParser {
 public:
  explicit HeaderParser(Headers& headers) : headers_{headers} {}

  Status Parse(ByteSpan file) {
    ByteReader in{file};
    for (;;) {
      const Marker marker = TRY(ReadMarker(in));
      if (marker == Marker::StartOfImage || IsRestart(marker)) continue;
      const uint16_t length = TRY(in.BigEndianU16());
      if (length < sizeof length) return Status::Unsupported;
      const ByteReader segment{TRY(in.Bytes(length - sizeof length))};
      if (marker == Marker::StartOfScan) {
        headers_.Scan = in.Rest();
        return ReadScanHeader(segment);
      }
      TRY(ReadSegment(marker, segment));
    }
  }

 private:
  Status ReadSegment(Marker marker, ByteReader in) {
    switch (marker) {
      case Marker::BaselineFrame: return ReadFrame(in);
      case Marker::QuantizationTables:
        while (!in.AtEnd()) TRY(ReadQuantizationTable(in));
        return Status::Success;
      case Marker::HuffmanTables:
        ++huffmanSegments_;
        while (!in.AtEnd()) TRY(ReadHuffmanTable(in));
        return Status::Success;
      case Marker::RestartInterval: headers_.RestartInterval = TRY(in.BigEndianU16()); return Status::Success;
      // Application data and comments are skipped. All else belongs to other kinds of JPEG, or ends the file early.
      default: return marker >= Marker::FirstApplication ? Status::Success : Status::Unsupported;
    }
  }

  Status ReadFrame(ByteReader& in) {
    const uint8_t precision = TRY(in.U8());
    const uint16_t height = TRY(in.BigEndianU16());
    const uint16_t width = TRY(in.BigEndianU16());
    if (precision != 8 || TRY(in.U8()) != frame_.size()) return Status::Unsupported;
    frame_ = TRY(in.Read<decltype(frame_)>());
    headers_.Extent = TRY(CheckedImageSize(width, height));

    const auto& [luminance, blue, red] = frame_;
    headers_.Subsampling = IsSampled(luminance, 2) ? 2 : 1;
    const bool isAccepted = IsSampled(luminance, headers_.Subsampling) && IsSampled(blue, 1) && IsSampled(red, 1);
    return isAccepted ? Status::Success : Status::Unsupported;
  }

  Status ReadQuantizationTable(ByteReader& in) {
    const auto [id, isWide] = TRY(in.Read<NibblePair>());
    if (isWide != 0 || id >= headers_.QuantizationTables.size()) return Status::Unsupported;
    headers_.QuantizationTables[id] = TRY(in.Read<QuantizationTable>());
    ++quantizationTables_;
    return Status::Success;
  }

  Status ReadHuffmanTable(ByteReader& in) {
    const auto [id, tableClass] = TRY(in.Read<NibblePair>());
    const auto counts = TRY(in.Read<std::array<uint8_t, Code::LongestCode>>());
    const ByteSpan symbols = TRY(in.Bytes(std::accumulate(counts.begin(), counts.end(), size_t{0})));
    auto& codes = tableClass == 0 ? headers_.DcCodes : headers_.AcCodes;
    if (tableClass > 1 || id >= codes.size()) return Status::Success;
    const Code::Fit fit = codes[id].emplace().AssignByCounts(counts, symbols);
    return fit == Code::Fit::OverSubscribed ? Status::Unsupported : Status::Success;
  }

  Status ReadScanHeader(ByteReader in) {
    const bool hasFrame = headers_.Subsampling != 0;
    const bool hasUsualTables = quantizationTables_ == 2 && (huffmanSegments_ == 1 || huffmanSegments_ == 4);
    if (!hasFrame || !hasUsualTables || TRY(in.U8()) != frame_.size()) return Status::Unsupported;
    for (size_t i = 0; i < frame_.size(); ++i) {
      const NibblePair tables = TRY(in.Read<ScanComponent>()).DcAndAcTable;
      headers_.Components[i] = {TRY(FindTable(headers_.QuantizationTables, frame_[i].QuantizationTable)),
                                TRY(FindTable(headers_.DcCodes, tables.High)),
                                TRY(FindTable(headers_.AcCodes, tables.Low))};
    }
    return Status::Success;
  }

  Headers& headers_;
  std::array<FrameComponent, 3> frame_{};
  size_t quantizationTables_ = 0;
  size_t huffmanSegments_ = 0;
};

}  // namespace

Result<Marker> ReadMarker(ByteReader& in) {
  if (TRY(in.U8()) != MarkerPrefix) return Status::Unsupported;
  uint8_t code = MarkerPrefix;
  while (code == MarkerPrefix) code = TRY(in.U8());
  return Marker{code};
}

Result<Owned<Headers>> ParseHeaders(ByteSpan file) {
  auto headers = TRY(Make<Headers>());
  TRY(HeaderParser{*headers}.Parse(file));
  return headers;
}

}  // namespace tavrel::jpeg
