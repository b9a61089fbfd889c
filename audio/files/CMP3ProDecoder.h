#pragma once
// The MP3 reader the normalising reader opens for ".mp3" files: feeds the
// frames of the stream to the MPEG audio decoder and delivers 16-bit PCM by
// byte position. A jump restarts the decoder a few frames early, so that the
// frame at the position decodes as a straight read would decode it.
// mp3PRO files play as their plain MP3 layer through the same decoder.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/files/CMP3Decoder.h"

namespace platform {
class MpegAudioDecoder;
}

class CMP3ProDecoder : public CMP3Decoder {
 public:
  // Frames decoded ahead of the position after a jump: at least these, and
  // enough to hold the largest bit reservoir a frame may draw on.
  static constexpr uint64_t kPreRoll = 5;
  static constexpr uint64_t kReservoirBytes = 511;
  // Header, check word and side information of the largest kind.
  static constexpr uint64_t kFrameOverhead = 38;
  static constexpr DWORD kInputBytes = 8192;

  explicit CMP3ProDecoder(LPCSTR path);
  ~CMP3ProDecoder() override;

  // 0; the file results of the base, kErrorNoAudio when the file holds no
  // stream or its first bytes no decodable frame, kErrorDecoderCreate.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  // Fewer bytes than asked at the end of the stream; 0 when the jump
  // fails. Never zero-fills.
  DWORD Read(DWORD position, DWORD count, void* destination) override;

  // Gives the decoder the input it asks for; false without a decoder.
  bool FeedInput(bool* ended);

 private:
  // The next decoded frame into m_frame, in the format's channels.
  bool DecodeFrame();
  bool Jump(uint64_t position);

  std::unique_ptr<platform::MpegAudioDecoder> m_decoder;
  std::vector<uint8_t> m_input;
  size_t m_inputRead = 0;
  bool m_ended = false;
  std::vector<int16_t> m_frame;
  std::vector<int16_t> m_decoded;
  // Bytes of m_frame not delivered yet, from m_overflowOffset on.
  size_t m_overflowOffset = 0;
  size_t m_overflowBytes = 0;
  uint64_t m_decodedPosition = 0;
};

// The same reader, made by the media-file operations and the playlists to
// turn time positions into byte offsets of a file cut without decoding.
class CMP3PosDecoder : public CMP3ProDecoder {
 public:
  explicit CMP3PosDecoder(LPCSTR path) : CMP3ProDecoder(path) {}
  ~CMP3PosDecoder() override;
  using CMP3ProDecoder::Open;
  int Open() { return CMP3ProDecoder::Open(nullptr, 0, 0); }
};
