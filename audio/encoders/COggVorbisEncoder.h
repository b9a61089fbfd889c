#pragma once
// The Ogg Vorbis encoder: 16-bit stereo 44,100 Hz PCM into an Ogg Vorbis
// file through libvorbisenc, by managed bit rates or by quality, with the
// record's tags as Vorbis comments.

#include <memory>

#include "audio/encoders/CAudioEncoder.h"
#include "ui/encoders/EncoderOptions.h"

class COggVorbisEncoder : public CAudioEncoder {
 public:
  COggVorbisEncoder();
  ~COggVorbisEncoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 9; }

  // The frame counts handed to the analysis by the writes so far (tests).
  int GetLastAnalysisFrames() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The Ogg area as the options dialog edits it, and back.
TOggEncoderOptions OggOptionsOfArea(const BYTE* settings);
void PutOggOptions(const TOggEncoderOptions& options, BYTE* settings);

// Runs the Ogg options dialog on the area; 1.
int ShowOggOptionsDialog(HWND parent, BYTE* settings);
