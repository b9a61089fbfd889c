/*
 * Turns 16-bit stereo PCM into an Ogg Vorbis file, and copies Ogg settings between the raw byte
 * area and the options dialog. Open builds a complete State locally, writes the three header
 * packets and only then hands it to m_state, so a non-null m_state means the headers are in the
 * file. Write feeds samples to the analysis in small blocks, and State::Drain carries each
 * finished block through packets and pages to the file. Close signals the end of the stream,
 * drains what is left and then commits or discards the file. A failure during Write is remembered
 * in the State and decides which of the two happens.
 */
#include "audio/encoders/COggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/files/ReplacingFile.h"
#include "audio/encoders/TEncoderSettings.h"
#include "ui/encoders/COggVorbisOptionsDlg.h"

struct COggVorbisEncoder::State {
  platform::ReplacingFile file;
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // One flag per library object, set right after its init, so the destructor clears exactly what a
  // partly finished Open had set up.
  bool infoReady = false, commentReady = false, dspReady = false, blockReady = false, streamReady = false;
  bool failed = false;
  int lastFrames = 0;

  // The page points into memory owned by the ogg stream, so it has to be written before the next
  // call on that stream.
  bool WritePage(const ogg_page& page) {
    return file.Write(page.header, static_cast<DWORD>(page.header_len)) &&
           file.Write(page.body, static_cast<DWORD>(page.body_len));
  }

  // Moves everything the analysis has ready into the file. The encoder looks ahead, so a call may
  // find no block at all and still succeed. Pages are taken once they are full; a partial one
  // waits in the stream for later packets or for the flush in Close.
  bool Drain() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      if (vorbis_analysis(&block, nullptr) != 0 || vorbis_bitrate_addblock(&block) != 0) return false;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        if (ogg_stream_packetin(&stream, &packet) != 0) return false;
        while (ogg_stream_pageout(&stream, &page) != 0)
          if (!WritePage(page)) return false;
      }
    }
    return true;
  }

  ~State() {
    // Reverse order of setup: the block and the dsp state refer to earlier objects, so info goes
    // last.
    if (streamReady) ogg_stream_clear(&stream);
    if (blockReady) vorbis_block_clear(&block);
    if (dspReady) vorbis_dsp_clear(&dsp);
    if (commentReady) vorbis_comment_clear(&comment);
    if (infoReady) vorbis_info_clear(&info);
  }
};

COggVorbisEncoder::COggVorbisEncoder() = default;
COggVorbisEncoder::~COggVorbisEncoder() { Close(); }

int COggVorbisEncoder::GetLastAnalysisFrames() const { return m_state ? m_state->lastFrames : 0; }

BOOL COggVorbisEncoder::Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX*) {
  Close();
  // From here each early return destroys the local State, and the encoder stays closed.
  if (!path || !settings) return FALSE;
  auto state = std::make_unique<State>();
  if (!state->file.Create(path)) return FALSE;
  vorbis_info_init(&state->info);
  state->infoReady = true;
  int result;
  if (settings[ogg_area::kByQuality]) {
    result = vorbis_encode_init_vbr(&state->info, 2, 44100, GetAreaFloat(settings, ogg_area::kQuality));
  } else {
    // libvorbisenc takes the rates as maximum, nominal, minimum; -1 leaves a bound unset.
    result = vorbis_encode_init(&state->info, 2, 44100, GetAreaInt(settings, ogg_area::kMaxBitRate),
                                GetAreaInt(settings, ogg_area::kNominalBitRate),
                                GetAreaInt(settings, ogg_area::kMinBitRate));
  }
  if (result != 0) return FALSE;
  vorbis_comment_init(&state->comment);
  state->commentReady = true;
  // Without tags from the caller, the encoder's own m_fileInfo supplies them.
  const CContentInfo& content = tags ? static_cast<const CContentInfo&>(*tags) : m_fileInfo;
  const WORD flags = content.GetTagFlags();
  const auto add = [&](const char* key, const char* value) {
    if (value && *value) vorbis_comment_add_tag(&state->comment, key, value);
  };
  if (flags & CContentInfo::HasArtist) add("ARTIST", content.GetArtist());
  if (flags & CContentInfo::HasTitle) add("TITLE", content.GetTitle());
  if (flags & CContentInfo::HasAlbum) add("ALBUM", content.GetAlbum());
  if ((flags & CContentInfo::HasDate) && content.GetYear()) add("DATE", std::to_string(content.GetYear()).c_str());
  if (flags & CContentInfo::HasComment) add("DESCRIPTION", content.GetComment());
  // The genre's name, which every player shows; its number in the
  // program's own list means nothing to them.
  if (flags & CContentInfo::HasGenre) add("GENRE", content.GetGenre());
  if (vorbis_analysis_init(&state->dsp, &state->info) != 0) return FALSE;
  state->dspReady = true;
  if (vorbis_block_init(&state->dsp, &state->block) != 0) return FALSE;
  state->blockReady = true;
  // A random serial, so that two files made in the same second can be
  // chained or multiplexed.
  std::random_device random;
  ogg_stream_init(&state->stream, static_cast<int>(random() & 0x7FFFFFFF));
  state->streamReady = true;
  ogg_packet header, comments, code;
  if (vorbis_analysis_headerout(&state->dsp, &state->comment, &header, &comments, &code) != 0) return FALSE;
  ogg_stream_packetin(&state->stream, &header);
  ogg_stream_packetin(&state->stream, &comments);
  ogg_stream_packetin(&state->stream, &code);
  ogg_page page;
  // Flush, unlike pageout, forces out partly filled pages. Vorbis needs the headers to end on a
  // page of their own, so that audio begins on a fresh one.
  while (ogg_stream_flush(&state->stream, &page) != 0)
    if (!state->WritePage(page)) return FALSE;
  m_state = std::move(state);
  return TRUE;
}

BOOL COggVorbisEncoder::Write(const void* data, DWORD bytes) {
  if (!m_state || m_state->failed) return FALSE;
  if (!data) return FALSE;
  const auto* samples = static_cast<const int16_t*>(data);
  // Four bytes make one stereo frame; a shorter remainder is ignored. 10000 bytes give 2500
  // frames, analysed as 1024, 1024 and 452.
  DWORD frames = bytes / 4;
  while (frames > 0) {
    const int count = static_cast<int>(std::min<DWORD>(frames, 1024));
    float** buffer = vorbis_analysis_buffer(&m_state->dsp, 1024);
    for (int i = 0; i < count; ++i) {
      // Scales to the range the analysis expects: -32768 becomes -1.0 and 32767 just under 1.0.
      buffer[0][i] = samples[2 * i] / 32768.0f;
      buffer[1][i] = samples[2 * i + 1] / 32768.0f;
    }
    m_state->lastFrames = count;
    if (vorbis_analysis_wrote(&m_state->dsp, count) != 0 || !m_state->Drain()) {
      // The failure sticks: later writes are refused and Close discards the file.
      m_state->failed = true;
      return FALSE;
    }
    samples += 2 * count;
    frames -= static_cast<DWORD>(count);
  }
  return TRUE;
}

BOOL COggVorbisEncoder::Close() {
  if (!m_state) return FALSE;
  // Taking the state out first leaves the encoder closed whatever the outcome, so a second Close,
  // such as the destructor's, just returns FALSE.
  std::unique_ptr<State> state = std::move(m_state);
  // Zero frames tell libvorbis that the input has ended, which lets Drain fetch the remaining
  // blocks. After a failed write the library is not called again.
  bool ok = !state->failed && vorbis_analysis_wrote(&state->dsp, 0) == 0 && state->Drain();
  // The last page is flushed by the end-of-stream packet.
  ogg_page page;
  while (ok && ogg_stream_flush(&state->stream, &page) != 0) ok = state->WritePage(page);
  if (!ok) {
    state->file.Discard();
    return FALSE;
  }
  return state->file.Commit() ? TRUE : FALSE;
}

TOggEncoderOptions OggOptionsOfArea(const BYTE* settings) {
  TOggEncoderOptions options;
  options.minBitRate = GetAreaInt(settings, ogg_area::kMinBitRate);
  options.maxBitRate = GetAreaInt(settings, ogg_area::kMaxBitRate);
  options.nominalBitRate = GetAreaInt(settings, ogg_area::kNominalBitRate);
  options.variableBitRate = settings[ogg_area::kByQuality];
  options.quality = GetAreaFloat(settings, ogg_area::kQuality);
  return options;
}

void PutOggOptions(const TOggEncoderOptions& options, BYTE* settings) {
  SetAreaInt(settings, ogg_area::kMinBitRate, options.minBitRate);
  SetAreaInt(settings, ogg_area::kMaxBitRate, options.maxBitRate);
  SetAreaInt(settings, ogg_area::kNominalBitRate, options.nominalBitRate);
  settings[ogg_area::kByQuality] = options.variableBitRate;
  SetAreaFloat(settings, ogg_area::kQuality, options.quality);
}

int ShowOggOptionsDialog(HWND, BYTE* settings) {
  if (!settings) return 1;
  TOggEncoderOptions options = OggOptionsOfArea(settings);
  COggVorbisOptionsDlg dialog(&options, nullptr);
  // The dialog edits a local copy, so leaving it without OK keeps the area as it was.
  if (dialog.DoModal() == IDOK) PutOggOptions(options, settings);
  return 1;
}
