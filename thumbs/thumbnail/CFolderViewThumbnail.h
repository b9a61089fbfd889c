#pragma once
// The thumbnail of a row of the folder thumbnail list: a folder icon with
// the folder's picture inside, and a display of its sample pictures that
// slides open to the right while the mouse rests on the thumbnail (after
// half a second, over half a second) and slides shut when it leaves. A
// change of direction halfway continues from where the samples stand.

#include "thumbs/thumbnail/CFolderThumbnail.h"

class CFolderViewThumbnail : public CFolderThumbnail {
 public:
  static constexpr int kShellIcon = 42;
  static constexpr DWORD kOpenDelay = 500, kSlideTime = 500;
  // The samples count as settled this long after the display opened.
  static constexpr DWORD kSettledAfter = 1000;

  CFolderViewThumbnail();

  void DrawStretched(CDC* dc, const RECT* cell, RECT* used, BYTE alpha, BOOL faded, IThumbnailFrame* frame) override;
  // 1 opens the sample display, 0 closes it.
  void SetSubIndex(int value) override;
  // While the display moves, the list keeps redrawing the row.
  BOOL HasSubItem() override;
  // Open for more than a second.
  BOOL IsSampleDisplayOpen() override;

  // How far the samples stand out, 0 (shut) to 1000 (open), at `now`.
  int GetSlidePermille(DWORD now) const;

 private:
  bool m_open = false;
  // When the current movement started, and where it started from.
  DWORD m_movedAt = 0;
  int m_startPermille = 0;
};
