#pragma once
// The first audio stream of any media file FFmpeg reads (Windows Media,
// AAC, FLAC, the sound of a video ...), decoded to 16-bit stereo at
// 44100 Hz and read by frame position. Reads in a row decode on; a read
// elsewhere seeks to the nearest point before it and decodes up to the
// frame asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;

namespace platform {

namespace ffmpeg {
struct Deadline;
struct InputDeleter;
}  // namespace ffmpeg

class AudioStreamDecoder {
 public:
  enum Error { kOk = 0, kCannotOpen = 2, kNoDecoder = 11, kNoAudioStream = 14 };

  AudioStreamDecoder();
  ~AudioStreamDecoder();
  AudioStreamDecoder(const AudioStreamDecoder&) = delete;
  AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

  // `path` in drive form; kOk or an Error.
  int Open(const char* path);
  // The same for an input the caller opens with the decoder's deadline
  // (bytes it reads itself, say); the input must have measured its streams.
  using InputOpener = std::function<std::unique_ptr<AVFormatContext, ffmpeg::InputDeleter>(ffmpeg::Deadline&)>;
  int OpenWith(const InputOpener& open);
  void Close();
  bool IsOpen() const;
  // The stream is mono (and is delivered on both sides).
  bool IsMono() const;

  // Frames at 44100 Hz from the stream's duration; 0 when it has none.
  int64_t GetFrameCount() const;
  // Bits per second of the audio stream: its own rate, else the stream's
  // bytes over its duration; 0 when neither is known.
  double GetBitRate() const;
  // Up to `count` frames from `frame` into `out` (two samples a frame):
  // the frames read, fewer at the end of the stream, -1 on an error.
  int Read(int64_t frame, int count, int16_t* out);
  // The container's and the audio stream's tags, keys as FFmpeg gives them.
  std::vector<std::pair<std::string, std::string>> GetTags() const;

 private:
  struct State;
  bool SeekTo(int64_t frame);
  // Decodes the next frame into the pending samples; false at the end or
  // on an error.
  bool DecodeMore();

  std::unique_ptr<State> m_state;
};

}  // namespace platform
