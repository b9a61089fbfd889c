#pragma once
// A constant-alpha window filled with one colour, used to darken what lies
// beneath it (a dialog's owner while a modal child is open). Mouse input
// passes through it.

#include "gfx/layered/CRV_ConstantAlphaWindow.h"
#include "foundation/properties/RGBAColor.h"

class CRV_DecorationWindow : public CRV_ConstantAlphaWindow {
 public:
  explicit CRV_DecorationWindow(CWnd* owner);
  ~CRV_DecorationWindow() override;

  // Stores all four components and repaints the whole window.
  virtual void SetColor(RGBAColor<short> colour);
  virtual RGBAColor<short> GetColor() const;

  conceptual::Property<CRV_DecorationWindow, RGBAColor<short>, 3> Color;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  RGBAColor<short> m_colour{20, 20, 20, 255};
  CRV_DecorationWindow* m_self = nullptr;  // the colour property's owner word
};
