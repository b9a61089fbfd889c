#pragma once
// The exporters that stand where the imaging kit wrote TIFF and the simpler
// formats: a kit quality factor and format number choose the encoder
// (libtiff, libpng or ImageMagick), as the stored options name them.

#include <cstdint>
#include <vector>

#include "imaging/export/CBitmapExportBase.h"

class CLeadToolExport : public CBitmapExportBase {
 public:
  static constexpr int kDefaultQualityFactor = 2;
  static constexpr int kDefaultFormat = 3;
  // The kit's format numbers the encoders take.
  enum KitFormat : int {
    kTiff = 3,
    kTiffJpeg444 = 11,
    kTiffJpeg422 = 24,
    kTiffJpeg411 = 22,
    kPcx = 1,
    kPng = 75,
    kPsd = 76,
    kSunRaster = 55,
    kTga = 4,
    kTgaRle = 262,
    kPpmAscii = 106,
    kPpmBinary = 107,
  };

  int Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
            IImageExportOptions* options) override;
  void SetKitFormat(int format) { m_kitFormat = format; }
  int GetKitFormat() const { return m_kitFormat; }

  // The file bytes of a 24-bit picture in a kit format; false for a format
  // no encoder takes or a failed encode.
  static bool Encode(int format, int qualityFactor, const Pixels& pixels, std::vector<uint8_t>& out);

 protected:
  int m_qualityFactor = kDefaultQualityFactor;

 private:
  int m_kitFormat = kDefaultFormat;
};

class CLeadTool_TiffExport : public CLeadToolExport {
 public:
  int CreateOptions(IImageExportOptions** options) override;
  void InitFormat() override;
};

class CLTSimpleOptions;

class CLTSimpleExport : public CLeadToolExport {
 public:
  CLTSimpleExport();
  ~CLTSimpleExport() override;
  CLTSimpleExport(const CLTSimpleExport&) = delete;
  CLTSimpleExport& operator=(const CLTSimpleExport&) = delete;

  int GetFormats(int* count, const ExportFormatEntry** first) override;
  // The first table entry whose extension ends the name sets the format.
  int Open(const char* targetName) override;
  int CreateOptions(IImageExportOptions** options) override;
  void InitFormat() override;
  // Chooses sub-format `index` of the table without a name.
  int SelectSubFormat(int index);

 private:
  CLTSimpleOptions* m_options;
};
