#pragma once
// The list box a playlist is shown in. While no playlist is linked it is
// the grouped file list it derives from, with the browser's group-header
// look; that is why the explorer derives from it. Linking a playlist (its
// entries, drops, sorting and menus) comes with the playlist model.

#include "browser/lists/CGroupedSortBase.h"

class CPlaylistBox : public CGroupedSortBase {
 public:
  CPlaylistBox();

  // The linked playlist's own title; none while no playlist is linked.
  virtual const char* GetPlaylistTitle() { return nullptr; }

 protected:
  ~CPlaylistBox() override;
};
