#pragma once
// The class library's colour dialog over the system's (ChooseColor).

#include "platform/mfc/CDialog.h"
#include "platform/user/ColorDialog.h"

class CColorDialog : public CDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

  CHOOSECOLOR m_cc{};

  // IDOK with the chosen colour in m_cc, IDCANCEL otherwise.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF colour);

 private:
  COLORREF m_custom[16] = {};
};
