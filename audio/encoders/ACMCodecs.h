#pragma once
// The compression codecs the ACM encoder type can write here, each with
// the formats it offers from the program's 16-bit stereo 44,100 Hz PCM:
// what the codec dialog lists in place of the installed drivers.

#include <string>
#include <vector>

#include "platform/media/Acm.h"

struct TACMCodecFormat {
  WAVEFORMATEX format;
  std::string name;
};

struct TACMCodec {
  WORD tag;
  std::string name;
  std::string description;
  std::vector<TACMCodecFormat> formats;  // only those that can be written
};

// The codecs with at least one format that can be written from `source`.
std::vector<TACMCodec> GetACMCodecs(const WAVEFORMATEX& source);

// Completes `format` (room for `size` bytes) with the first format of the
// codec `tag` that has the channels and sample rate it holds on entry, as
// the codecs offer them for the program's PCM. ACMERR_NOTPOSSIBLE leaves
// the record as it came when no such format exists.
MMRESULT CompleteACMFormat(WAVEFORMATEX* format, WORD tag, DWORD size);
// Whether `format` is, field for field, one the codec of its tag offers.
bool IsOfferedACMFormat(const WAVEFORMATEX& format);
