/*
 * Turns the MP3 data that the base class locates into 16-bit PCM and serves it by byte position in
 * the decoded stream. Open decodes one frame to learn the format, then rewinds the decoder so that
 * reading starts at position 0. Read hands out what is left of the current frame and pulls further
 * frames through DecodeFrame, which asks FeedInput for file bytes whenever the decoder runs dry. A
 * read that doesn't continue at the decoded position goes through Jump first, which rebuilds the
 * decoder's state from earlier frames.
 */
#include "audio/files/CMP3ProDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/media/Acm.h"
#include "platform/media/MpegAudioDecoder.h"

namespace {

constexpr int kFirstDecodeTries = 6;

}  // namespace

CMP3ProDecoder::CMP3ProDecoder(LPCSTR path) : CMP3Decoder(path) {}

CMP3ProDecoder::~CMP3ProDecoder() { CMP3ProDecoder::Close(); }

CMP3PosDecoder::~CMP3PosDecoder() = default;

int CMP3ProDecoder::Open(HWND, int preload, int) {
  CMP3ProDecoder::Close();
  if (const int opened = OpenFile(preload); opened != 0) {
    CMP3ProDecoder::Close();
    return opened;
  }
  if (!HasStream()) {
    CMP3ProDecoder::Close();
    return kErrorNoAudio;
  }
  m_decoder = std::make_unique<platform::MpegAudioDecoder>();
  if (!m_decoder->Create()) {
    CMP3ProDecoder::Close();
    return kErrorDecoderCreate;
  }
  m_input.assign(kInputBytes, 0);
  // ReadData runs before the outer resize, so the buffer shrinks to the bytes really read and is
  // empty at the end of the data.
  m_input.resize(ReadData(m_input.data(), kInputBytes));
  if (m_input.empty()) {
    CMP3ProDecoder::Close();
    return kErrorNoAudio;
  }
  m_decoder->Feed(m_input.data(), m_input.size());
  // For this probe the first block counts as the whole input, so that a frame must come out of it
  // alone.
  m_decoder->EndOfInput();
  bool decoded = false;
  for (int i = 0; i < kFirstDecodeTries && !decoded; ++i) decoded = m_decoder->Decode(m_frame) == platform::MpegAudioDecoder::Result::kFrame;
  const platform::MpegAudioStreamInfo info = m_decoder->GetStreamInfo();
  if (!decoded || info.channels < 1 || info.channels > 2 || info.sampleRate <= 0) {
    CMP3ProDecoder::Close();
    return kErrorNoAudio;
  }
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX)));
  if (!format) {
    CMP3ProDecoder::Close();
    return kErrorMemory;
  }
  // Bytes per sample frame: 2 for mono, 4 for stereo, which at 44100 Hz gives 176400 bytes per
  // second.
  const auto align = static_cast<WORD>(2 * info.channels);
  *format = {WAVE_FORMAT_PCM, static_cast<WORD>(info.channels), static_cast<DWORD>(info.sampleRate),
             static_cast<DWORD>(info.sampleRate) * align, align, 16, 0};
  SetFormat(format);
  // From the start again, the first input already read.
  m_decoder->Restart();
  // The decoder may take less than the whole block; FeedInput passes on the rest from this index
  // before it reads the file again.
  m_inputRead = m_decoder->Feed(m_input.data(), m_input.size());
  m_ended = false;
  m_overflowBytes = m_overflowOffset = 0;
  m_decodedPosition = 0;
  return 0;
}

void CMP3ProDecoder::Close() {
  CMP3Decoder::Close();
  m_decoder.reset();
  m_input.clear();
  m_inputRead = 0;
  m_ended = false;
  m_frame.clear();
  m_overflowBytes = m_overflowOffset = 0;
  m_decodedPosition = 0;
}

// Reaching the end of the data still returns true, so that DecodeFrame goes on to drain the
// decoder; false means there is no decoder.
bool CMP3ProDecoder::FeedInput(bool* ended) {
  if (!m_decoder) return false;
  size_t demand = m_decoder->InputDemand();
  while (demand > 0 && !m_ended) {
    if (m_inputRead >= m_input.size()) {
      m_input.resize(kInputBytes);
      m_input.resize(ReadData(m_input.data(), kInputBytes));
      m_inputRead = 0;
      if (m_input.empty()) {
        m_ended = true;
        m_decoder->EndOfInput();
        break;
      }
    }
    const size_t given = std::min(demand, m_input.size() - m_inputRead);
    const size_t taken = m_decoder->Feed(m_input.data() + m_inputRead, given);
    m_inputRead += taken;
    // Taking less than was offered means the decoder is full for now, which ends the loop even if
    // it had asked for more.
    demand = taken < given ? 0 : m_decoder->InputDemand();
  }
  if (ended) *ended = m_ended;
  return true;
}

// Leaves the next frame in m_frame, or returns false when the decoder gives neither a frame nor a
// request for input.
bool CMP3ProDecoder::DecodeFrame() {
  using Result = platform::MpegAudioDecoder::Result;
  for (;;) {
    const Result result = m_decoder->Decode(m_decoded);
    if (result == Result::kFrame) break;
    if (result != Result::kNeedInput) return false;
    bool ended = false;
    if (!FeedInput(&ended)) return false;
  }
  // A stream may change its channel mode: frames keep the channels of the
  // format.
  const int channels = m_decoder->GetStreamInfo().channels;
  const int wanted = m_format->nChannels;
  if (channels == wanted) {
    m_frame.swap(m_decoded);
  } else if (wanted == 2) {
    m_frame.resize(m_decoded.size() * 2);
    for (size_t i = 0; i < m_decoded.size(); ++i) m_frame[2 * i] = m_frame[2 * i + 1] = m_decoded[i];
  } else {
    // Left and right are added as int, so 30000 + 30000 doesn't overflow before it is halved.
    m_frame.resize(m_decoded.size() / 2);
    for (size_t i = 0; i < m_frame.size(); ++i)
      m_frame[i] = static_cast<int16_t>((m_decoded[2 * i] + m_decoded[2 * i + 1]) / 2);
  }
  return true;
}

// With 4608-byte frames, position 10000 lies in frame 2: frames 0 and 1 are decoded and dropped,
// then 784 bytes of frame 2 are skipped and 3824 remain for Read.
bool CMP3ProDecoder::Jump(uint64_t position) {
  m_overflowBytes = m_overflowOffset = 0;
  m_decoder->Restart();
  const uint64_t frameBytes = GetBlockSize();
  if (frameBytes == 0) return false;
  const uint64_t frame = position / frameBytes;
  // Frame f decodes right when frame f - 1 did (the transform overlaps and
  // the synthesis filter carries its output), and frame f - 1 when the
  // frames before it hold the bytes its reservoir may reach back to: their
  // lengths less header and side information.
  uint64_t needed = 1;
  uint64_t reservoir = 0;
  while (frame > needed && reservoir < kReservoirBytes) {
    const uint64_t from = ByteOffsetOfFrame(frame - needed - 1);
    const uint64_t to = ByteOffsetOfFrame(frame - needed);
    // Offsets past the walked frame table are computed and may run backwards; the unsigned
    // difference would then wrap.
    if (from > to) break;
    reservoir += to - from > kFrameOverhead ? to - from - kFrameOverhead : 0;
    ++needed;
  }
  // Capped at the frame number, so that the pre-roll never starts before frame 0.
  const uint64_t preRoll = std::min(frame, std::max(kPreRoll, needed + 1));
  m_input.clear();
  m_inputRead = 0;
  m_ended = false;
  const uint64_t offset = ByteOffsetOfFrame(frame - preRoll);
  // Seek ignores a target beyond the data and keeps its old position, so this has to be caught
  // beforehand.
  if (offset >= GetDataEnd() - GetDataStart()) return false;
  Seek(offset);
  // The frames before the position fill the decoder's bit reservoir.
  for (uint64_t i = 0; i < preRoll; ++i)
    if (!DecodeFrame()) return false;
  // A position inside a frame starts that far into it.
  if (!DecodeFrame()) return false;
  const size_t skip = static_cast<size_t>(position - frame * frameBytes);
  const size_t bytes = m_frame.size() * 2;
  m_overflowOffset = std::min(skip, bytes);
  m_overflowBytes = bytes - m_overflowOffset;
  m_decodedPosition = position;
  return true;
}

// Position and count are in decoded bytes. The result falls short of count when no further frame
// can be decoded, and is 0 when the jump fails.
DWORD CMP3ProDecoder::Read(DWORD position, DWORD count, void* destination) {
  if (!m_decoder || !m_format || !destination || count == 0) return 0;
  if (position != m_decodedPosition && !Jump(position)) return 0;
  auto* out = static_cast<uint8_t*>(destination);
  DWORD filled = 0;
  for (;;) {
    if (m_overflowBytes > 0) {
      const size_t step = std::min<size_t>(m_overflowBytes, count - filled);
      std::memcpy(out + filled, reinterpret_cast<const uint8_t*>(m_frame.data()) + m_overflowOffset, step);
      filled += static_cast<DWORD>(step);
      m_overflowOffset += step;
      m_overflowBytes -= step;
    }
    if (filled >= count || !DecodeFrame()) break;
    m_overflowOffset = 0;
    m_overflowBytes = m_frame.size() * 2;
  }
  // Advancing by the bytes delivered lets the next consecutive read continue without a jump.
  m_decodedPosition += filled;
  return filled;
}
