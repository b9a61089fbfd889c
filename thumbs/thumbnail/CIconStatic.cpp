#include "thumbs/thumbnail/CIconStatic.h"

#include <algorithm>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "files/model/CFileInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"

CIconStatic::CIconStatic() = default;

CIconStatic::~CIconStatic() { CIconStatic::ClearContent(); }

void CIconStatic::SetBackgroundColour(COLORREF colour) {
  m_background = colour;
  if (m_hWnd) Invalidate();
}

SIZE CIconStatic::ClientSize() const {
  RECT r{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void CIconStatic::ShowShellIcon(CFileInfo* file) {
  ClearContent();
  if (!file) return;
  const SIZE client = ClientSize();
  m_iconEdge = std::min(client.cx, client.cy);
  m_shellIcon = GetShellIconForPath(file->GetPath(), true, false, false);
  if (m_shellIcon && m_iconEdge < m_shellIcon->GetSize()) {
    if (CShellIcon* small = GetShellIconForPath(file->GetPath(), false, false, false)) {
      m_shellIcon->Release();
      m_shellIcon = small;
    }
  }
  if (m_hWnd) Invalidate();
}

void CIconStatic::AfterDraw(CDC*) {}

void CIconStatic::OnPaint() {
  CPaintDC dc(this);
  DrawContent(&dc);
}

void CIconStatic::ClearContent() {
  if (m_shellIcon) m_shellIcon->Release();
  m_shellIcon = nullptr;
}

void CIconStatic::DrawContent(CDC* dc) {
  if (!dc) return;
  const SIZE client = ClientSize();
  const int m = std::min(client.cx, client.cy);
  dc->FillSolidRect(0, 0, client.cx, client.cy, m_background);
  if (m_shellIcon && m_shellIcon->GetIcon()) {
    const int s = std::min(m_shellIcon->GetSize(), m);
    DrawIconEx(dc->GetSafeHdc(), (m - s) / 2, (m - s) / 2, m_shellIcon->GetIcon(), s, s, 0, nullptr, DI_NORMAL);
  } else if (m_icon) {
    DrawIconEx(dc->GetSafeHdc(), (m - 32) / 2, (m - 32) / 2, m_icon, 32, 32, 0, nullptr, DI_NORMAL);
  }
  AfterDraw(dc);
}

LRESULT CIconStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return CStatic::WindowProc(message, wParam, lParam);
}
