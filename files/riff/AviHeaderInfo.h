#pragma once
// The picture facts of an AVI file from its own RIFF headers: the first
// video stream's size, frame rate and frame count, and whether it is an
// interleaved DV file ("iavs").

#include "platform/base/WinTypes.h"

struct VideoFormatInfo {
  int width = 0;
  int height = 0;
  float framesPerSecond = 0;
  DWORD frameCount = 0;
};

// TRUE when a video stream header was found. The walk is bounded: a
// damaged or hostile header ends it with what was found so far.
BOOL ReadAviHeaderInfo(const char* path, VideoFormatInfo* info, BOOL* interleavedDv);

// The stream's length in ms from its frame count and rate; -1 (unknown) for
// a rate of 0 or a length no file can have.
LONGLONG AviLengthMs(const VideoFormatInfo& info);
