#pragma once
// Windows bitmap files of 16, 24 or 32 bits: the 14-byte file header, the
// info header and the pixels at offset 54, no colour table.

#include "imaging/export/CBitmapExportBase.h"

class CBmpExport : public CBitmapExportBase {
 public:
  int Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
            IImageExportOptions* options) override;
  void InitFormat() override;
};
