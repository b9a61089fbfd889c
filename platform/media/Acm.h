#pragma once
// The wave-format records and the audio-compression stream functions over
// FFmpeg: packing 16-bit PCM into Microsoft ADPCM (the adpcm_ms encoder),
// and decoding the block formats of WAV files (Microsoft and IMA ADPCM,
// A-law, mu-law, GSM 6.10) to 16-bit PCM of the same rate and channels.
// Any other pair of formats is refused with ACMERR_NOTPOSSIBLE. The last
// part of a packed stream is padded with silence to a whole block, where the
// system's codec writes a shorter block; a decoded stream ends with its last
// whole block.

#include "platform/base/WinTypes.h"
#include "platform/media/MmResult.h"

#pragma pack(push, 1)
// The extra bytes announced by cbSize follow the record directly.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
struct ADPCMCOEFSET {
  SHORT iCoef1;
  SHORT iCoef2;
};
struct ADPCMWAVEFORMAT {
  WAVEFORMATEX wfx;
  WORD wSamplesPerBlock;
  WORD wNumCoef;
  ADPCMCOEFSET aCoef[7];
};
#pragma pack(pop)
using LPWAVEFORMATEX = WAVEFORMATEX*;

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr WORD WAVE_FORMAT_ADPCM = 2;
constexpr WORD WAVE_FORMAT_ALAW = 6;
constexpr WORD WAVE_FORMAT_MULAW = 7;
constexpr WORD WAVE_FORMAT_IMA_ADPCM = 0x11;
constexpr WORD WAVE_FORMAT_GSM610 = 0x31;

LUMIRA_DECLARE_HANDLE(HACMSTREAM);
LUMIRA_DECLARE_HANDLE(HACMDRIVER);

struct ACMSTREAMHEADER {
  DWORD cbStruct;
  DWORD fdwStatus;
  DWORD_PTR dwUser;
  LPBYTE pbSrc;
  DWORD cbSrcLength;
  DWORD cbSrcLengthUsed;
  DWORD_PTR dwSrcUser;
  LPBYTE pbDst;
  DWORD cbDstLength;
  DWORD cbDstLengthUsed;
  DWORD_PTR dwDstUser;
  DWORD dwReservedDriver[10];
};

constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT ACMERR_NOTPOSSIBLE = 512;
constexpr MMRESULT ACMERR_UNPREPARED = 514;

constexpr DWORD ACM_STREAMOPENF_NONREALTIME = 0x00000004;
constexpr DWORD ACM_STREAMSIZEF_SOURCE = 0x00000000;
constexpr DWORD ACM_STREAMSIZEF_DESTINATION = 0x00000001;
constexpr DWORD ACM_STREAMCONVERTF_BLOCKALIGN = 0x00000004;
constexpr DWORD ACM_STREAMCONVERTF_START = 0x00000010;
constexpr DWORD ACM_STREAMCONVERTF_END = 0x00000020;
constexpr DWORD ACMSTREAMHEADER_STATUSF_DONE = 0x00010000;
constexpr DWORD ACMSTREAMHEADER_STATUSF_PREPARED = 0x00020000;
constexpr DWORD ACM_FORMATSUGGESTF_WFORMATTAG = 0x00010000;

// Fills `destination` (of `size` bytes, its tag set) with the codec's
// format for `source`: for WAVE_FORMAT_ADPCM the standard block of 256
// bytes per channel and 11025 Hz, with the seven standard coefficient pairs.
MMRESULT acmFormatSuggest(HACMDRIVER driver, const WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD flags);
// The bytes of the largest format record of the ADPCM tag.
constexpr DWORD kAdpcmFormatSize = sizeof(ADPCMWAVEFORMAT);

MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, const WAVEFORMATEX* source,
                       const WAVEFORMATEX* destination, void* filter, DWORD_PTR callback, DWORD_PTR instance,
                       DWORD flags);
MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD* output, DWORD flags);
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
// START begins a new stream; BLOCKALIGN (and a call without END) converts
// whole blocks only and leaves the rest of the source unused; END converts
// everything.
MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
MMRESULT acmStreamClose(HACMSTREAM stream, DWORD flags);
