#pragma once
// Camera RAW pictures (".dng", ".cr2", ".nef" and the other RAW names),
// developed by LibRaw with the options stored for each picture in section
// "RawParameter" of its edit side file. Each importer carries a decoder of
// its own, so pictures can be developed on several threads at once; a
// picture is developed once per importer, however often it is read.

#include <string>

#include "acquire/raw/RawDecoder.h"
#include "imaging/import/CImageImportBase.h"

// What the side file says about developing one picture, with the defaults
// of a picture that has none.
struct RawDevelopOptions {
  int brightness = 10;  // tenths of the brightness factor
  int blackPoint = -1;  // -1 keeps the camera's black level
  int highlight = 0;    // 0 clip, 1 unclipped, 2 blend, 3..9 rebuild
  int useCameraWhiteBalance = 0;
  int interpolationQuality = -1;  // -1 automatic, 0 bilinear, 1 and 2 VNG, 3 AHD
  int halfSizeColorImage = 0;     // half size only for the value 1
  int wholeImageWhiteBalance = 0;

  static RawDevelopOptions ReadFor(const char* picturePath);
  bool HalfSize() const { return halfSizeColorImage == 1; }
  double BrightnessFactor() const { return brightness * 0.1; }
};

class CRawImport : public CImageImportBase {
 public:
  static constexpr int kCapabilities = IMPORT_QUIET | IMPORT_THUMBNAIL;
  // The longest path the importer keeps (one less than its 260-byte field).
  static constexpr size_t kMaxPath = 259;

  CRawImport() = default;
  ~CRawImport() override = default;

  // 0 for a RAW name, 4 for any other name or one that is too long.
  int Open(const char* name) override;
  // 5 without a name; 4 when the file is no RAW picture LibRaw develops (its
  // reason goes to the log). The picture is developed at the first read,
  // whatever `kind` asks, so that a read for a thumbnail or a preview can
  // develop it at half size; IMPORT_HALF_SIZE is offered where the
  // decoder's half size is exactly half the picture (a colour-filter sensor
  // with square pixels).
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  // 3 when rows are missing (a buffer too small, a picture that did not
  // develop) or the thumbnail did not decode. IMPORT_HALF_SIZE with a buffer
  // too small for the whole picture develops it at half size.
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

  // The picture's flip code (0, 3, 5, 6; bit value 4 exchanges the sides).
  int GetFlip() const { return m_flip; }

 private:
  // The sides of the developed picture, and whether half size halves them
  // exactly; false (with the reason logged) when the file is no picture the
  // decoder handles.
  bool Identify();
  // Develops the picture (once for each size); false with the reason logged.
  bool Develop(bool half);
  bool OpenDecoder(bool half = false);
  bool Fail(const std::string& why);
  // Puts the developed picture into the caller's buffer as bottom-up
  // B, G, R rows, whole rows only.
  void WriteRows();
  void WriteThumbnail();

  RawDecoder m_decoder;
  RawDevelopOptions m_options;
  BYTE* m_buffer = nullptr;
  unsigned m_bufferSize = 0;
  bool m_rowsIncomplete = false;
  bool m_thumbnailFailed = false;
  int m_flip = 0;
  std::string m_path;
  std::string m_linuxPath;
  bool m_hasPath = false;
  int m_status = 0;
  int m_outputWidth = 0;   // of what the last read wrote
  int m_outputHeight = 0;
  int m_fullWidth = 0;     // of the developed picture at full size
  int m_fullHeight = 0;
  bool m_identified = false;
  bool m_halvesExactly = false;
  RawRgbImage m_image;
  bool m_developed = false;
  bool m_developedHalf = false;
};
