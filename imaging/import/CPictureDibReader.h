#pragma once
// The importers' side of loading a picture file as a DIB for the layers
// below: registered at start (RegisterPictureDibReaderService).

#include "files/media/PictureDib.h"

class CPictureDibReader final : public IPictureDibReader {
 public:
  bool ReadInfo(const char* path, PictureDibInfo& info) override;
  bool DecodeInto(const char* path, BITMAPINFOHEADER* dib, unsigned size) override;
};

void RegisterPictureDibReaderService();
