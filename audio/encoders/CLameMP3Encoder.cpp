/*
 * Turns 16-bit PCM into an MP3 file through the LAME library. Open makes the output file and sets
 * up the stream, Write gathers samples into whole chunks and encodes each full one, and Close
 * encodes the rest, flushes, fills in the header, commits the file and then writes the tags. An
 * encoding or file error during Write sets a flag that makes later writes fail and makes Close
 * discard the file.
 */
#include "audio/encoders/CLameMP3Encoder.h"

#include <lame/lame.h>

#include <algorithm>

#include "audio/encoders/TEncoderSettings.h"

CLameMP3Encoder::CLameMP3Encoder() = default;
CLameMP3Encoder::~CLameMP3Encoder() {
  Release();
  m_file.Discard();
}

bool IsLameAvailable() { return true; }
const char* GetLameVersionText() { return get_lame_version(); }

BOOL CLameMP3Encoder::Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) {
  Release();
  m_file.Discard();
  // The base class refuses null tags, so the encoder's own m_fileInfo stands in for them.
  if (!settings || !CMP3Encoder::Open(path, tags ? tags : &m_fileInfo, settings, format)) return FALSE;
  if (format->wBitsPerSample != 16 || format->nChannels < 1 || format->nChannels > 2) return FALSE;
  if (!m_file.Create(path)) return FALSE;
  if (!InitStream(settings, format, false)) {
    Release();
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}

// Mode 0 is mono, 1 stereo, 3 dual channel, and other values mean joint stereo. The area's rates
// are in bits per second while LAME takes kilobits, hence the divisions by 1000. With `halveRate`
// the input rate is halved and the area's sample rate is not applied.
bool CLameMP3Encoder::InitStream(const BYTE* a, const WAVEFORMATEX* format, bool halveRate) {
  using namespace lame_area;
  Release();
  m_stream = lame_init();
  if (!m_stream) return false;
  const int sourceRate = static_cast<int>(format->nSamplesPerSec);
  m_sourceChannels = format->nChannels;
  const int mode = GetAreaInt(a, kMode);
  // Only stereo input needs mixing for a mono stream; a mono source gives one channel in every
  // mode.
  m_downmix = mode == 0 && m_sourceChannels == 2;
  m_outChannels = (mode == 0 || m_sourceChannels == 1) ? 1 : 2;
  lame_set_in_samplerate(m_stream, halveRate ? sourceRate / 2 : sourceRate);
  lame_set_num_channels(m_stream, m_outChannels);
  if (!halveRate && GetAreaInt(a, kSampleRate) > 0) lame_set_out_samplerate(m_stream, GetAreaInt(a, kSampleRate));
  lame_set_mode(m_stream, mode == 0 ? MONO : mode == 1 ? STEREO : mode == 3 ? DUAL_CHANNEL : JOINT_STEREO);
  lame_set_brate(m_stream, GetAreaInt(a, kBitRate) / 1000);
  lame_set_extension(m_stream, GetAreaInt(a, kPrivate) != 0);
  lame_set_error_protection(m_stream, GetAreaInt(a, kCrc) != 0);
  lame_set_copyright(m_stream, GetAreaInt(a, kCopyright) != 0);
  lame_set_original(m_stream, GetAreaInt(a, kOriginal) != 0);
  lame_set_disable_reservoir(m_stream, GetAreaInt(a, kNoReservoir) != 0);
  const int kind = GetAreaInt(a, kVbrKind);
  m_writeHeader = false;
  if (kind == 1 || kind == 2) {
    m_writeHeader = GetAreaInt(a, kVbrHeader) != 0;
    if (kind == 1) {
      lame_set_VBR(m_stream, vbr_mtrh);
      lame_set_VBR_q(m_stream, std::clamp(GetAreaInt(a, kVbrQuality), 0, 9));
    } else {
      lame_set_VBR(m_stream, vbr_abr);
      lame_set_VBR_mean_bitrate_kbps(m_stream, GetAreaInt(a, kAverageBitRate) / 1000);
    }
    if (GetAreaInt(a, kMaxBitRate) > 0) lame_set_VBR_max_bitrate_kbps(m_stream, GetAreaInt(a, kMaxBitRate) / 1000);
  } else {
    lame_set_VBR(m_stream, vbr_off);
  }
  // LAME writes this tag by default, so it has to be switched off explicitly for constant-rate
  // streams.
  lame_set_bWriteVbrTag(m_stream, m_writeHeader ? 1 : 0);
  if (lame_init_params(m_stream) < 0) {
    Release();
    return false;
  }
  m_samplesPerChunk = lame_get_framesize(m_stream);
  if (m_samplesPerChunk <= 0) {
    Release();
    return false;
  }
  m_input.assign(static_cast<size_t>(m_samplesPerChunk * m_outChannels), 0);
  // This is LAME's worst-case size for one call: a chunk of 1152 samples needs 1152 * 5 / 4 + 7200
  // = 8640 bytes.
  m_output.assign(static_cast<size_t>(m_samplesPerChunk) * 5 / 4 + 7200, 0);
  m_buffered = 0;
  m_failed = false;
  return true;
}

void CLameMP3Encoder::PutFrames(const int16_t* frames, int count) {
  int16_t* to = m_input.data() + static_cast<size_t>(m_buffered * m_outChannels);
  if (m_downmix) {
    // The sum is formed as int, so two samples of 30000 give 60000 and then 30000 without
    // overflow.
    for (int i = 0; i < count; ++i) to[i] = static_cast<int16_t>((frames[2 * i] + frames[2 * i + 1]) / 2);
  } else {
    std::copy(frames, frames + static_cast<ptrdiff_t>(count) * m_outChannels, to);
  }
  m_buffered += count;
}

bool CLameMP3Encoder::EncodeBlock(int frames) {
  const int size = static_cast<int>(m_output.size());
  const int bytes = m_outChannels == 2
                        ? lame_encode_buffer_interleaved(m_stream, m_input.data(), frames, m_output.data(), size)
                        : lame_encode_buffer(m_stream, m_input.data(), m_input.data(), frames, m_output.data(), size);
  // The chunk counts as consumed even if encoding fails; LAME reports failure as a negative byte
  // count.
  m_buffered = 0;
  return bytes >= 0 && m_file.Write(m_output.data(), static_cast<DWORD>(bytes));
}

BOOL CLameMP3Encoder::Write(const void* data, DWORD bytes) {
  if (!m_stream || m_failed || !data) return FALSE;
  const auto* frames = static_cast<const int16_t*>(data);
  // Bytes after the last whole frame are not encoded: 10 bytes of stereo make 2 frames.
  int left = static_cast<int>(bytes / static_cast<DWORD>(m_sourceChannels * 2));
  const int s = m_samplesPerChunk;
  while (left > 0) {
    // With 1152 samples per chunk and 1000 waiting, a write of 500 frames first takes 152, encodes
    // the chunk, and leaves 348 for later.
    const int take = std::min(s - m_buffered, left);
    PutFrames(frames, take);
    frames += static_cast<ptrdiff_t>(take) * m_sourceChannels;
    left -= take;
    if (m_buffered == s && !EncodeBlock(s)) {
      m_failed = true;
      return FALSE;
    }
  }
  CountBytes(data, bytes);
  return TRUE;
}

BOOL CLameMP3Encoder::Close() {
  if (!m_stream) return FALSE;
  bool ok = !m_failed;
  if (ok && m_buffered > 0) ok = EncodeBlock(m_buffered);
  if (ok) {
    const int bytes = lame_encode_flush(m_stream, m_output.data(), static_cast<int>(m_output.size()));
    ok = bytes >= 0 && m_file.Write(m_output.data(), static_cast<DWORD>(bytes));
  }
  if (ok && m_writeHeader) {
    // The header frame was reserved at the start of the stream; it is
    // filled in now that the length and the seek table are known.
    std::vector<unsigned char> frame(8192);
    // LAME returns the size it needs when the buffer is too small, so a result above the buffer's
    // size means that nothing usable was filled in.
    const size_t size = lame_get_lametag_frame(m_stream, frame.data(), frame.size());
    ok = size > 0 && size <= frame.size() && m_file.WriteAt(0, frame.data(), static_cast<DWORD>(size));
  }
  // The stream may be closed only now, because the header frame above is built from it.
  Release();
  if (!ok || !m_file.Commit()) {
    m_file.Discard();
    return FALSE;
  }
  // The sound is complete; a tag that cannot be written leaves a file
  // without tags, as a failed tag edit would.
  WriteTags();
  return TRUE;
}

// Leaves m_file alone, so InitStream can call this on a file that is already open.
void CLameMP3Encoder::Release() {
  if (m_stream) lame_close(m_stream);
  m_stream = nullptr;
  m_buffered = 0;
}
