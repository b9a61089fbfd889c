#pragma once
// Carries the stroboscope's hold through one layer's frame: the effects set
// it, and at the end it becomes the layer's do-not-draw flag, so the layer
// keeps its previous picture. The catalogue makes one and publishes it.

#include "effects/core/CVidEffGroup.h"

class CStroboscopEffectGroup : public CVidEffGroup {
 public:
  CStroboscopEffectGroup();
  ~CStroboscopEffectGroup() override;

  void Begin(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis,
             CEffectBlock* setup) override;
  void End() override;
  void SetHold(int hold) { m_hold = hold; }
  int GetHold() const { return m_hold; }

  static CStroboscopEffectGroup* GetCurrent();
  static void SetCurrent(CStroboscopEffectGroup* group);

 private:
  CEffectBlock* m_setup = nullptr;
  int m_hold = 0;
};
