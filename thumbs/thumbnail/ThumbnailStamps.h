#pragma once
// What a stored thumbnail was made from: the last-write time and size of a
// picture and of its edit side file (".jpx"), so that a changed picture or a
// changed edit makes the stored thumbnail stale.

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

// On disk: the last-write time (or the creation time when the last-write
// time is zero) and the 64-bit size, each as two 32-bit words, low first.
struct TFileStamp {
  DWORD timeLow = 0;
  DWORD timeHigh = 0;
  DWORD sizeLow = 0;
  DWORD sizeHigh = 0;

  bool IsZero() const { return (timeLow | timeHigh | sizeLow | sizeHigh) == 0; }
  bool operator==(const TFileStamp&) const = default;
};

// On disk: 32 bytes, the picture's stamp, then its side file's (zero when
// there is none).
struct TFileDateSizeStamp {
  static constexpr DWORD Size = 32;

  TFileStamp picture;
  TFileStamp sideFile;

  bool IsZero() const { return picture.IsZero() && sideFile.IsZero(); }
  bool operator==(const TFileDateSizeStamp&) const = default;

  std::array<uint8_t, Size> ToBytes() const;
  static TFileDateSizeStamp FromBytes(const uint8_t* bytes);
};

// FALSE, with a zero stamp, when the file does not exist.
BOOL ReadFileStamp(const char* path, TFileStamp& stamp);
// FALSE when the picture does not exist; the side-file half stays zero when
// the side file does not.
BOOL ReadPictureStamp(const char* path, TFileDateSizeStamp& stamp);
