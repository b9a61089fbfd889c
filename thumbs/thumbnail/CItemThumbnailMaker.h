#pragma once
// The browser rows' thumbnails made by this layer: the rows see them only
// through IItemThumbnail, so a row holds, draws and ages a thumbnail without
// knowing its sources or caches. Registered at start.

#include <atomic>
#include <cstddef>

#include "browser/items/IItemThumbnail.h"

class CThumbnail;

// One thumbnail of a row; holds one reference on the picture it wraps.
class CItemThumbnail final : public IItemThumbnail {
 public:
  // Takes a reference on `thumbnail`, which must not be null.
  explicit CItemThumbnail(CThumbnail* thumbnail);

  LONG AddRef() override;
  LONG Release() override;
  BOOL DrawStretched(HDC dc, const RECT& box, BYTE alpha, BOOL faded, BOOL frame, RECT* covered) override;
  void SetOutdated(BOOL outdated) override;
  BOOL IsOutdated() const override;
  void SetPreliminary(BOOL preliminary) override;
  BOOL IsPreliminary() const override;
  int GetWidth() const override;
  void SetSubIndex(int index) override;
  BOOL HasSubItem() override;
  BOOL IsSampleDisplayOpen() override;
  IItemThumbnail* CopySmall(int maxWidth) override;

  CThumbnail* GetPicture() const { return m_thumbnail; }

 private:
  ~CItemThumbnail() override;

  std::atomic<LONG> m_references{0};
  CThumbnail* m_thumbnail;
  // The rows mark a thumbnail preliminary while its final one is made; the
  // picture keeps its own flag for what its sources gave.
  BOOL m_preliminary;
};

class CItemThumbnailMaker final : public IItemThumbnailFactory {
 public:
  IItemThumbnail* CreateThumbnailForFile(CFileInfo* record, int mode, int size) override;
  LONG GetThumbnailMemoryUsed() override;
  BOOL CachesThumbnail(CFileInfo* record, int size) override;
  IItemThumbnail* CreateThumbnailFromBitmap(const BYTE* packed, size_t size) override;
  IItemThumbnail* CreateFolderViewThumbnail(CFileInfo* folder, int mode, int size) override;
};

// Registers the maker with the browser for the program's lifetime.
void RegisterItemThumbnailMaker();
