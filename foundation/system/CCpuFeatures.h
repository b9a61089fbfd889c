#pragma once
// What the processor offers and what the program's SIMD paths may use.
// Made once at program start; the options dialog may switch SSE off.

#include "platform/base/WinTypes.h"

struct TCpuIdentity {
  DWORD stepping;
  DWORD model;
  DWORD family;
  DWORD hasMMX;
  DWORD hasSSE;
  DWORD hasSSE2;
  DWORD signature;
  DWORD featureFlags;
  char vendor[16];      // 12 characters and 4 zero bytes
  char familyName[16];  // empty for families without a name
};

// Does nothing for null. Without an identification instruction the family
// is 4 and all else 0.
void DetectCpu(TCpuIdentity* identity);

class CCpuFeatures {
 public:
  CCpuFeatures();

  // Only where the processor has SSE; use SSE2 stays as it is.
  void SetUseSSE(BOOL use);

  BOOL UseSSEPath() const { return m_bUseSSE && m_bOsSSE; }
  BOOL UseSSE2Path() const { return m_bUseSSE2 && m_bOsSSE; }
  BOOL UseMMXPath() const { return m_bUseMMX; }

  INT m_bUseMMX = 0;
  INT m_bHasMMX = 0;
  INT m_bUseSSE = 0;
  INT m_bHasSSE = 0;
  INT m_bOsSSE = 0;
  INT m_bHasSSE2 = 0;
  INT m_bUseSSE2 = 0;
};

// The process's one record.
CCpuFeatures& GetCpuFeatures();
