/*
 * Reads the capture time and the flash value from a picture's EXIF data. Each call opens the file
 * anew through the EXIF library and reads one property; the object keeps only the path. On failure
 * the caller's variable stays unchanged.
 */
#include "mediadb/exif/CEXIFInfoGXR.h"

#include <cstring>
#include <memory>

#include "platform/imaging/CExifFile.h"
#include "mediadb/exif/ExifLibrary.h"
#include "platform/base/CRT.h"

namespace {

constexpr int kTagFlash = 0x9209;
constexpr int kTagDateTimeOriginal = 0x9003;

// Lets unique_ptr give library objects back through Release instead of delete.
struct Released {
  void operator()(CExifFile* file) const { file->Release(); }
  void operator()(CExifProperty* property) const { property->Release(); }
};

bool IsJpg(const char* path) {
  const size_t length = std::strlen(path);
  // Compares the last four characters in any case: "A.JPG" passes, "a.jpeg" does not.
  return length >= 4 && _stricmp(path + length - 4, ".jpg") == 0;
}

// Two or four digits at `at` of "YYYY:MM:DD HH:MM:SS".
bool Digits(const char* text, size_t at, size_t count, WORD* value) {
  WORD number = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = static_cast<WORD>(number * 10 + (text[i] - '0'));
  }
  *value = number;
  return true;
}

}  // namespace

CEXIFInfoGXR::CEXIFInfoGXR(const char* path) {
  // The strict comparison leaves room for the terminating zero, so 259 characters is the longest
  // path kept.
  if (path && std::strlen(path) < sizeof m_path) std::strcpy(m_path, path);
}

int CEXIFInfoGXR::GetCaptureTime(SYSTEMTIME* time) {
  if (!time || !m_path[0] || !IsJpg(m_path)) return 0;
  std::unique_ptr<CExifFile, Released> file(GetExifInterface());
  if (!file || !file->Open(m_path)) return 0;
  std::unique_ptr<CExifProperty, Released> property(file->GetProperty(kTagDateTimeOriginal));
  if (!property || property->GetType() != CExifProperty::kText) return 0;
  const CString& text = property->GetText();
  // The seconds end at index 18, so 19 characters keep every Digits call inside the text.
  if (text.GetLength() < 19) return 0;
  // Filled as a copy, so a bad digit halfway leaves *time alone; wDayOfWeek keeps the caller's
  // value.
  SYSTEMTIME read = *time;
  const char* t = text.GetString();
  if (!Digits(t, 0, 4, &read.wYear) || !Digits(t, 5, 2, &read.wMonth) || !Digits(t, 8, 2, &read.wDay) ||
      !Digits(t, 11, 2, &read.wHour) || !Digits(t, 14, 2, &read.wMinute) || !Digits(t, 17, 2, &read.wSecond))
    return 0;
  read.wMilliseconds = 0;
  *time = read;
  return 1;
}

bool CEXIFInfoGXR::GetFlash(int32_t* value) {
  if (!value || !m_path[0]) return false;
  std::unique_ptr<CExifFile, Released> file(GetExifInterface());
  if (!file || !file->Open(m_path)) return false;
  // Declared after `file`, so the property is released before the file it came from.
  std::unique_ptr<CExifProperty, Released> property(file->GetProperty(kTagFlash));
  if (!property || property->GetType() != CExifProperty::kInteger) return false;
  *value = property->GetInt();
  return true;
}
