#pragma once
// Drags the first crop rectangle over the view; on release the rectangle
// becomes the picture's crop and the correction mode takes over.

#include <string>

#include "engine/modes/CVE_MaskMode.h"

class CVE_RectangleMode : public CVE_MaskMode {
 public:
  explicit CVE_RectangleMode(CVideoEngine* engine);

  void OnLButtonUp(UINT flags, int x, int y) override;
  const char* GetHint() override;

 private:

  std::string m_hint;
  bool m_hintLoaded = false;
};
