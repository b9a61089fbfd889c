#pragma once
// What a photo's Exif block says about showing it: the turn its orientation
// asks for (the camera stores the sensor's pixels and notes how it was
// held) and when it was taken. Every value of tag 274 is a mirror of the
// stored pixels (left and right exchanged) followed by a clockwise turn:
// 2 mirrors, 4 mirrors and turns by 180, 5 by 270, 7 by 90; the quarter
// turns (5 to 8) exchange the shown width and height.

#include "platform/base/WinTypes.h"

struct ExifPhotoFacts {
  // 0, 90, 180 or 270 degrees clockwise as the picture is seen.
  int rotation = 0;
  // Left and right of the stored pixels exchanged before the turn.
  bool mirror = false;
  bool hasShootingDate = false;
  SYSTEMTIME shootingDate{};  // local time of the camera, as stored
};

// Nothing for a file without Exif data, of another kind or unreadable.
ExifPhotoFacts ReadExifPhotoFacts(const char* path);
int GetExifRotationOfFile(const char* path);
// A TIFF's orientation (1 to 8) from its first directory, where a JPEG has
// it in its Exif block; 0 for a file not named as a TIFF or unreadable.
int ReadTiffFileOrientation(const char* path);
struct ExifOrientationTurn {
  int rotation = 0;  // clockwise, after the mirror
  bool mirror = false;
};
// The one reading of an orientation value (tag 274); values outside 1 to 8
// show the pixels as stored.
ExifOrientationTurn ExifOrientationToTurn(int orientation);
// Its turn alone.
int ExifOrientationToRotation(int orientation);
// A DateTimeOriginal text, "YYYY:MM:DD hh:mm:ss"; false for anything else
// and for a date that is no calendar date.
bool ParseExifDateTime(const char* text, SYSTEMTIME& date);
