#pragma once
// What a list row needs of its thumbnail. The thumbnails live above the
// browser; their class implements this and registers its maker through
// IItemThumbnailFactory, so a row can hold, draw and age one without
// knowing how it is made or cached.

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CFileInfo;

class IItemThumbnail {
 public:
  // Counting starts at 0; Release deletes at 0. Interlocked: background
  // jobs release thumbnails on their own threads.
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  // Fits the picture into `box` and writes the rectangle it covered.
  virtual BOOL DrawStretched(HDC dc, const RECT& box, BYTE alpha, BOOL faded, BOOL frame, RECT* covered) = 0;
  virtual void SetOutdated(BOOL outdated) = 0;
  virtual BOOL IsOutdated() const = 0;
  virtual void SetPreliminary(BOOL preliminary) = 0;
  virtual BOOL IsPreliminary() const = 0;
  virtual int GetWidth() const = 0;
  virtual void SetSubIndex(int index) = 0;
  virtual BOOL HasSubItem() = 0;
  // Whether a display of sample pictures stands fully open beside the
  // thumbnail (folders of the folder list); never for other thumbnails.
  virtual BOOL IsSampleDisplayOpen() { return FALSE; }
  // A new small copy fitted into maxWidth x maxWidth (count 0), or null.
  virtual IItemThumbnail* CopySmall(int maxWidth) = 0;

 protected:
  virtual ~IItemThumbnail() = default;
};

class IItemThumbnailFactory {
 public:
  virtual ~IItemThumbnailFactory() = default;
  // A new thumbnail of the file (count 0) in making mode 1 to 3, or null.
  virtual IItemThumbnail* CreateThumbnailForFile(CFileInfo* record, int mode, int size) = 0;
  // Bytes held by all thumbnail blocks.
  virtual LONG GetThumbnailMemoryUsed() = 0;
  // Whether the thumbnail cache keeps the final thumbnail made of the file
  // for a row of `size` and gives it back to a row of that size: only then
  // does making it before the row is shown spare the work. Any thread.
  virtual BOOL CachesThumbnail(CFileInfo* /*record*/, int /*size*/) { return FALSE; }
  // A new thumbnail (count 0) holding a copy of a packed 24-bit bitmap
  // (header and bottom-up rows), or null for any other bitmap.
  virtual IItemThumbnail* CreateThumbnailFromBitmap(const BYTE* /*packed*/, size_t /*size*/) { return nullptr; }
  // A new thumbnail (count 0) of a row of the folder list: the folder's
  // picture with its sliding samples, `size` pixels square; null on failure.
  virtual IItemThumbnail* CreateFolderViewThumbnail(CFileInfo* /*folder*/, int /*mode*/, int /*size*/) {
    return nullptr;
  }
};

// The registered maker (not owned), or null: then no thumbnail is made and
// no thumbnail memory is counted.
IItemThumbnailFactory* GetItemThumbnailFactory();
void SetItemThumbnailFactory(IItemThumbnailFactory* factory);
