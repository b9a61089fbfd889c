#pragma once
// The songs of a soundtrack one after another as one sound. Each song is
// rendered through the play engine when the engine can render it (its
// effects heard), else read from its file. The encoder is told the whole
// length before the first frame, so each song is opened once to measure
// it and again when its turn comes. The progress object shows the share
// done and takes Cancel, which sets the job's abort event.

#include <memory>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CUserInterfaceCallback;

class CMixSound : public IConversionSound {
 public:
  // The songs stay the caller's and must outlive the sound.
  CMixSound(std::vector<const CFileInfo*> songs, bool bypassEffects, CUserInterfaceCallback* progress,
            HANDLE abortEvent);
  ~CMixSound() override;
  CMixSound(const CMixSound&) = delete;
  CMixSound& operator=(const CMixSound&) = delete;

  int Open(CConversionInfo& job) override;
  DWORD GetFrameCount() override { return m_total; }
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override;

 private:
  // The song's sound opened for its job; the failure code of 1336 else.
  int OpenSong(size_t index, std::unique_ptr<IConversionSound>& sound, std::unique_ptr<CConversionInfo>& job);

  std::vector<const CFileInfo*> m_songs;
  std::vector<DWORD> m_lengths;
  bool m_bypass;
  CUserInterfaceCallback* m_progress;
  HANDLE m_abort;
  CConversionInfo* m_mix = nullptr;
  DWORD m_total = 0;
  // The song that plays now, and where it started in the whole sound.
  size_t m_current = 0;
  DWORD m_songStart = 0;
  DWORD m_done = 0;
  int m_reads = 0;
  std::unique_ptr<IConversionSound> m_sound;
  std::unique_ptr<CConversionInfo> m_songJob;
};
