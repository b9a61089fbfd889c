#pragma once
// A mix as the caller renders it, block by block, until the caller's
// sound ends: its length is known only then, so the encoder is told the
// most a file can hold. The progress object advances every tenth block,
// wrapping, and takes Cancel, which sets the job's abort event, as
// Escape held down does.

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/IConversionService.h"
#include "platform/base/WinTypes.h"

class CUserInterfaceCallback;

class CMixSound : public IConversionSound {
 public:
  // `render` stays the caller's and must outlive the sound.
  CMixSound(const IConversionService::MixRender& render, CUserInterfaceCallback* progress, HANDLE abortEvent)
      : m_render(render), m_progress(progress), m_abort(abortEvent) {}

  int Open(CConversionInfo& job) override;
  DWORD GetFrameCount() override;
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override;
  bool HasEnded() override { return m_ended; }

 private:
  const IConversionService::MixRender& m_render;
  CUserInterfaceCallback* m_progress;
  HANDLE m_abort;
  DWORD m_done = 0;
  int m_reads = 0;
  bool m_ended = false;
};
