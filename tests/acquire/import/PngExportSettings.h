#pragma once
// The picture export's settings that write PNG files, as a user who picks
// that format in the import's conversion leaves them.

#include <cstdio>

#include "audio/encoders/TEncoderSettings.h"

namespace lumira::test {

inline TEncoderSettings PngExportSettings() {
  TEncoderSettings png{};
  InitEncoderSettings(kEncoderPicture, &png, false);
  SetAreaInt(png.area, picture_area::kConvertFormat, 1);
  std::snprintf(reinterpret_cast<char*>(png.area + picture_area::kExtension), picture_area::kExtensionSize, "png");
  return png;
}

}  // namespace lumira::test
