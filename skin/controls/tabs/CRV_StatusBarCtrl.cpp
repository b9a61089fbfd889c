/*
 * Paints the panes and background of a status bar itself while kSkinnedDrawing is set; without the
 * flag DrawItem does nothing and erasing is left to the base class. DrawItem finds the pane's text
 * by itemID, lays filled rectangles over each other for the border and writes the text last.
 */
#include "skin/controls/tabs/CRV_StatusBarCtrl.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/label/CRV_Static.h"

BEGIN_MESSAGE_MAP(CRV_StatusBarCtrl, CStatusBarCtrl)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRV_StatusBarCtrl::CRV_StatusBarCtrl() = default;

CRV_StatusBarCtrl::~CRV_StatusBarCtrl() {
  // The pane controls go first, while the bar's window still exists.
  m_paneControls.clear();
  if (GetSafeHwnd()) DestroyWindow();
}

COLORREF CRV_StatusBarCtrl::GetColor(unsigned short index) const {
  // A negative number passed as unsigned short has bit 0x8000 set: -1 arrives as 0xFFFF and is
  // refused.
  if ((index & 0x8000) || index >= kColorCount) return 0xFFFFFFFF;
  return m_colors[index];
}

void CRV_StatusBarCtrl::SetColor(int index, COLORREF colour) {
  if (index >= 0 && index < kColorCount) m_colors[index] = colour;
}

void CRV_StatusBarCtrl::AddPaneControl(std::unique_ptr<CRV_Static> control) {
  if (control) m_paneControls.push_back(std::move(control));
}

void CRV_StatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || !(m_skinFlags & kSkinnedDrawing)) return;
  const int id = static_cast<int>(draw->itemID);
  if (id < 0 || id >= static_cast<int>(m_paneTexts.size())) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  CRect r(draw->rcItem);
  // Each smaller fill leaves a one-pixel rim of the one before, first right and bottom, then left
  // and top, then right and bottom again. The face of a 100 by 20 pane ends up 97 by 17.
  dc->FillSolidRect(&r, m_colors[kOuterShadow]);
  r.DeflateRect(0, 0, 1, 1);
  dc->FillSolidRect(&r, m_colors[kOuterDark]);
  r.DeflateRect(1, 1, 0, 0);
  dc->FillSolidRect(&r, m_colors[kInnerLight]);
  r.DeflateRect(0, 0, 1, 1);
  dc->FillSolidRect(&r, m_colors[kFace]);
  CRect text(draw->rcItem);
  text.DeflateRect(m_textMargins.left, m_textMargins.top, m_textMargins.right, m_textMargins.bottom);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(m_colors[kText]);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = font ? dc->SelectObject(font) : nullptr;
  dc->DrawText(m_paneTexts[static_cast<size_t>(id)], -1, &text, 0x8024);
  if (oldFont) dc->SelectObject(oldFont);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

BOOL CRV_StatusBarCtrl::OnEraseBkgnd(CDC* dc) {
  const BOOL result = CStatusBarCtrl::OnEraseBkgnd(dc);
  if (m_skinFlags & kSkinnedDrawing) {
    CRect window;
    GetWindowRect(&window);
    dc->FillSolidRect(0, 0, window.Width(), window.Height(), m_colors[kBackground]);
  }
  return result;
}
