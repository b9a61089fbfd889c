#pragma once
// The class library's data source: blocks cached by format for a drag out
// of the program (or the clipboard). It owns every cached block and frees
// it when replaced or when the source goes.

#include <utility>
#include <vector>

#include "platform/com/Ole.h"

class COleDataSource {
 public:
  COleDataSource() = default;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;
  virtual ~COleDataSource();

  // Takes the block; a second block of one format replaces the first.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description = nullptr);
  void Empty();

  // The cached block of a format (still owned by the source); null when none.
  HGLOBAL GetCachedData(CLIPFORMAT format) const;
  int GetCachedCount() const { return static_cast<int>(m_cache.size()); }

  // Drags the cached blocks until the button held at the start is let go
  // (a drop) or Escape is pressed (given up). The effect the drop target
  // took; DROPEFFECT_NONE when given up, refused or no drag can run.
  // `startRect` (where the mouse must leave before the drag begins) is not
  // looked at: callers start the drag once the mouse has left it.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr);

 private:
  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_cache;
};
