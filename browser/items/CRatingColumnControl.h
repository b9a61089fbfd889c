#pragma once
// The star column of the browser lists: draws a row's rating from the
// skin's star images and turns a click into a new rating, written into the
// file's tags (or, for an entry inside a container file, into the
// database). One per list box, for the list box's life.

#include <array>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRV_RVTLCBaseListbox;
class CRV_RVTLCViewItem;

class CRatingColumnControl {
 public:
  static constexpr int kStars = 5;
  // Images of the skin's star list: empty star, empty star of a rated file,
  // then the filled stars of positions 1 to 5.
  static constexpr int kEmptyImage = 0, kRatedEmptyImage = 3, kFirstFilledImage = 4, kImageCount = 9;
  static constexpr int kSkinListKind = 7;

  CRatingColumnControl();
  CRatingColumnControl(const CRatingColumnControl&) = delete;
  CRatingColumnControl& operator=(const CRatingColumnControl&) = delete;
  virtual ~CRatingColumnControl();

  // Answers 1; draws nothing for rows that cannot carry a rating.
  int DrawCell(CDC* dc, const RECT& cell, CRV_RVTLCViewItem* item, CRV_RVTLCBaseListbox* list);
  void OnCellClick(CRV_RVTLCViewItem* item, const RECT& cell, CRV_RVTLCBaseListbox* list);

  bool HasIcons() const;
  SIZE GetImageSize() const { return SIZE{m_image.right, m_image.bottom}; }
  // The star position 0 to 4 at dx from the cell's left edge for stars of
  // `width` pixels: the left half of a star counts as the star before it,
  // so the left half of the first gives -1.
  static int PositionAt(int dx, int width);

 private:
  // The cursor in the list view's client coordinates.
  static bool CursorInView(CRV_RVTLCBaseListbox* list, POINT* point);

  std::array<HICON, kImageCount> m_icons{};
  RECT m_image{0, 0, 0, 0};
};
