#pragma once
// The Windows Media Audio encoder: one WMA 2 stream in an ASF file through
// FFmpeg, from the chosen codec format, with the record's tags as header
// attributes. Rights management does not exist here; the record's switches
// pass through unused.

#include <cstdint>
#include <vector>

#include "audio/encoders/CAudioEncoder.h"
#include "platform/files/ReplacingFile.h"
#include "platform/media/AudioFileWriter.h"
#include "ui/encoders/EncoderOptions.h"

class CMSAudioEncoder : public CAudioEncoder {
 public:
  ~CMSAudioEncoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 8; }

  // Presentation time of the next sample in 100-ns units.
  int64_t GetTime() const { return m_time; }

 private:
  platform::ReplacingFile m_file;
  platform::AudioFileWriter m_writer;
  WAVEFORMATEX m_source{};
  int m_channels = 2;
  int64_t m_time = 0;
  bool m_failed = false;
  std::vector<int16_t> m_mono;
};

// The Windows Media area as the options dialog edits it, and back.
TWMAEncoderOptions WMAOptionsOfArea(const BYTE* settings);
void PutWMAOptions(const TWMAEncoderOptions& options, BYTE* settings);

// Runs the WMA options dialog on the area; 1 when it ended with OK.
int ShowWMAOptionsDialog(HWND parent, BYTE* settings);
