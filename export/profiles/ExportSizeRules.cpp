#include "export/profiles/ExportSizeRules.h"

#include "export/profiles/CExportPictureListItem.h"

namespace export_size {

int HeightFromWidth(int ratio, int width, int height, int presetHeight) {
  switch (ratio) {
    case CExportPictureListItem::kRatio3x2: return width / 3 * 2;
    case CExportPictureListItem::kRatio4x3: return width / 4 * 3;
    case CExportPictureListItem::kRatio16x9: return width / 16 * 9;
    default: return presetHeight > 0 ? presetHeight : height;
  }
}

int WidthFromHeight(int ratio, int height, int width) {
  switch (ratio) {
    case CExportPictureListItem::kRatio3x2: return height / 2 * 3;
    case CExportPictureListItem::kRatio4x3: return height / 3 * 4;
    case CExportPictureListItem::kRatio16x9: return height / 9 * 16;
    default: return width;
  }
}

int FaderFromWidth(int width) {
  int position = 0;
  for (int i = 0; i < kFaderSteps; ++i)
    if (width >= kFaderSizes[i].width) position = i;
  return position;
}

int FieldNumber(const std::string& text) {
  long long number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // The fields take five digits; a longer run stops at the largest size.
    if (number > 29999) return 29999;
  }
  return static_cast<int>(number);
}

}  // namespace export_size
