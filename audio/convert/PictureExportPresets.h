#pragma once
// The picture record of an export whose profile the caller fixes: the
// e-mail copies, the screen slideshows and the batch runs fill it without
// reading the profile file, and the export dialog then shows only that
// profile.

#include "audio/encoders/TEncoderSettings.h"

// The installed profiles the callers name.
enum : int {
  kPictureProfileBest = 1,
  kPictureProfileEmail = 12,
  kPictureProfileScreen = 13,
  kPictureProfileCd = 14,
  kPictureProfileTelevision = 15,
};

// Clears the whole record and fills its picture part for `profileId`; an
// unknown ID gets the best-quality values with its own ID as the preset.
void InitPictureExportSettings(TEncoderSettings& settings, int profileId);
