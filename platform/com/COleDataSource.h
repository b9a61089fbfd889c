#pragma once
// The class library's data source: blocks cached by format for a drag out
// of the program (or the clipboard). It owns every cached block and frees
// it when replaced or when the source goes. A format offered for delayed
// rendering is made by OnRenderGlobalData only when a drop target first
// asks for it (once per drag).

#include <utility>
#include <vector>

#include "platform/com/Ole.h"

class COleDropSource;

class COleDataSource {
 public:
  COleDataSource() = default;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;
  virtual ~COleDataSource();

  // Takes the block; a second block of one format replaces the first.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description = nullptr);
  // Offers `format` without data yet.
  void DelayRenderData(CLIPFORMAT format, FORMATETC* description = nullptr);
  void Empty();

  // The cached block of a format (still owned by the source); null when none.
  HGLOBAL GetCachedData(CLIPFORMAT format) const;
  int GetCachedCount() const { return static_cast<int>(m_cache.size()); }
  // Cached or offered for delayed rendering.
  bool Offers(CLIPFORMAT format) const;

  // Drags the cached blocks until the button held at the start is let go
  // (a drop) or Escape is pressed (given up). The effect the drop target
  // took; DROPEFFECT_NONE when given up, refused or no drag can run.
  // `startRect` (where the mouse must leave before the drag begins) is not
  // looked at: callers start the drag once the mouse has left it.
  // `dropSource` decides when the drag drops or ends; null: the standard
  // source.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

  // A data object that serves the cached blocks and renders the delayed
  // formats through this source, as a drop target sees it; one reference
  // for the caller. The source must outlive its use.
  IDataObject* GetDataObject();

  // Makes a delayed format: a block the caller then owns; FALSE when it
  // cannot be made (the drop gets nothing of it).
  virtual BOOL OnRenderGlobalData(FORMATETC* format, HGLOBAL* block);

 private:
  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_cache;
  std::vector<CLIPFORMAT> m_delayed;
};
