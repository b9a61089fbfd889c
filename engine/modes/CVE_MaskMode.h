#pragma once
// The modes that let the user drag a selection with the left button: the
// drag's start and end in view pixels, held to the engine's aspect box
// while it is on, drawn as an inverted rectangle. After its edit such a
// mode hands over to the zoom or the normal mode, as the view is zoomed.

#include "engine/modes/CVideoEngineState.h"

class CVE_MaskMode : public CVideoEngineState {
 public:
  explicit CVE_MaskMode(CVideoEngine* engine);

  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnCancel() override { Notified(); }
  void OnViewReset() override { Notified(); }
  void OnPictureChanged() override { Notified(); }
  void OnViewSizeChanged() override { Notified(); }
  int Enter(CVideoEngineState* previous) override;
  int Leave() override;
  void DrawOverlay(BYTE* bits, int width, int height) override;
  int GetNextModeId() override;
  // Corrects the drag end to the aspect box; whether the selection has an
  // area.
  virtual int ConstrainSelection();
  virtual void DrawSelection(BYTE* bits, int width, int height);

  bool IsDragging() const { return m_dragging != 0; }
  RECT GetDrag() const { return RECT{m_x0, m_y0, m_x1, m_y1}; }

 protected:
  // The drag's end held to the box (w, h) from the anchor (x0, y0).
  static void ConstrainToBox(int x0, int y0, int& x1, int& y1, int w, int h, int viewWidth, int viewHeight);
  static RECT Normalised(int x0, int y0, int x1, int y1);
  // What the four notifications do: the drag ends, and a mode made for one
  // edit leaves.
  virtual void Notified();

  bool m_leavesOnNotification = false;

  int m_dragging = 0;
  int m_zoomDecidesNext = 1;
  BYTE m_buttons = 0;
  int m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};
