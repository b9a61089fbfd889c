#pragma once
// What the streams of a media file say about it, read through FFmpeg: the
// length, the audio format, the picture size and frame rate. Only headers
// and as much of the stream as FFmpeg needs to measure are read.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

struct MediaProbeResult {
  // The container as FFmpeg names it ("mp3", "avi", "mpeg", "asf", ...).
  std::string format;
  bool hasAudio = false;
  bool hasVideo = false;
  // -1 when the streams do not tell.
  int64_t durationMs = -1;
  // Bits per second of the whole file, 0 when not known.
  int64_t bitRate = 0;
  int sampleRate = 0;
  int channels = 0;
  int width = 0;
  int height = 0;
  double framesPerSecond = 0;
  // The picture's aspect ratio as shown (16:9, 4:3, ...); 0 when the file
  // does not say.
  int aspectX = 0;
  int aspectY = 0;
  // 0 when the container does not count them.
  int64_t frameCount = 0;
  // The container's tags and the first audio stream's (where Ogg keeps its
  // Vorbis comments), keys as FFmpeg gives them.
  std::vector<std::pair<std::string, std::string>> tags;
};

// False when the file cannot be opened or holds no stream FFmpeg knows. A
// file that takes longer than a few seconds to read is given up on.
bool ProbeMediaFile(LPCSTR windowsPath, MediaProbeResult& result);

}  // namespace platform
