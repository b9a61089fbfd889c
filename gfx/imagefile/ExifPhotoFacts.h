#pragma once
// What a photo's Exif block says about showing it: the turn its orientation
// asks for (the camera stores the sensor's pixels and notes how it was
// held) and when it was taken. Only the plain turns count (orientation 3, 6
// and 8); the rare mirrored values are shown as stored.

#include "platform/base/WinTypes.h"

struct ExifPhotoFacts {
  // 0, 90, 180 or 270 degrees clockwise as the picture is seen.
  int rotation = 0;
  bool hasShootingDate = false;
  SYSTEMTIME shootingDate{};  // local time of the camera, as stored
};

// Nothing for a file without Exif data, of another kind or unreadable.
ExifPhotoFacts ReadExifPhotoFacts(const char* path);
int GetExifRotationOfFile(const char* path);
// The turn for an orientation value (tag 274).
int ExifOrientationToRotation(int orientation);
// A DateTimeOriginal text, "YYYY:MM:DD hh:mm:ss"; false for anything else
// and for a date that is no calendar date.
bool ParseExifDateTime(const char* text, SYSTEMTIME& date);
