#pragma once
// Encodes 16-bit interleaved PCM into a file through FFmpeg: one audio
// stream of a named encoder (wmav2, pcm_s16le, adpcm_ms, adpcm_ima_wav,
// libmp3lame) in a named container (asf, wav, mp3), with container tags.
// This stands in for the Windows Media writer and the compression manager's
// streams. The caller hands PCM of the output's rate and channel count; the
// last partial codec frame is sent short where the codec allows it and
// padded with silence otherwise (at most one codec frame).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

struct AudioWriterFormat {
  std::string container;  // FFmpeg muxer name
  std::string codec;      // FFmpeg encoder name
  int sampleRate = 44100;
  int channels = 2;
  int bitRate = 0;     // bits per second; 0 leaves the codec's own
  int blockAlign = 0;  // bytes per block of the block codecs; 0 leaves the codec's
  // Options of the muxer (for example id3v2_version 0 for a bare stream).
  std::vector<std::pair<std::string, std::string>> muxerOptions;
};

// Whether FFmpeg has the encoder and it takes that rate and channel count.
bool CanWriteAudio(const AudioWriterFormat& format);

class AudioFileWriter {
 public:
  AudioFileWriter();
  ~AudioFileWriter();
  AudioFileWriter(const AudioFileWriter&) = delete;
  AudioFileWriter& operator=(const AudioFileWriter&) = delete;

  // `drivePath` is replaced. Tags use FFmpeg's keys ("title", "artist",
  // "album", "date", "comment", "genre"; for asf also "WM/..." names).
  bool Open(LPCSTR drivePath, const AudioWriterFormat& format,
            const std::vector<std::pair<std::string, std::string>>& tags);
  // `frames` interleaved frames of the output's channel count.
  bool Write(const int16_t* samples, int frames);
  // Encodes what is buffered and finishes the file; false when any step
  // failed. The file is closed either way.
  bool Close();
  bool IsOpen() const;
  // The block alignment the codec chose (the WAVEFORMATEX value).
  int GetBlockAlign() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace platform
