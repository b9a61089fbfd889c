#pragma once
// A layered window with one opacity for the whole window and an optional
// colour key. The key takes effect with the next SetAlpha. Until a key has
// been set the window has none, so black pixels show black (a key of 0
// passed from the start would cut every black pixel away).

#include "gfx/layered/CRV_LayeredWindow.h"

class CRV_ConstantAlphaWindow : public CRV_LayeredWindow {
 public:
  explicit CRV_ConstantAlphaWindow(CWnd* owner);
  ~CRV_ConstantAlphaWindow() override;

  // Sets the opacity and the key (which from now on is used); false, with
  // nothing stored, without a layered window.
  bool ApplyAttributes(BYTE alpha, COLORREF key);

  void SetAlpha(short alpha) override;
  short GetAlpha() const override;
  void SetColorKey(COLORREF key) override;
  COLORREF GetColorKey() const override;

 private:
  bool Apply(BYTE alpha, COLORREF key, bool useKey);

  BYTE m_alpha = 255;
  COLORREF m_key = 0;
  bool m_keySet = false;
};
