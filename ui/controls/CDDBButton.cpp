/*
 * Composes background and picture once into a memory DC and afterwards only copies that image to
 * the screen. ShowPictureOrText picks the button style by whether LoadBitmaps succeeded, and
 * DrawItem does the painting. m_background stays selected in m_memoryDC between calls, which
 * dictates the order of every release.
 */
#include "ui/controls/CDDBButton.h"

#include "platform/mfc/CClientDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace {

SIZE BitmapSize(const CBitmap& bitmap) {
  BITMAP info{};
  bitmap.GetBitmap(&info);
  return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

}  // namespace

CDDBButton::CDDBButton() = default;

// Members die in reverse order, m_background before m_memoryDC, so the bitmap has to be selected
// out here first.
CDDBButton::~CDDBButton() { ReleaseMemoryDC(); }

void CDDBButton::ReleaseMemoryDC() {
  if (!m_memoryDC) return;
  // GDI does not delete a bitmap that is still selected into a DC, so the earlier one goes back in
  // before m_background can be freed.
  if (m_previousBitmap) m_memoryDC->SelectObject(m_previousBitmap);
  m_previousBitmap = nullptr;
  m_memoryDC.reset();
}

bool CDDBButton::LoadBitmaps(UINT pictureId) {
  if (!GetSafeHwnd()) return false;
  GetClientRect(&m_itemRect);
  // Must precede the DeleteObject calls. If loading then fails, no DC is left and DrawItem paints
  // nothing.
  ReleaseMemoryDC();
  m_background.DeleteObject();
  m_picture.DeleteObject();
  if (!m_background.LoadBitmap(kBackgroundBitmap) || !m_picture.LoadBitmap(pictureId)) return false;
  CClientDC client(this);
  m_memoryDC = std::make_unique<CDC>();
  CDC scratch;
  if (!m_memoryDC->CreateCompatibleDC(&client) || !scratch.CreateCompatibleDC(&client)) {
    m_memoryDC.reset();
    return false;
  }
  m_previousBitmap = m_memoryDC->SelectObject(&m_background);
  CBitmap* scratchPrevious = scratch.SelectObject(&m_picture);
  const SIZE back = BitmapSize(m_background);
  const SIZE picture = BitmapSize(m_picture);
  // Centres the picture: 21 by 16 on a background of 80 by 30 lands at 40 - 10 = 30 and 15 - 8 =
  // 7. MERGECOPY combines the source with the target's brush; a new DC has a white one, which
  // leaves the picture unchanged.
  m_memoryDC->BitBlt(back.cx / 2 - picture.cx / 2, back.cy / 2 - picture.cy / 2, picture.cx, picture.cy, &scratch, 0,
                     0, MERGECOPY);
  scratch.SelectObject(scratchPrevious);
  return true;
}

bool CDDBButton::ShowPictureOrText(UINT pictureId) {
  const bool shown = LoadBitmaps(pictureId);
  if (GetSafeHwnd()) {
    SetButtonStyle(shown ? BS_OWNERDRAW : BS_PUSHBUTTON);
    Invalidate();
  }
  return shown;
}

void CDDBButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  // A change of focus alone is not drawn.
  if (!draw || !m_memoryDC || !(draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (!dc) return;
  const SIZE back = BitmapSize(m_background);
  dc->BitBlt(m_itemRect.left, m_itemRect.top, back.cx, back.cy, m_memoryDC.get(), 0, 0, SRCCOPY);
  if (!(draw->itemState & ODS_SELECTED)) return;
  // Pressed: the face one pixel to the right and down, with a shadow line
  // along the left and top edges.
  dc->BitBlt(m_itemRect.left + 1, m_itemRect.top + 1, back.cx - 1, back.cy - 1, m_memoryDC.get(), 0, 0, SRCCOPY);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ previous = dc->SelectObject(pen);
  const RECT& item = draw->rcItem;
  dc->MoveTo(item.left, back.cy - 2);
  dc->LineTo(item.left, item.top);
  dc->LineTo(item.right - 2, item.top);
  dc->SelectObject(previous);
  DeleteObject(pen);
}
