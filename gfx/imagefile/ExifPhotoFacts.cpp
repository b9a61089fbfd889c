/*
 * Collects a photo's turn, mirror and shooting date, with the file extension deciding the source:
 * TIFF names go to the TIFF orientation reader, JPEG names to CExifFile. Both sources have their
 * orientation translated by ExifOrientationToTurn. A file with any other extension gets the
 * default facts without being opened.
 */
#include "gfx/imagefile/ExifPhotoFacts.h"

#include <cstring>
#include <initializer_list>

#include "platform/base/CRT.h"
#include "platform/imaging/CExifFile.h"
#include "platform/imaging/PictureDecoders.h"
#include "platform/kernel/Time.h"

namespace {

constexpr int kOrientationTag = 274;
constexpr int kDateTimeOriginalTag = 36867;

bool HasExtension(const char* path, std::initializer_list<const char*> extensions) {
  // The last dot may belong to a folder: "a.b/photo" yields ".b/photo", which matches no
  // extension.
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  for (const char* extension : extensions)
    if (_stricmp(dot, extension) == 0) return true;
  return false;
}

// Exif blocks live in JPEG files here; reading others for one would cost a
// file open per picture of a folder listing for nothing.
bool MayHoldExif(const char* path) { return HasExtension(path, {".jpg", ".jpeg", ".jpe", ".jfif"}); }

// The caller must have checked that the text reaches at + count. The value is written only if
// every character is a digit; four digits give at most 9999, which fits a WORD.
bool Digits(const char* text, int at, int count, WORD& value) {
  WORD number = 0;
  for (int i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = static_cast<WORD>(number * 10 + (text[i] - '0'));
  }
  value = number;
  return true;
}

}  // namespace

ExifOrientationTurn ExifOrientationToTurn(int orientation) {
  switch (orientation) {
    case 2: return {0, true};
    case 3: return {180, false};
    case 4: return {180, true};
    // A transpose: the mirror moves the stored top-left corner to the top right, and 270 degrees
    // clockwise brings it back to the top left.
    case 5: return {270, true};
    case 6: return {90, false};
    case 7: return {90, true};
    case 8: return {270, false};
    default: return {0, false};
  }
}

int ExifOrientationToRotation(int orientation) { return ExifOrientationToTurn(orientation).rotation; }

bool ParseExifDateTime(const char* text, SYSTEMTIME& date) {
  // 19 characters is the length of "YYYY:MM:DD hh:mm:ss"; text after them is ignored.
  if (!text || std::strlen(text) < 19) return false;
  SYSTEMTIME read{};
  if (!Digits(text, 0, 4, read.wYear) || !Digits(text, 5, 2, read.wMonth) || !Digits(text, 8, 2, read.wDay) ||
      !Digits(text, 11, 2, read.wHour) || !Digits(text, 14, 2, read.wMinute) || !Digits(text, 17, 2, read.wSecond))
    return false;
  // Cameras without a set clock write zeros; the round trip through the
  // file time refuses those and fills the day of the week.
  FILETIME moment{};
  // Accepts the years 1901 to 2199. SystemTimeToFileTime rejects impossible dates such as 30
  // February, and until all checks pass the caller's date stays untouched.
  if (read.wYear <= 1900 || read.wYear >= 2200 || !SystemTimeToFileTime(&read, &moment) ||
      !FileTimeToSystemTime(&moment, &read))
    return false;
  date = read;
  return true;
}

int ReadTiffFileOrientation(const char* path) {
  if (!path || !HasExtension(path, {".tif", ".tiff"})) return 0;
  return lumira::imaging::ReadTiffOrientation(path);
}

ExifPhotoFacts ReadExifPhotoFacts(const char* path) {
  ExifPhotoFacts facts;
  if (!path) return facts;
  // A TIFF with an orientation ends here, without a shooting date; zero falls through to the JPEG
  // check.
  if (const int orientation = ReadTiffFileOrientation(path); orientation != 0) {
    const ExifOrientationTurn turn = ExifOrientationToTurn(orientation);
    facts.rotation = turn.rotation;
    facts.mirror = turn.mirror;
    return facts;
  }
  if (!MayHoldExif(path)) return facts;
  CExifFile* exif = CExifFile::Create();
  if (exif->Open(path)) {
    if (CExifProperty* property = exif->GetProperty(kOrientationTag)) {
      // The type is checked before the value is taken; a property of another type leaves the
      // defaults standing.
      if (property->GetType() == CExifProperty::kInteger) {
        const ExifOrientationTurn turn = ExifOrientationToTurn(property->GetInt());
        facts.rotation = turn.rotation;
        facts.mirror = turn.mirror;
      }
      property->Release();
    }
    if (CExifProperty* property = exif->GetProperty(kDateTimeOriginalTag)) {
      if (property->GetType() == CExifProperty::kText)
        facts.hasShootingDate = ParseExifDateTime(property->GetText().GetString(), facts.shootingDate);
      property->Release();
    }
  }
  // Runs whether or not Open succeeded; a return added between Create and here would leak the
  // object.
  exif->Release();
  return facts;
}

int GetExifRotationOfFile(const char* path) { return ReadExifPhotoFacts(path).rotation; }
