#pragma once
// The state of a file while it is rendered through the play engine's audio
// effect chain: how much of the chain's tail is still to come.

#include "platform/base/WinTypes.h"

class CFileRenderInfo {
 public:
  CFileRenderInfo() { Reset(); }
  virtual ~CFileRenderInfo() = default;

  // The tail is four times the latency of the engine's effect chain; there
  // is no play engine in this program yet, so the tail is 0.
  void Reset();
  BOOL HasPendingTail() const { return m_started || m_remainingTail > 0; }

  LONG m_tailLength = 0;
  LONG m_remainingTail = 0;
  BOOL m_started = FALSE;
  // Kept for the play engine.
  DWORD m_engineValue = 0;
};
