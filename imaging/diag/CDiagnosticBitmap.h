#pragma once
// A copy of a 24-bit picture that is written as a BMP file when the object
// goes, if anything was copied into it: the stages of an image filter can
// be looked at afterwards. Files go to the "Diagnostics" folder of the
// common configuration folder, never to the current folder; a name with a
// folder part keeps only its last part.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CDiagnosticBitmap {
 public:
  CDiagnosticBitmap(int width, int height, const char* fileName);
  ~CDiagnosticBitmap();
  CDiagnosticBitmap(const CDiagnosticBitmap&) = delete;
  CDiagnosticBitmap& operator=(const CDiagnosticBitmap&) = delete;

  // Source rows already padded to 4 bytes. A 0 × 0 call copies nothing.
  void CopyPacked(const BYTE* source, int width, int height);
  // Source rows `sourceStride` bytes apart.
  void CopyRows(const BYTE* source, int width, int height, int sourceStride);

  // The file the object writes, in drive form; empty without a folder.
  static std::string TargetPath(const char* fileName);
  // The BMP file as it is written.
  std::vector<BYTE> FileBytes() const;

 private:
  // Keeps the buffer for the same size, else makes one for the new size;
  // false when the size is refused.
  bool Resize(int width, int height);

  int m_height = 0;
  int m_width = 0;
  int m_size = 0;
  int m_written = 0;
  std::vector<BYTE> m_buffer;
  std::string m_fileName;
};
