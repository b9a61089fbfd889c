#pragma once
// How full the disc the album is to be burnt to would be: the status bar's
// meter (0 to 1000, full at one and a half times the medium's nominal
// capacity) and its label, for an audio CD (by playing length), a data CD
// or a data DVD (by the bytes of the album's files).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct AlbumCapacity {
  enum BurnType : int { kAudioCd = 0, kDataCd = 1, kDataDvd = 2 };
  static constexpr int kFullMeter = 1000;

  int level = 0;
  CString label;

  // An unknown burn type measures as a data CD.
  static AlbumCapacity Measure(int burnType, INT64 lengthMs, INT64 bytes);
};
