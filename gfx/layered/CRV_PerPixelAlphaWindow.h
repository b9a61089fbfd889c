#pragma once
// A layered window whose listeners paint a 32-bit picture with alpha per
// pixel; the picture is pushed to the screen with UpdateLayeredWindow each
// time the window is moved, sized or shown.

#include "gfx/layered/CRV_LayeredWindow.h"
#include "gfx/layered/IRV_PerPixelAlphaWindowListener.h"

class CRV_PerPixelAlphaWindow : public CRV_LayeredWindow, public CListenerAccu<IRV_PerPixelAlphaWindowListener> {
 public:
  using LayerListeners = CListenerAccu<IRV_PerPixelAlphaWindowListener>;

  explicit CRV_PerPixelAlphaWindow(CWnd* owner);
  ~CRV_PerPixelAlphaWindow() override;

  // Paints the layer through the listeners and pushes it to the screen.
  bool Update();
  // UpdateLayeredWindow with the window's alpha and colour key unless a
  // blend is given; false when an argument is missing.
  bool PushToScreen(HDC screen, POINT* position, SIZE* size, HDC source, POINT* sourcePosition,
                    BLENDFUNCTION* blend);

  void SetAlpha(short alpha) override;
  short GetAlpha() const override;
  void SetColorKey(COLORREF key) override;
  COLORREF GetColorKey() const override;

 protected:
  afx_msg void OnWindowPosChanged(WINDOWPOS* position);
  DECLARE_MESSAGE_MAP()

 private:
  short m_alpha = 255;
  COLORREF m_key = 0;
  bool m_updating = false;
};
