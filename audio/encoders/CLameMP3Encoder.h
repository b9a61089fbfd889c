#pragma once
// The LAME MP3 encoder: constant, variable (by quality) or average bit
// rate, with the variable-rate header written into the finished file.
// Input arrives in blocks of any size and is passed to the library in
// chunks of its frame size; a partial chunk waits for the next write.

#include <vector>

#include "platform/files/ReplacingFile.h"
#include "audio/encoders/CMP3Encoder.h"

struct lame_global_struct;

class CLameMP3Encoder : public CMP3Encoder {
 public:
  CLameMP3Encoder();
  ~CLameMP3Encoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 5; }

  // The library part of an open, on a file already made.
  bool InitStream(const BYTE* settings, const WAVEFORMATEX* format, bool halveRate);

  int GetSamplesPerChunk() const { return m_samplesPerChunk; }
  int GetBufferedFrames() const { return m_buffered; }
  bool IsDownmixing() const { return m_downmix; }

 private:
  void PutFrames(const int16_t* frames, int count);
  bool EncodeBlock(int frames);
  void Release();

  platform::ReplacingFile m_file;
  lame_global_struct* m_stream = nullptr;
  bool m_writeHeader = false;
  bool m_downmix = false;
  bool m_failed = false;
  int m_sourceChannels = 2;
  int m_outChannels = 2;
  int m_samplesPerChunk = 0;
  int m_buffered = 0;
  std::vector<int16_t> m_input;
  std::vector<unsigned char> m_output;
};

// The library is linked into the program, so it is always there.
bool IsLameAvailable();
// The library's version text, as the options dialog shows it.
const char* GetLameVersionText();
