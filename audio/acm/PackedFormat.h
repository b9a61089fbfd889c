#pragma once
// The format that audio held in memory is packed into: Microsoft ADPCM of
// 16-bit stereo at 44100 Hz, about a quarter of the PCM size.

#include "platform/media/Acm.h"

// A new format record (released with free), or null when none can be made.
WAVEFORMATEX* CreatePackedFormat();
// The bytes of a format record with its extra bytes.
DWORD FormatRecordSize(const WAVEFORMATEX& format);
