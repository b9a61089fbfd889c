/*
 * Reads the time and size of a picture and its edit side file, and converts the pair to and from a
 * fixed byte form. Both conversions walk the fields in the same order, so the bytes from ToBytes
 * give an equal stamp back through FromBytes.
 */
#include "thumbs/thumbnail/ThumbnailStamps.h"

#include <algorithm>

#include "files/model/EditSideFilePath.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

std::array<uint8_t, TFileDateSizeStamp::Size> TFileDateSizeStamp::ToBytes() const {
  std::vector<uint8_t> out;
  out.reserve(Size);
  for (const TFileStamp* stamp : {&picture, &sideFile}) {
    le::Put(out, stamp->timeLow);
    le::Put(out, stamp->timeHigh);
    le::Put(out, stamp->sizeLow);
    le::Put(out, stamp->sizeHigh);
  }
  // Two stamps of four 32-bit words make 2 × 4 × 4 = 32 bytes, so the copy fills the array
  // exactly.
  std::array<uint8_t, Size> bytes{};
  std::copy(out.begin(), out.end(), bytes.begin());
  return bytes;
}

// `bytes` must point to at least 32 readable bytes, as no length comes with it.
TFileDateSizeStamp TFileDateSizeStamp::FromBytes(const uint8_t* bytes) {
  TFileDateSizeStamp stamp;
  size_t offset = 0;
  for (TFileStamp* part : {&stamp.picture, &stamp.sideFile}) {
    for (DWORD* word : {&part->timeLow, &part->timeHigh, &part->sizeLow, &part->sizeHigh}) {
      le::Get(bytes, Size, offset, *word);
      offset += 4;
    }
  }
  return stamp;
}

BOOL ReadFileStamp(const char* path, TFileStamp& stamp) {
  stamp = {};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return FALSE;
  // Both words are tested together, since a valid time can have a zero low word.
  const FILETIME& time =
      (data.ftLastWriteTime.dwLowDateTime | data.ftLastWriteTime.dwHighDateTime) != 0 ? data.ftLastWriteTime
                                                                                      : data.ftCreationTime;
  stamp.timeLow = time.dwLowDateTime;
  stamp.timeHigh = time.dwHighDateTime;
  stamp.sizeLow = data.nFileSizeLow;
  stamp.sizeHigh = data.nFileSizeHigh;
  return TRUE;
}

BOOL ReadPictureStamp(const char* path, TFileDateSizeStamp& stamp) {
  stamp = {};
  if (!ReadFileStamp(path, stamp.picture)) return FALSE;
  ReadFileStamp(EditSideFilePath(path).c_str(), stamp.sideFile);
  return TRUE;
}
