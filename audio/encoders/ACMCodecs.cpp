/*
 * Builds the list of compression formats that can be made from a given PCM source, and answers
 * questions about that list. GetACMCodecs generates candidate formats per codec, asks a
 * CACMEncoder whether it can convert to each, and names the ones that pass. CompleteACMFormat and
 * IsOfferedACMFormat rebuild the list for the fixed program PCM on each call and search it by tag,
 * so they agree with what GetACMCodecs offers for that source.
 */
#include "audio/encoders/ACMCodecs.h"

#include <algorithm>
#include <cstring>

#include "audio/encoders/CACMEncoder.h"
#include "platform/base/CString.h"

namespace {

constexpr DWORD kRates[] = {44100, 22050, 11025};

const char* ChannelName(WORD channels) { return channels == 1 ? "Mono" : "Stereo"; }

// The standard block of the ADPCM codecs: 256 bytes per channel at
// 11,025 Hz, doubled with each doubling of the rate.
WAVEFORMATEX Adpcm(WORD tag, DWORD rate, WORD channels) {
  // Stereo at 44,100 Hz gives 256 * 2 * 4 = 2048 bytes. The division is exact for the rates in
  // kRates.
  const WORD block = static_cast<WORD>(256 * channels * (rate / 11025));
  // Each channel's block header is taken off (7 bytes for Microsoft, 4 for IMA), the rest holds
  // two samples per byte, and the samples kept in the header are added back. For the 2048-byte
  // stereo block that is 2036 samples for Microsoft and 2041 for IMA.
  const DWORD samplesPerBlock = tag == WAVE_FORMAT_ADPCM ? (block - 7u * channels) * 2 / channels + 2
                                                         : (block - 4u * channels) * 2 / channels + 1;
  // The byte rate is truncated: 44100 * 2048 / 2036 gives 44359.
  return WAVEFORMATEX{tag, channels, rate, rate * block / samplesPerBlock, block, 4, 0};
}

}  // namespace

std::vector<TACMCodec> GetACMCodecs(const WAVEFORMATEX& source) {
  std::vector<TACMCodec> codecs = {
      {WAVE_FORMAT_ADPCM, "Microsoft ADPCM", "FFmpeg's Microsoft ADPCM encoder\n\nCompresses 16-bit PCM to 4 bits.", {}},
      {WAVE_FORMAT_IMA_ADPCM, "IMA ADPCM", "FFmpeg's IMA ADPCM encoder\n\nCompresses 16-bit PCM to 4 bits.", {}},
      {0x0055, "MPEG Layer-3", "LAME through FFmpeg\n\nWrites a bare MPEG Layer-3 stream.", {}},
  };
  CACMEncoder probe;
  for (TACMCodec& codec : codecs) {
    std::vector<WAVEFORMATEX> candidates;
    if (codec.tag == 0x0055) {
      // Bit rates run downwards, so the highest comes first for each sample rate. 44,100 Hz takes
      // 96 kBit/s and up, 22,050 Hz takes 160 and down; 128 kBit/s is stored as 128 * 125 = 16000
      // bytes per second.
      for (DWORD kbit : {320, 256, 192, 160, 128, 112, 96, 80, 64, 56})
        for (DWORD rate : {44100u, 22050u})
          if (rate == 44100 ? kbit >= 96 : kbit <= 160)
            candidates.push_back(WAVEFORMATEX{0x0055, 2, rate, kbit * 125, 1, 0, 0});
    } else {
      for (DWORD rate : kRates)
        for (WORD channels : {WORD{2}, WORD{1}}) candidates.push_back(Adpcm(codec.tag, rate, channels));
    }
    for (const WAVEFORMATEX& format : candidates) {
      // The encoder's own test decides, so a listed format is one its Open accepts for the same
      // source. A mono source loses the stereo candidates here, and with them the whole Layer-3
      // entry.
      if (!probe.CanConvert(&source, &format)) continue;
      CString name;
      if (codec.tag == 0x0055)
        name.Format("%d kBit/s, %d Hz, %s", static_cast<int>(format.nAvgBytesPerSec / 125),
                    static_cast<int>(format.nSamplesPerSec), ChannelName(format.nChannels));
      else
        name.Format("%d Hz, %d Bit, %s", static_cast<int>(format.nSamplesPerSec), format.wBitsPerSample,
                    ChannelName(format.nChannels));
      codec.formats.push_back(TACMCodecFormat{format, name.GetString()});
    }
  }
  std::erase_if(codecs, [](const TACMCodec& codec) { return codec.formats.empty(); });
  return codecs;
}

namespace {

const WAVEFORMATEX kProgramPcm{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};

const TACMCodec* FindCodec(const std::vector<TACMCodec>& codecs, WORD tag) {
  const auto found = std::find_if(codecs.begin(), codecs.end(), [tag](const TACMCodec& c) { return c.tag == tag; });
  return found == codecs.end() ? nullptr : &*found;
}

}  // namespace

MMRESULT CompleteACMFormat(WAVEFORMATEX* format, WORD tag, DWORD size) {
  if (!format || size < sizeof(WAVEFORMATEX)) return MMSYSERR_INVALPARAM;
  const std::vector<TACMCodec> codecs = GetACMCodecs(kProgramPcm);
  const TACMCodec* codec = FindCodec(codecs, tag);
  if (!codec) return ACMERR_NOTPOSSIBLE;
  // The first match wins: 44,100 Hz stereo Layer-3 completes to 320 kBit/s.
  for (const TACMCodecFormat& offered : codec->formats) {
    const WAVEFORMATEX& candidate = offered.format;
    if (candidate.nChannels != format->nChannels || candidate.nSamplesPerSec != format->nSamplesPerSec) continue;
    // The size is checked before the copy, so a record that is too small stays unchanged.
    if (sizeof(WAVEFORMATEX) + candidate.cbSize > size) return MMSYSERR_INVALPARAM;
    std::memcpy(format, &candidate, sizeof(WAVEFORMATEX) + candidate.cbSize);
    return MMSYSERR_NOERROR;
  }
  return ACMERR_NOTPOSSIBLE;
}

bool IsOfferedACMFormat(const WAVEFORMATEX& format) {
  const std::vector<TACMCodec> codecs = GetACMCodecs(kProgramPcm);
  const TACMCodec* codec = FindCodec(codecs, format.wFormatTag);
  if (!codec) return false;
  return std::any_of(codec->formats.begin(), codec->formats.end(), [&](const TACMCodecFormat& offered) {
    const WAVEFORMATEX& f = offered.format;
    return f.nChannels == format.nChannels && f.nSamplesPerSec == format.nSamplesPerSec &&
           f.nAvgBytesPerSec == format.nAvgBytesPerSec && f.nBlockAlign == format.nBlockAlign &&
           f.wBitsPerSample == format.wBitsPerSample;
  });
}
