/*
 * Asks the ACM for an ADPCM record suited to CD-rate stereo PCM, and measures format records.
 */
#include "audio/acm/PackedFormat.h"

#include <cstdlib>

WAVEFORMATEX* CreatePackedFormat() {
  const WAVEFORMATEX pcm{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, kAdpcmFormatSize));
  if (!format) return nullptr;
  format->wFormatTag = WAVE_FORMAT_ADPCM;
  // The flag makes the ACM keep the tag set above and fill in the rest.
  if (acmFormatSuggest(nullptr, &pcm, format, kAdpcmFormatSize, ACM_FORMATSUGGESTF_WFORMATTAG) != MMSYSERR_NOERROR) {
    std::free(format);
    return nullptr;
  }
  return format;
}

DWORD FormatRecordSize(const WAVEFORMATEX& format) { return sizeof(WAVEFORMATEX) + format.cbSize; }
