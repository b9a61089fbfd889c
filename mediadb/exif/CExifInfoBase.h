#pragma once
// What the photo identification step asks of one picture's EXIF data.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CExifInfoBase {
 public:
  virtual int GetCaptureTime(SYSTEMTIME* time) = 0;
  virtual bool GetFlash(int32_t* value) = 0;
  virtual ~CExifInfoBase() = default;
};
