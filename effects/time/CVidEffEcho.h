#pragma once
// Blends every frame with its own past: each frame keeps ten elevenths of
// the history, so a change fades in over about eleven frames. Histories are
// kept per context id, so two setups through one echo do not mix.

#include "effects/core/CVidEff.h"
#include "effects/time/CVidEffFrameHistory.h"

class CVidEffEcho : public CVidEff {
 public:
  explicit CVidEffEcho(const CVidEffDescriptor& entry);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  const CVidEffFrameHistory& GetHistory() const { return m_history; }

 protected:
  CVidEffFrameHistory m_history;
};
