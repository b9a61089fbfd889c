#pragma once
// Parts of media files by time, read through FFmpeg: where the audio frames
// of a time range lie in the file, and a copy of a time range into a new
// file without decoding (the streams' packets are taken as they are).
// Times are in 100-ns units from the start of the first audio packet.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace platform {

// `startByte` is the offset of the audio frame that holds `start`,
// `endByte` the offset of the first frame at or after `end` (or the end of
// the last frame). Positions follow the file's own sample rate. False when
// the file cannot be read or holds no such frames.
bool FindAudioByteRange(LPCSTR windowsPath, int64_t start, int64_t end, int64_t& startByte, int64_t& endByte);

// Copies the packets of [start, start + length) of every audio stream of
// `source` into `target`, in the container the target's extension names
// (else the source's). The target is replaced whole or not at all. 0 on
// success, negative on failure.
int CopyMediaTimeRange(LPCSTR source, LPCSTR target, int64_t start, int64_t length);

}  // namespace platform
