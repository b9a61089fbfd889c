#pragma once
// The point the button is released on becomes the reference white: the
// engine samples the frame there at its next frame. The mode then leaves
// by itself.

#include <string>

#include "engine/modes/CVE_MaskMode.h"

class CVE_WhiteBalance : public CVE_MaskMode {
 public:
  explicit CVE_WhiteBalance(CVideoEngine* engine);

  void OnLButtonUp(UINT flags, int x, int y) override;
  const char* GetHint() override;

 private:

  std::string m_hint;
  bool m_hintLoaded = false;
};
