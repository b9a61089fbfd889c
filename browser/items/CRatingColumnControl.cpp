/*
 * Draws a row's stars and turns a click into a stored rating. Drawing and clicking share
 * PositionAt, so the stars previewed under the cursor are the ones a click sets. Ratings run from
 * 0 to 255 in steps of 51 per star. A click changes a refreshed copy of the record and the row's
 * own record, then writes the copy to the database or to the file's tags.
 */
#include "browser/items/CRatingColumnControl.h"

#include <algorithm>

#include "app/skinlists/CSkinImageListMgr.h"
#include "browser/items/CYVFileItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCView.h"

CRatingColumnControl::CRatingColumnControl() {
  CSkinImageListMgr* lists = CSkinImageListMgr::GetInstance();
  HIMAGELIST list = lists ? lists->GetImageList(kSkinListKind) : nullptr;
  if (!list) return;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  m_image = RECT{0, 0, cx, cy};
  // Caps the loop at the array's size for a longer list. A shorter list leaves null icons, so
  // HasIcons fails and DrawCell paints nothing.
  const int count = std::min(ImageList_GetImageCount(list), kImageCount);
  for (int i = 0; i < count; ++i) m_icons[static_cast<size_t>(i)] = ImageList_GetIcon(list, i, ILD_NORMAL);
}

CRatingColumnControl::~CRatingColumnControl() {
  for (HICON icon : m_icons)
    if (icon) ::DestroyIcon(icon);
}

bool CRatingColumnControl::HasIcons() const {
  return std::all_of(m_icons.begin(), m_icons.end(), [](HICON icon) { return icon != nullptr; });
}

int CRatingColumnControl::PositionAt(int dx, int w) {
  if (w <= 0) return -1;
  int k = dx / w;
  // With stars 16 wide, dx 20 gives k = 1 and a remainder of 4, below 8, so the result is 0; dx 26
  // has a remainder of 10 and stays 1.
  if (dx % w < w / 2) --k;
  return std::min(k, kStars - 1);
}

bool CRatingColumnControl::CursorInView(CRV_RVTLCBaseListbox* list, POINT* point) {
  CRV_RVTLCView* view = list ? list->GetView() : nullptr;
  if (!view || !::GetCursorPos(point)) return false;
  view->ScreenToClient(point);
  return true;
}

int CRatingColumnControl::DrawCell(CDC* dc, const RECT& cell, CRV_RVTLCViewItem* item, CRV_RVTLCBaseListbox* list) {
  auto* file = dynamic_cast<CYVFileItem*>(item);
  if (!dc || !HasIcons() || !file || file->IsFolder() || file->IsWebRadioRecording() || file->IsDetachedEntry())
    return 1;
  const int w = m_image.right, h = m_image.bottom;
  const int y = cell.top + (cell.bottom - cell.top - h) / 2 - 1;
  std::array<int, kStars> images{};
  POINT cursor{};
  // Only the hovered row previews the rating under the cursor; every other row, or a cursor
  // outside the cell, shows the stored one.
  if (list && list->GetHoverItem() == item && CursorInView(list, &cursor) && cursor.x > cell.left &&
      cursor.x < cell.right && cursor.y >= cell.top && cursor.y < cell.bottom) {
    const int k = PositionAt(cursor.x - cell.left, m_image.right);
    for (int i = 0; i < kStars; ++i) images[static_cast<size_t>(i)] = i <= k ? kFirstFilledImage + i : kEmptyImage;
  } else {
    CFileInfo* record = file->GetFileInfo(TRUE);
    // Integer division rounds down to whole stars: 255 gives 5, 254 gives 4, and anything below 51
    // gives none.
    const int n = record ? record->m_rating.GetRating() / 51 : 0;
    const int empty = record && record->m_rating.IsRated() ? kRatedEmptyImage : kEmptyImage;
    for (int i = 0; i < kStars; ++i) images[static_cast<size_t>(i)] = i < n ? kFirstFilledImage + i : empty;
  }
  for (int i = 0; i < kStars; ++i) {
    // A star that would cross the right edge is left out whole: a cell 40 wide with stars of 16
    // shows two, since the third would end at 48.
    if (cell.left + (i + 1) * w > cell.right) break;
    ::DrawIconEx(dc->GetSafeHdc(), cell.left + i * w, y, m_icons[static_cast<size_t>(images[static_cast<size_t>(i)])],
                 w, h, 0, nullptr, DI_NORMAL);
  }
  return 1;
}

void CRatingColumnControl::OnCellClick(CRV_RVTLCViewItem* item, const RECT& cell, CRV_RVTLCBaseListbox* list) {
  auto* file = dynamic_cast<CYVFileItem*>(item);
  if (!file || file->IsFolder() || file->IsWebRadioRecording()) return;
  CFileInfo* record = file->GetFileInfo(TRUE);
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!record || !database || !database->EnsureOpen()) return;
  POINT cursor{};
  if (!CursorInView(list, &cursor)) return;
  // Takes the cell's middle height, so only the horizontal cursor position decides whether the
  // click counts.
  const POINT probe{cursor.x, (cell.top + cell.bottom) / 2};
  if (!::PtInRect(&cell, probe)) return;
  // Position -1 gives 0, which clears the rating; position 2 gives 153, three stars; position 4
  // gives 255.
  const int value = 51 * (PositionAt(cursor.x - cell.left, m_image.right) + 1);

  // The copy is refreshed before the rating is set, so that the refresh cannot overwrite the new
  // value. If it fails, the row's record keeps its old rating and nothing is written.
  CFileInfo* copy = record->Clone();
  copy->AddRef();
  CTavikQZ* manager = GetTavikQZ();
  if (!manager || !manager->RefreshFileInfo(copy, FALSE, nullptr)) {
    copy->Release();
    return;
  }
  CRatingInfo rating;
  rating.SetFromValue(value, CRatingInfo::Scale);
  // No stars removes the rating from the file too, not only from the row.
  if (value > 0)
    rating.SetRawValue(static_cast<BYTE>(value));
  else
    rating.ClearExplicitly();
  copy->m_rating = rating;
  // The row's record gets the rating as well, because the redraw below reads it from there and not
  // from the copy.
  record->m_rating = rating;
  if (copy->m_stateA & CFileInfo::A14_InContainer) {
    database->WriteFileInfo(copy, nullptr, FALSE, FALSE, nullptr);
    PostFileChangeNotification(copy->GetPath(), copy->GetPath(), 0);
  } else {
    CWriteContentInfo writer(FALSE, FALSE);
    writer.Write(copy, TRUE);
  }
  copy->Release();
  if (list) list->RedrawItem(item);
}
