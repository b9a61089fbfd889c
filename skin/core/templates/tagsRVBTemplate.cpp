#include "skin/core/templates/tagsRVBTemplate.h"

#include <cstring>

#include "skin/render/CRVMultipleTextFormat.h"

namespace {

std::unique_ptr<CRVMultipleTextFormat> Duplicate(const std::unique_ptr<CRVMultipleTextFormat>& format) {
  if (!format) return nullptr;
  return std::unique_ptr<CRVMultipleTextFormat>(static_cast<CRVMultipleTextFormat*>(format->Clone()));
}

}  // namespace

tagsRVBTemplate::tagsRVBTemplate() = default;
tagsRVBTemplate::~tagsRVBTemplate() = default;

tagsRVBTemplate::tagsRVBTemplate(const tagsRVBTemplate& other) : tagsRVTemplate() { *this = other; }

tagsRVBTemplate& tagsRVBTemplate::operator=(const tagsRVBTemplate& other) {
  if (this == &other) return *this;
  options = other.options;
  style = other.style;
  rect = other.rect;
  std::memcpy(text, other.text, sizeof text);
  flags = other.flags;
  extendedFlags = other.extendedFlags;
  standardDib = other.standardDib;
  pressedDib = other.pressedDib;
  disabledDib = other.disabledDib;
  hiliteDib = other.hiliteDib;
  secondDib = other.secondDib;
  thirdDib = other.thirdDib;
  placement = other.placement;
  hilitePlacement = other.hilitePlacement;
  secondPlacement = other.secondPlacement;
  thirdPlacement = other.thirdPlacement;
  styleEx = other.styleEx;
  genericOffset = other.genericOffset;
  genericType = other.genericType;
  genericOptions = other.genericOptions;
  font = other.font;
  for (int i = 0; i < 4; ++i) textColors[i] = other.textColors[i];
  disabledColor = other.disabledColor;
  textOffset = other.textOffset;
  textFormat = other.textFormat;
  minTextExtent = other.minTextExtent;
  maxTextExtent = other.maxTextExtent;
  borderFields = other.borderFields;
  borderStyle = other.borderStyle;
  secondDisabledDib = other.secondDisabledDib;
  secondDisabledPlacement = other.secondDisabledPlacement;
  markerDib = other.markerDib;
  markerPlacement = other.markerPlacement;
  markerColor = other.markerColor;
  markerRect = other.markerRect;
  markerStyle = other.markerStyle;
  disabledDIBIndex = other.disabledDIBIndex;
  disabledCheckedDIBIndex = other.disabledCheckedDIBIndex;
  animationDIBIndex = other.animationDIBIndex;
  animationHighlightDIBIndex = other.animationHighlightDIBIndex;
  for (int i = 0; i < 4; ++i) animationType[i] = other.animationType[i];
  handledKeys = other.handledKeys;
  multiFormat = Duplicate(other.multiFormat);
  iconDib = other.iconDib;
  iconPlacement = other.iconPlacement;
  iconCount = other.iconCount;
  iconIndex = other.iconIndex;
  iconOffset = other.iconOffset;
  iconAnimation = other.iconAnimation;
  return *this;
}
