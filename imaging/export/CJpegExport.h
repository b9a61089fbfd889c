#pragma once
// JPEG files: baseline YCbCr with 2 × 2 chroma subsampling, quality 95
// unless the options say otherwise.

#include "imaging/export/CBitmapExportBase.h"

class CJpegExport : public CBitmapExportBase {
 public:
  static constexpr int kDefaultQuality = 95;
  int Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
            IImageExportOptions* options) override;
  int CreateOptions(IImageExportOptions** options) override;
  void InitFormat() override;
};
