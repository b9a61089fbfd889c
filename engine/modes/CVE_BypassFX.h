#pragma once
// The picture without its edits, for comparing with the original; the
// engine leaves this mode by itself when an edit arrives.

#include <string>

#include "engine/modes/CVE_NormalMode.h"

class CVE_BypassFX : public CVE_NormalMode {
 public:
  explicit CVE_BypassFX(CVideoEngine* engine);

  int Enter(CVideoEngineState* previous) override;
  int Leave() override;
  const char* GetHint() override;

 private:
  std::string m_hint;
  bool m_hintLoaded = false;
};
