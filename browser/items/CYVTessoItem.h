#pragma once
// The row of every browser list: wraps one media-file record and answers
// what a list shows and sorts of it (row text, column texts and sort keys,
// cell size, thumbnail or icon). Reference-counted with interlocked
// operations, because lists, background jobs and drags share rows and a
// job may drop the last reference on its own thread; no lock guards a row.

#include <atomic>
#include <memory>

#include "files/ops/IMediaFileItem.h"
#include "platform/base/WinTypes.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "ui/lists/ICountedViewItem.h"

class CFileInfo;
class CShellIcon;
class CYVItemAsyncWork;
class IItemThumbnail;

class CYVTessoItem : public CRV_RVTLCViewItem, public ICountedViewItem, public IMediaFileItem {
 public:
  // What every live row is charged against the item memory budget.
  static constexpr LONG kItemCharge = 568;
  static constexpr int kInfoRecordSize = 1328;
  static constexpr int kBorder = 3;
  static constexpr UINT kUnknownIcon = 662;

  explicit CYVTessoItem(CFileInfo* record);
  CYVTessoItem(const CYVTessoItem&) = delete;
  CYVTessoItem& operator=(const CYVTessoItem&) = delete;

  // ---- the tree-list row's operations ----------------------------------------------
  bool DrawIcon(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* drawn) override;
  SIZE GetIconSize() override { return GetItemSize(); }
  bool GetColumnText(int kind, char* buffer, int length) override;
  UINT GetColumnFormat(int kind) override { return GetColumnFlags(kind); }
  // Whether the tree list may expand the row.
  bool IsExpandable() override { return GetUserData() != 0; }

  // ---- the row's own operations ----------------------------------------------------
  // Draws thumbnail or icon into the square at the cell's top-left corner.
  virtual int Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out);
  virtual BOOL IsPictureOrVideo();
  virtual SIZE GetItemSize();
  // 1 for a kind outside 0 to 35.
  virtual UINT GetColumnFlags(int kind);
  virtual int GetUserData() { return m_expand; }
  // The 1328-byte player record, refilled on every call; null while the
  // row never had a record.
  virtual BYTE* GetInfoRecord(BOOL noRefresh);
  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  // 1 audio, 2 video, 3 picture, 4 playlist, 0 other.
  virtual UINT GetMediaKind();
  virtual ULONGLONG GetFileSize();
  virtual UINT GetTypeIconId(BOOL large);
  virtual SIZE GetBorderSize() { return SIZE{kBorder, kBorder}; }
  // Fixed-width keys, so that every column sorts by plain text comparison.
  virtual BOOL GetSortKey(int kind, char* buffer, int length);
  virtual BOOL GetInfoText(char* buffer, int length);
  virtual void InvalidateFileInfo(BOOL thumbnailToo);
  virtual void MarkThumbnailChanged() {}
  CFileInfo* GetExtraFileInfo(BOOL lookUp) override;
  virtual int DrawThumbnail(CDC* dc, int x, int y, int side, RECT* out);
  virtual int DrawIcon(CDC* dc, int x, int y, int side, int variant, RECT* out);
  virtual int DrawOverlayIcons(CDC* dc, int left, int top, int right, int bottom, DWORD flags);
  virtual IItemThumbnail* CreateThumbnail(CFileInfo* record, int mode, int size);
  virtual IItemThumbnail* CloneThumbnail();
  virtual BOOL IsThumbnailReady() { return 0; }
  virtual BOOL GetThumbnailState(int* wish);
  // One reference for the caller, or null.
  virtual CShellIcon* GetShellIcon(BOOL large, BOOL variant);
  virtual void SetThumbnailSubIndex(int index);
  virtual BOOL ThumbnailHasSubItem();
  virtual BOOL HasCategories();
  virtual BOOL IsOnRemovableMedia();
  virtual void SetUserData(int value) { m_expand = value; }
  virtual BOOL IsParentDirEntry();
  virtual BOOL IsFolder();
  virtual BOOL IsDriveFolder();
  virtual BOOL IsSpecialPath();
  virtual BOOL IsOpenablePlaylist();
  virtual BOOL IsDetachedEntry();
  virtual void ClearSeenFlag() { m_seen = 0; }
  virtual BOOL IsSeen() { return m_seen; }
  void MarkSeen() { m_seen = 1; }
  virtual BOOL IsHidden();
  LONG AddRef() override;
  LONG Release() override;
  virtual int UpdateDisplayState(CYVItemAsyncWork* worker);
  // The offer of a worker for a row far from the view: nonzero when the row
  // queued work whose result the thumbnail cache keeps, at a priority below
  // that of every row shown. With `keep` (a row the next views will soon
  // reach) the row holds the thumbnail made, or takes back one made into
  // the cache earlier; without, it holds no large thumbnail from it.
  virtual int TakeWorkAhead(CYVItemAsyncWork* worker, BOOL keep);
  virtual void TakeFileInfoFrom(CRV_RVTLCViewItem* item);
  virtual void DoAsyncWork(DWORD flags, int size);
  virtual DWORD FinishAsyncWork(DWORD flags, CYVTessoItem* scratch);
  // Raw values, for in-place editing and the database lists.
  virtual BOOL GetColumnValue(int kind, char* buffer, int length);
  // Turns a raw value into its display form in place.
  virtual void FormatColumnValue(int kind, char* value, int length);
  virtual void SetFileInfo(CFileInfo* record);
  // A similarity search's hit shows its likeness before its name, "(0.87)
  // name", through every later refresh of its text.
  void SetLikeness(float likeness);

  // The thumbnail (no reference for the caller) and its replacement, which
  // takes one reference and releases the old one.
  IItemThumbnail* GetThumbnail() const { return m_thumbnail; }
  void SetThumbnail(IItemThumbnail* thumbnail);
  LONG GetReferenceCount() const { return m_references.load(); }

 protected:
  ~CYVTessoItem() override;
  // Replaces the record; takes one reference on the new one.
  void ReplaceFileInfo(CFileInfo* record);
  // The stored record as it stands (no refresh).
  CFileInfo* Record() const { return m_record; }
  // Hand the record or the thumbnail, with the row's reference, to the
  // caller; the row keeps none.
  CFileInfo* DetachFileInfo();
  IItemThumbnail* DetachThumbnail();
  // The row's text as the record gives it, after the likeness when the row
  // has one.
  void SetRowText(const char* name);

 private:
  CFileInfo* m_record = nullptr;
  std::unique_ptr<BYTE[]> m_infoRecord;
  IItemThumbnail* m_thumbnail = nullptr;
  std::atomic<LONG> m_references{0};
  int m_expand = 0;
  int m_seen = 1;
  // Below 0: the row is no similarity hit.
  float m_likeness = -1;
};

// Bytes held by thumbnails plus the item account minus the budget; positive
// means background work should free thumbnails before making new ones.
LONG GetItemMemoryExcess();
// The budget for a machine of `totalPhysical` bytes.
LONG ComputeItemMemoryBudget(ULONGLONG totalPhysical);
// Bytes charged to live rows.
LONG GetItemMemoryAccount();
// The byte-size texts of the lists ("1023 Byte(s)", "100 KB", "0.1 MB").
void FormatFileSize(ULONGLONG size, CString& text);
void FormatFileSizeToBuffer(ULONGLONG size, char* buffer, int length);
// The row text of a record: the title tag, else the display name, else the
// path's last part; file names lose folder and extension.
void BuildItemText(CFileInfo* record, CString& text);
BOOL IsFileTimeBefore(const FILETIME& a, const FILETIME& b);
// At the application's exit.
void ReleaseItemResources();
// The explorer's own item behind a tree list's row; null for another kind of row.
inline CYVTessoItem* AsTessoRow(CRV_RVTLCViewItem* row) { return dynamic_cast<CYVTessoItem*>(row); }
