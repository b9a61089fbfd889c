#pragma once
// Turns a reader's stored samples into 16-bit PCM at the same rate and
// channel count, for the normalising reader. PCM of 8, 24 and 32 bits is
// narrowed or widened here; other encodings are refused, so the reader's
// open fails instead of playing noise.

#include "platform/base/WinTypes.h"

struct WAVEFORMATEX;

class CDecompression {
 public:
  // False when the format cannot be brought to 16-bit PCM.
  bool Init(const WAVEFORMATEX& source);
  // 16-bit bytes that `inputBytes` stored bytes give (whole samples only).
  DWORD GetOutputSize(DWORD inputBytes) const;
  // Stored bytes needed for `outputBytes` 16-bit bytes.
  DWORD GetInputSize(DWORD outputBytes) const;
  // Converts `inputBytes` stored bytes at `data` in place; `data` must hold
  // the larger of input and output. Answers the output bytes.
  DWORD Convert(BYTE* data, DWORD inputBytes) const;

 private:
  int m_sampleBytes = 2;
};
