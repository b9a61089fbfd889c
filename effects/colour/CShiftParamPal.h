#pragma once
// "next color" / "prev color": a trigger steps the audio analysis to the
// next or previous palette at the following frame.

#include <atomic>

#include "effects/core/CVidEff.h"

class CShiftParamPal : public CVidEff {
 public:
  CShiftParamPal(int step, const CVidEffDescriptor& descriptor);
  void OnTriggerOn(void* argument) override;
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  // Set from the thread that plays the song's notes.
  std::atomic<bool> m_pending{false};
  int m_step;
};
