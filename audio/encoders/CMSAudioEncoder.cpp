/*
 * Encodes 16-bit stereo PCM to WMA in an ASF container through a platform writer, and passes the
 * WMA options between the settings area and their dialog. Open checks the format, collects the
 * tags as attributes and starts the writer on a temporary file. Write mixes down if needed and
 * advances a running time, and Close commits the file only if no write failed.
 */
#include "audio/encoders/CMSAudioEncoder.h"

#include <cmath>
#include <string>

#include "audio/encoders/TEncoderSettings.h"
#include "ui/encoders/CMSAudioOptionsDlg.h"

CMSAudioEncoder::~CMSAudioEncoder() {
  // The writer is closed first so that it no longer has the file open when Discard removes it.
  m_writer.Close();
  m_file.Discard();
}

BOOL CMSAudioEncoder::Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) {
  m_writer.Close();
  m_file.Discard();
  m_time = 0;
  m_failed = false;
  if (!path || !settings || !format) return FALSE;
  // The program's PCM is 16-bit stereo at 44,100 Hz; the codec formats
  // offered keep that rate.
  if (format->wBitsPerSample != 16 || format->nChannels != 2) return FALSE;
  m_source = *format;
  m_source.cbSize = 0;
  const int rate = GetAreaInt(settings, wma_area::kSampleRate);
  // Any value other than 1 means stereo.
  m_channels = GetAreaInt(settings, wma_area::kChannels) == 1 ? 1 : 2;
  // Nothing here resamples, so the chosen rate must equal the source's.
  if (rate != static_cast<int>(format->nSamplesPerSec)) return FALSE;
  const CContentInfo& content = tags ? static_cast<const CContentInfo&>(*tags) : m_fileInfo;
  const WORD flags = content.GetTagFlags();
  std::vector<std::pair<std::string, std::string>> attributes;
  if (flags & CContentInfo::HasTitle) attributes.emplace_back("title", content.GetTitle().GetString());
  if (flags & CContentInfo::HasArtist) attributes.emplace_back("artist", content.GetArtist().GetString());
  if (flags & CContentInfo::HasAlbum) attributes.emplace_back("album", content.GetAlbum().GetString());
  // A year of 0 is left out even when the date flag is set.
  if ((flags & CContentInfo::HasDate) && content.GetYear())
    attributes.emplace_back("date", std::to_string(content.GetYear()));
  if (flags & CContentInfo::HasComment) attributes.emplace_back("comment", content.GetComment().GetString());
  platform::AudioWriterFormat output;
  output.container = "asf";
  output.codec = "wmav2";
  output.sampleRate = rate;
  output.channels = m_channels;
  output.bitRate = GetAreaInt(settings, wma_area::kBitRate);
  // Create gets false because the writer opens the temporary path itself.
  if (!m_file.Create(path, false) || !m_writer.Open(m_file.GetTemporaryPath().c_str(), output, attributes)) {
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}

BOOL CMSAudioEncoder::Write(const void* data, DWORD bytes) {
  if (!m_writer.IsOpen() || m_failed || !data || !bytes) return FALSE;
  const auto* samples = static_cast<const int16_t*>(data);
  // A frame is two 16-bit samples, 4 bytes.
  const int frames = static_cast<int>(bytes / 4);
  bool ok;
  if (m_channels == 1) {
    m_mono.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
      m_mono[static_cast<size_t>(i)] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
    ok = m_writer.Write(m_mono.data(), frames);
  } else {
    ok = m_writer.Write(samples, frames);
  }
  const double perSecond = static_cast<double>(m_source.nSamplesPerSec) * m_source.nBlockAlign;
  if (!ok || perSecond <= 0) {
    m_failed = true;
    return FALSE;
  }
  // The time is in units of 100 ns, rounded to the nearest: 176400 bytes at 44100 Hz with 4 bytes
  // per frame add 10000000, one second.
  m_time += static_cast<int64_t>(std::floor(bytes * 10000000.0 / perSecond + 0.5));
  return TRUE;
}

BOOL CMSAudioEncoder::Close() {
  if (!m_writer.IsOpen()) return FALSE;
  // Close stands before the flag test so that the writer is shut even after a failed write; the
  // file can then be renamed or removed.
  const bool ok = m_writer.Close() && !m_failed;
  m_time = 0;
  if (!ok || !m_file.Commit()) {
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}

TWMAEncoderOptions WMAOptionsOfArea(const BYTE* settings) {
  using namespace wma_area;
  TWMAEncoderOptions options;
  options.sampleRate = GetAreaInt(settings, kSampleRate);
  options.bitRate = GetAreaInt(settings, kBitRate);
  options.channels = GetAreaInt(settings, kChannels);
  options.useDrm = GetAreaInt(settings, kUseDrm);
  options.allowReplay = GetAreaInt(settings, kAllowPlay);
  options.allowTransfer = GetAreaInt(settings, kAllowTransfer);
  options.allowCopy = GetAreaInt(settings, kAllowCopy);
  return options;
}

// Writes just these seven fields; the rest of the area keeps its contents.
void PutWMAOptions(const TWMAEncoderOptions& options, BYTE* settings) {
  using namespace wma_area;
  SetAreaInt(settings, kSampleRate, options.sampleRate);
  SetAreaInt(settings, kBitRate, options.bitRate);
  SetAreaInt(settings, kChannels, options.channels);
  SetAreaInt(settings, kUseDrm, options.useDrm);
  SetAreaInt(settings, kAllowPlay, options.allowReplay);
  SetAreaInt(settings, kAllowTransfer, options.allowTransfer);
  SetAreaInt(settings, kAllowCopy, options.allowCopy);
}

// Returns 1 for OK and 0 for a cancelled dialog or a null area. A result of 0 does not mean that
// the area is unchanged.
int ShowWMAOptionsDialog(HWND, BYTE* settings) {
  if (!settings) return 0;
  TWMAEncoderOptions options = WMAOptionsOfArea(settings);
  CMSAudioOptionsDlg dialog(&options, nullptr);
  const bool ok = dialog.DoModal() == IDOK;
  // The dialog aligns the record with the format it matches on opening, so
  // the area takes the record back either way.
  PutWMAOptions(options, settings);
  return ok ? 1 : 0;
}
