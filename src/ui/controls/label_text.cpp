#include "ui/controls/label_text.h"

#include "display/layers/one_shots.h"
#include "display/layers/volume_images.h"

namespace tavrel {
namespace {

constexpr StringView SeparatorText = u"STR_LINE";
constexpr StringView IconMarker = u"NRVGUID:";
// The marker, the GUID and one character to set them off.
constexpr size_t IconPrefixLength = 45;
constexpr int PictureTop = 19;

}  // namespace

bool DrawLabelGraphic(const Rect& area, StringView text) {
  if (text != SeparatorText) return CreateImageLayerFromFfs({area.X, area.Y + PictureTop}, text) != Status::Unsupported;
  CreateShadedBarLayer(area);
  return true;
}

Result<Guid> IconKeyOf(StringView help) {
  if (!help.starts_with(IconMarker)) return Status::NotFound;
  return ParseGuidText(help.substr(IconMarker.size()));
}

StringView WithoutIconKey(StringView text) {
  return text.starts_with(IconMarker) ? text.substr(std::min(IconPrefixLength, text.size())) : text;
}

}  // namespace tavrel
