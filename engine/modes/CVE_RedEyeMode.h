#pragma once
// A marker follows the mouse and previews the red-eye correction inside
// it; a click corrects the marked area, a drag from a centre point sizes
// the marker instead.

#include <string>

#include "engine/modes/CVE_MaskMode.h"

class CVE_RedEyeMode : public CVE_MaskMode {
 public:
  explicit CVE_RedEyeMode(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnFrame() override;
  int Enter(CVideoEngineState* previous) override;
  void DrawOverlay(BYTE* bits, int width, int height) override;
  const char* GetHint() override;
  void ApplyCursor() override;
  int ConstrainSelection() override;
  void DrawSelection(BYTE* bits, int width, int height) override;

  RECT GetMarker() const { return m_marker; }
  bool IsJustApplied() const { return m_justApplied != 0; }

 private:

  std::string m_hint;
  bool m_hintLoaded = false;
  RECT m_marker{0, 0, 10, 10};
  int m_minimumDrag = 2;
  int m_sizedByDrag = 0;
  int m_justApplied = 0;
  POINT m_appliedAt{0, 0};
  HCURSOR m_idleCursor = nullptr;
};
