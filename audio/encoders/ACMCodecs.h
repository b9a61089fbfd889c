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
