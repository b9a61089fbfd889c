#pragma once
// The picture of a folder in the browser lists: the one picture the user
// chose for it, or its first pictures in a 2 × 2 grid, all taken from the
// caches (never by decoding the folder's files) and drawn inside a
// folder-shaped frame.

#include "platform/base/CString.h"
#include "thumbs/thumbnail/CThumbnail.h"

class CFolderThumbnail : public CThumbnail {
 public:
  static constexpr int kSubPictures = 4;

  CFolderThumbnail();
  ~CFolderThumbnail() override;

  // `decodeFiles` is not used: a folder's pictures come from the caches.
  BOOL Create(CFileInfo* folder, const SIZE* size, BOOL decodeFiles, int mode, CFileRelatedCacheObject* rvc2Cache,
              const COLORREF* fill) override;
  void DrawStretched(CDC* dc, const RECT* cell, RECT* used, BYTE alpha, BOOL faded, IThumbnailFrame* frame) override;
  void SetSubIndex(int value) override { m_subIndex = value; }
  BOOL HasSubItem() override { return m_subItemStamp != -1; }

  // The folder's own RVC3 entries: thumbnail, preview, and the source
  // picture recorded in the folder's RVC2 cache (mode 1 only).
  BOOL ReadUserPicture(CFileInfo* folder, const SIZE* size, int mode, const COLORREF* fill);

  BOOL IsUserPicture() const { return m_userPicture; }
  CThumbnail& GetSubPicture(int index) { return m_sub[index]; }
  int GetSubIndex() const { return m_subIndex; }

  // "C:\Pics" and "C:\Pics\" give "C:\Pics\.".
  static CString FolderKey(const char* folder);

 protected:
  LONG m_subItemStamp = -1;

 private:
  BOOL ReadFromRvc3Directory(CFileInfo* folder);
  BOOL ReadFromOldCache(CFileInfo* folder, const SIZE* size, int mode, CFileRelatedCacheObject* rvc2Cache,
                        const COLORREF* fill);

  CThumbnail m_sub[kSubPictures];
  BOOL m_userPicture = FALSE;
  int m_subIndex = 0;
};

// Makes and stores a folder's picture from the picture the user chose.
BOOL CreateFolderPictureFromSource(CFileInfo* folder, CFileInfo* picture);
