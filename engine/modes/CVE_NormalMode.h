#pragma once
// The whole picture as shown: a Ctrl drag zooms into the dragged
// rectangle, a click on a picture that does not fit the view hands over to
// the zoom mode (which starts panning with the same click), and the
// picture's text can be dragged.

#include "engine/modes/CVE_MaskMode.h"

class CVE_NormalMode : public CVE_MaskMode {
 public:
  explicit CVE_NormalMode(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnButtonDblClk(UINT flags, int x, int y) override;
  int Enter(CVideoEngineState* previous) override;
  void UpdateCursor(UINT flags, int x, int y) override;
  // Whether (x, y) lies on the picture's text where it was last drawn.
  virtual int HitTestText(int x, int y);

 protected:
  // Whether less than all of the picture is visible.
  bool IsPartlyVisible() const;

  // Posts the text's move from where the engine last took it to (x, y).
  void PostTextMove(int x, int y);

  int m_textDrag = 0;
  // The last point of the drag posted; the engine takes the move up to it.
  POINT m_textPoint{0, 0};
};
