#include "foundation/threads/CRVTessoThreadEnvironment.h"

#include "foundation/threads/ThreadDatabaseRelease.h"

// The apartment model has no meaning here: no thread has an apartment.
CRVTessoThreadEnvironment::CRVTessoThreadEnvironment(BOOL startNow, BOOL /*singleThreadedApartment*/) {
  if (startNow) OnThreadStart();
}

int CRVTessoThreadEnvironment::OnThreadStart() {
  if (m_bStarted) return 0;
  m_bStarted = TRUE;
  m_hrInit = 0;
  return 1;
}

int CRVTessoThreadEnvironment::OnThreadEnd() {
  if (!m_bStarted) return 0;
  m_bStarted = FALSE;
  ReleaseThreadDatabaseAccess();
  return 1;
}
