#pragma once
// The environment of the program's named threads. On the original platform
// it set up COM and the video-file library per thread; neither needs a
// per-thread set-up here, so a start only marks the thread, and the end
// releases the thread's database access.

#include "foundation/threads/IRvThreadEnvironment.h"
#include "platform/base/WinTypes.h"

class CRVTessoThreadEnvironment : public IRvThreadEnvironment {
 public:
  CRVTessoThreadEnvironment(BOOL startNow, BOOL singleThreadedApartment);
  ~CRVTessoThreadEnvironment() override = default;

  // 1 when this call started the thread's environment, 0 when it was started.
  int OnThreadStart() override;
  // 1 when this call ended it, 0 when it was not started.
  int OnThreadEnd() override;

  BOOL IsStarted() const { return m_bStarted; }
  HRESULT GetInitResult() const { return m_hrInit; }

 private:
  BOOL m_bStarted = FALSE;
  HRESULT m_hrInit = 0;
};
