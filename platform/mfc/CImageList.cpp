/*
 * Ties an image list handle to an object that destroys it, and forwards image operations to the
 * ImageList_ functions. A handle enters through Create or Attach, both of which refuse an object
 * that already holds one, and leaves through Detach or DeleteImageList. FromHandle instead keeps a
 * per-thread map of temporary objects, whose handles DeleteTempMap clears before the objects go.
 */
#include "platform/mfc/CImageList.h"

#include <map>
#include <memory>

#include "platform/mfc/CBitmap.h"

namespace {

thread_local std::map<HIMAGELIST, std::unique_ptr<CImageList>> t_temporaryImageLists;

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

// Repeated calls for one handle on a thread give the same object until DeleteTempMap runs; do not
// keep the pointer past that.
CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (!list) return nullptr;
  auto& slot = t_temporaryImageLists[list];
  if (!slot) {
    slot = std::make_unique<CImageList>();
    slot->m_hImageList = list;
  }
  return slot.get();
}

void CImageList::DeleteTempMap() {
  // The destructor destroys whatever handle is still held, so borrowed handles must be cleared
  // before the map frees its objects.
  for (auto& [list, object] : t_temporaryImageLists) object->m_hImageList = nullptr;
  t_temporaryImageLists.clear();
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (!list || m_hImageList) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (m_hImageList) return FALSE;
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

// The handle is cleared even when the destroy call fails, so a second call returns FALSE.
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  const BOOL done = ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return done;
}

// Gives the index of the first new image, or -1 on failure; one wide bitmap can add several
// images.
int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr,
                       mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColour) {
  return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr, maskColour);
}

int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
int CImageList::Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
COLORREF CImageList::SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
// The caller owns the returned icon and must free it with DestroyIcon.
HICON CImageList::ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style);
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground,
                        UINT style) {
  return dc && ImageList_DrawEx(m_hImageList, index, dc->m_hDC, point.x, point.y, size.cx, size.cy, background,
                                foreground, style);
}

BOOL CImageList::DrawStretched(CDC* dc, int index, POINT point, SIZE size, UINT style) {
  if (!dc) return FALSE;
  // Zeroing leaves xBitmap and yBitmap at 0, so drawing starts from the image's top left corner.
  IMAGELISTDRAWPARAMS params{};
  params.cbSize = sizeof params;
  params.himl = m_hImageList;
  params.i = index;
  params.hdcDst = dc->m_hDC;
  params.x = point.x;
  params.y = point.y;
  params.cx = size.cx;
  params.cy = size.cy;
  params.rgbBk = CLR_NONE;
  params.rgbFg = CLR_DEFAULT;
  params.fStyle = style;
  params.fState = ILS_SCALE;
  return ImageList_DrawIndirect(&params);
}
