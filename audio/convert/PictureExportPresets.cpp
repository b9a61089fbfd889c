#include "audio/convert/PictureExportPresets.h"

#include <cstring>

#include "imaging/save/CPictureSaveParams.h"

namespace {

struct Preset {
  int id;
  bool reencode;
  bool slideshow;
  int width;
  int height;
};

// Every other ID is exported like the best-quality profile.
constexpr Preset kPresets[] = {
    {kPictureProfileEmail, false, false, 800, 600},
    {kPictureProfileScreen, true, true, 1024, 768},
    {kPictureProfileTelevision, true, false, 1440, 1152},
};
constexpr Preset kBest = {kPictureProfileBest, true, false, 0, 0};

}  // namespace

void InitPictureExportSettings(TEncoderSettings& settings, int profileId) {
  settings = TEncoderSettings{};
  settings.type = kEncoderPicture;
  Preset preset = kBest;
  for (const Preset& row : kPresets)
    if (row.id == profileId) preset = row;
  BYTE* area = settings.area;
  using namespace picture_area;
  std::memcpy(area + kExtension, ".jpg", 4);
  // The profile's size is recorded but not applied: only the export
  // dialog, which takes the profile from the file, turns resizing on.
  SetAreaInt(area, kResize, 0);
  SetAreaInt(area, kEnlarge, 0);
  SetAreaInt(area, kCopySideFile, 0);
  SetAreaInt(area, kJpegQuality, CPictureSaveParams::ReadDefaultJpegQuality());
  SetAreaInt(area, kConvertFormat, preset.reencode ? 1 : 0);
  SetAreaInt(area, kApplyEdits, 1);
  SetAreaInt(area, kOverwrite, 1);
  SetAreaInt(area, kSlideshow, preset.slideshow ? 1 : 0);
  SetAreaInt(area, kDrawComment, 1);
  SetAreaInt(area, kWidth, preset.width);
  SetAreaInt(area, kHeight, preset.height);
  SetAreaInt(area, kPresetProfile, profileId);
}
