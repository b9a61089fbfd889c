#pragma once
// A line drawn along the horizon becomes the picture's rotation; the mode
// then leaves by itself.

#include <string>

#include "engine/modes/CVE_MaskMode.h"

class CVE_HorizonMode : public CVE_MaskMode {
 public:
  explicit CVE_HorizonMode(CVideoEngine* engine);

  void OnLButtonUp(UINT flags, int x, int y) override;
  void DrawOverlay(BYTE* bits, int width, int height) override;
  const char* GetHint() override;

  // Degrees in (-90, 90]; a line rising to the right is positive.
  static double AngleOf(int dx, int dy);

 private:

  std::string m_hint;
  bool m_hintLoaded = false;
};
