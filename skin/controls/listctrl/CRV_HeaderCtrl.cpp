#include "skin/controls/listctrl/CRV_HeaderCtrl.h"

#include <cstring>

#include "gfx/dib/CRVDCLayer.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CRV_HeaderCtrl, CHeaderCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRV_HeaderCtrl::CRV_HeaderCtrl() = default;

CRV_HeaderCtrl::~CRV_HeaderCtrl() = default;

void CRV_HeaderCtrl::SetOffset(int x) {
  m_offset = x;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CRV_HeaderCtrl::OnPaint() {
  HDC target = m_layer ? m_layer->GetSafeHdc() : nullptr;
  if (!m_skinned || !target) {
    Default();
    return;
  }
  CPaintDC paint(this);  // validates; the picture goes into the layer
  CDC* dc = CDC::FromHandle(target);
  LOGFONT log{};
  log.lfHeight = 14;
  log.lfWeight = FW_BOLD;
  log.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(log.lfFaceName, "Arial", sizeof log.lfFaceName - 1);
  HFONT font = ::CreateFontIndirect(&log);
  HGDIOBJ oldFont = dc->SelectObject(font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(m_colour);
  int total = 0;
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!GetItem(i, &item)) continue;
    total += item.cxy;
    RECT r{};
    GetItemRect(i, &r);
    if (item.iOrder != 0) {
      const RECT separator{m_offset + r.left, r.top + 3, m_offset + r.left + 2, r.bottom};
      dc->FillSolidRect(&separator, m_colour);
    }
    if (i == count - 1) {
      const RECT separator{m_offset + r.right, r.top + 3, m_offset + r.right + 2, r.bottom};
      dc->FillSolidRect(&separator, m_colour);
    }
    ::OffsetRect(&r, m_offset + m_textX, m_textY);
    dc->DrawText(text, -1, &r, 0x8824);
  }
  m_totalWidth = total;
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  ::DeleteObject(font);
}

BOOL CRV_HeaderCtrl::OnEraseBkgnd(CDC*) {
  if (!m_skinned) return 0;
  if (m_layer && m_layer->GetSafeHdc() && !m_background.IsEmpty()) {
    CRect client;
    GetClientRect(&client);
    m_background.DrawPart(m_layer->GetSafeHdc(), 0, 0, client.Width(), client.Height(), 0, 0);
  }
  return 1;
}
