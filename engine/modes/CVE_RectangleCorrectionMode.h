#pragma once
// The crop as a dashed frame with orange handles: inside moves it, the
// corners and sides size it, outside pans the zoomed picture under it.
// Every finished move or size becomes the picture's crop.

#include <string>

#include "engine/modes/CVE_MaskMode.h"

class CVE_RectangleCorrectionMode : public CVE_MaskMode {
 public:
  // What a point over the frame grabs.
  enum Hit { kNone = 0, kInside = 1, kOutside = 2, kCornerMain = 3, kCornerCross = 4, kSideLeftRight = 5,
             kSideTopBottom = 6 };
  // What a drag does.
  enum Action { kMove = 1, kCorner = 2, kHorizontalSide = 4, kVerticalSide = 5, kPan = 6 };

  explicit CVE_RectangleCorrectionMode(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnButtonDblClk(UINT flags, int x, int y) override;
  int Enter(CVideoEngineState* previous) override;
  int Leave() override { return 1; }
  void DrawOverlay(BYTE* bits, int width, int height) override;
  const char* GetHint() override;

  // Tests set the rectangle and read what the hit test found.
  void SetCropRect(const RECT& crop) { m_crop = crop; }
  RECT GetCropRect() const { return m_crop; }
  int HitTest(int x, int y);
  int GetHit() const { return m_hit; }
  int GetSide() const { return m_side; }
  int GetAction() const { return m_action; }

 private:
  bool RefreshCrop();
  void DragStep(int x, int y, bool release);
  void Publish();
  void DrawFrame(BYTE* bits, int width, int height) const;

  int m_grabBand = 2;
  int m_cornerLength = 30;
  HCURSOR m_cursors[8] = {};
  int m_hit = kNone;
  int m_action = 0;
  RECT m_crop{0, 0, 0, 0};
  int m_side = 0;
  std::string m_hint;
  bool m_hintLoaded = false;
};
