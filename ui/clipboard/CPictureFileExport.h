#pragma once
// The clipboard picture written as a JPEG (".jpg", ".jpeg") or BMP (".bmp")
// file, chosen by the name's extension; other extensions are refused. Each
// file replaces an old one only when it is complete.

#include "ui/clipboard/IClipboardServices.h"

class CPictureFileExport : public IClipboardPictureExport {
 public:
  static constexpr int kJpegQuality = 90;
  // 0 on success, 1 for an extension no writer takes, 2 for a failed write.
  int ExportDib24(const char* path, const BYTE* dib, size_t size) override;
};
