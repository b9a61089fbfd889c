#pragma once
// A decoder of MPEG audio frames (layers I, II and III) fed with the bytes of
// the stream as they come from a file, over FFmpeg's decoder. It holds at
// most one read's worth of input; what it decodes comes out one frame at a
// time as interleaved 16-bit PCM. Restart forgets the input and the bit
// reservoir, so the frames right after it may decode wrongly until the
// reservoir fills again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct MpegAudioStreamInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 16;
};

class MpegAudioDecoder {
 public:
  enum class Result { kFrame, kNeedInput, kEnd, kError };

  MpegAudioDecoder();
  ~MpegAudioDecoder();
  MpegAudioDecoder(const MpegAudioDecoder&) = delete;
  MpegAudioDecoder& operator=(const MpegAudioDecoder&) = delete;

  // False when the library has no MPEG audio decoder.
  bool Create();
  void Restart();
  // The bytes the decoder takes now; 0 while it holds enough to decode.
  size_t InputDemand() const;
  // Takes up to InputDemand() bytes of `data`; the bytes taken.
  size_t Feed(const uint8_t* data, size_t length);
  // Marks the end of the stream, so that the last frame it holds decodes.
  void EndOfInput();
  // Decodes the next frame into `pcm` (replacing what it held). kNeedInput
  // when the input holds no whole frame (and the stream has not ended).
  Result Decode(std::vector<int16_t>& pcm);
  // What the last decoded frame reported; zeros before the first.
  const MpegAudioStreamInfo& GetStreamInfo() const { return m_info; }

 private:
  struct State;
  std::unique_ptr<State> m_state;
  MpegAudioStreamInfo m_info;
};

}  // namespace platform
