#include "skin/core/menus/CRV_MenuItem.h"

#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"

CRV_MenuItem::CRV_MenuItem(LPCSTR text, UINT style) : m_text(text ? text : ""), m_style(style) {}

CRV_MenuItem::~CRV_MenuItem() = default;

void CRV_MenuItem::SetText(LPCSTR text) {
  if (text) m_text = text;
}

bool CRV_MenuItem::SetImage(const CRV_DIB* image) {
  if (!image) return false;
  m_image = std::make_unique<CRV_DIB>(*image);
  return true;
}

SIZE CRV_MenuItem::GetImageSize() const {
  if (!m_image || m_image->IsEmpty()) return SIZE{-1, -1};
  return SIZE{m_image->GetWidth(), std::abs(m_image->GetHeight())};
}

bool CRV_MenuItem::DrawImage(POINT topLeft, HDC dc) const {
  if (!m_image || m_image->IsEmpty() || !dc) return false;
  m_image->Draw(dc, topLeft.x, topLeft.y, SRCCOPY);
  return true;
}
