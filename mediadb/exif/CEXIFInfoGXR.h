#pragma once
// The EXIF data of one picture file for the photo identification step.

#include "mediadb/exif/CExifInfoBase.h"

class CEXIFInfoGXR : public CExifInfoBase {
 public:
  // A path longer than the buffer is refused: both reads then give nothing.
  explicit CEXIFInfoGXR(const char* path);
  int GetCaptureTime(SYSTEMTIME* time) override;
  bool GetFlash(int32_t* value) override;

 private:
  char m_path[260] = {};
};
