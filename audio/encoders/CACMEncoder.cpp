/*
 * Converts 16-bit PCM to the destination format and writes it through an FFmpeg-backed writer.
 * DescribeACMDestination is the single test of what can be converted, used by both CanConvert and
 * Open. Open points the writer at a temporary file, Write averages source frames down to the
 * output rate and channels, and Close moves the finished file into place. After a failed write the
 * object refuses further data until the next Open, and Close discards the file.
 */
#include "audio/encoders/CACMEncoder.h"

#include "audio/encoders/TEncoderSettings.h"

// The source rate must be a whole multiple of the destination rate, at most 4: 44,100 to 11,025 Hz
// passes, 48,000 to 44,100 Hz does not. Channels may be folded but not added. `format` may be null
// when only the answer matters, and is left untouched on failure.
bool DescribeACMDestination(const WAVEFORMATEX* source, const WAVEFORMATEX* destination,
                            platform::AudioWriterFormat* format) {
  if (!source || !destination || source->wFormatTag != WAVE_FORMAT_PCM || source->wBitsPerSample != 16 ||
      source->nChannels < 1 || source->nChannels > 2 || destination->nChannels < 1 ||
      destination->nChannels > source->nChannels || destination->nSamplesPerSec == 0 ||
      source->nSamplesPerSec % destination->nSamplesPerSec != 0 ||
      source->nSamplesPerSec / destination->nSamplesPerSec > 4)
    return false;
  platform::AudioWriterFormat wanted;
  wanted.sampleRate = static_cast<int>(destination->nSamplesPerSec);
  wanted.channels = destination->nChannels;
  wanted.container = "wav";
  switch (destination->wFormatTag) {
    case WAVE_FORMAT_PCM:
      if (destination->wBitsPerSample != 16) return false;
      wanted.codec = "pcm_s16le";
      break;
    case WAVE_FORMAT_ADPCM:
      wanted.codec = "adpcm_ms";
      wanted.blockAlign = destination->nBlockAlign;
      break;
    case WAVE_FORMAT_IMA_ADPCM:
      wanted.codec = "adpcm_ima_wav";
      wanted.blockAlign = destination->nBlockAlign;
      break;
    case 0x0055:
      // A bare Layer-3 stream: no tag and no header frame.
      wanted.codec = "libmp3lame";
      wanted.container = "mp3";
      wanted.bitRate = static_cast<int>(destination->nAvgBytesPerSec * 8);
      wanted.muxerOptions = {{"id3v2_version", "0"}, {"write_xing", "0"}, {"write_id3v1", "0"}};
      break;
    default:
      return false;
  }
  // The writer has the last word, since a valid description may still name a codec it cannot
  // write.
  if (!platform::CanWriteAudio(wanted)) return false;
  if (format) *format = wanted;
  return true;
}

CACMEncoder::~CACMEncoder() {
  // The writer is closed before its temporary file is discarded, because it has that file open.
  m_writer.Close();
  m_file.Discard();
}

BOOL CACMEncoder::CanConvert(const WAVEFORMATEX* source, const WAVEFORMATEX* destination) {
  return DescribeACMDestination(source, destination, nullptr) ? TRUE : FALSE;
}

BOOL CACMEncoder::Open(LPCSTR path, CFileInfo*, BYTE* settings, const WAVEFORMATEX* format) {
  // Opening again drops an unfinished file and clears the failure state of the previous run.
  m_writer.Close();
  m_file.Discard();
  m_failed = false;
  m_byteCount = 0;
  if (!path || !settings || !format) return FALSE;
  const auto* destination = reinterpret_cast<const WAVEFORMATEX*>(settings + acm_area::kDestination);
  // The destination's extra bytes must lie inside the area.
  if (destination->cbSize > acm_area::kDestinationSize - 18) return FALSE;
  platform::AudioWriterFormat output;
  if (!DescribeACMDestination(format, destination, &output)) return FALSE;
  m_sourceChannels = format->nChannels;
  m_outChannels = output.channels;
  m_step = static_cast<int>(format->nSamplesPerSec / destination->nSamplesPerSec);
  m_sum = {};
  m_summed = 0;
  if (!m_file.Create(path, false) || !m_writer.Open(m_file.GetTemporaryPath().c_str(), output, {})) {
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}

BOOL CACMEncoder::Write(const void* data, DWORD bytes) {
  if (!m_writer.IsOpen() || m_failed || !data || !bytes) return FALSE;
  m_byteCount += bytes;
  const auto* samples = static_cast<const int16_t*>(data);
  const int frames = static_cast<int>(bytes / static_cast<DWORD>(2 * m_sourceChannels));
  m_converted.clear();
  for (int i = 0; i < frames; ++i) {
    const int left = samples[i * m_sourceChannels];
    // For a mono source this is the same sample as `left`, so the fold below returns it unchanged.
    const int right = samples[i * m_sourceChannels + m_sourceChannels - 1];
    if (m_outChannels == 1) {
      m_sum[0] += (left + right) / 2;
    } else {
      m_sum[0] += left;
      m_sum[1] += right;
    }
    // Sum and count are members, so an output frame may span two Write calls. With a step of 4,
    // the samples 100, 200, 300 and 400 give one sample of 250. Four 16-bit values fit easily in
    // the 32-bit sum.
    if (++m_summed < m_step) continue;
    for (int c = 0; c < m_outChannels; ++c)
      m_converted.push_back(static_cast<int16_t>(m_sum[static_cast<size_t>(c)] / m_step));
    m_sum = {};
    m_summed = 0;
  }
  if (!m_writer.Write(m_converted.data(), static_cast<int>(m_converted.size()) / m_outChannels)) {
    m_failed = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CACMEncoder::Close() {
  if (!m_writer.IsOpen()) return FALSE;
  // The writer's Close comes first in the expression so that it also runs after a failed write;
  // the file can then be moved or removed.
  const bool ok = m_writer.Close() && !m_failed;
  if (!ok || !m_file.Commit()) {
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}
