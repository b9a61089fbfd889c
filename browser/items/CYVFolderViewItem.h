#pragma once
// A row of the folder thumbnail list: one folder of the media database
// with its counts of music, video and picture files, merged from the
// folder rows the database groups by media type.

#include "browser/columnedit/IFolderDateList.h"
#include "browser/items/CYVFileItem.h"

class CRegBOOL;

namespace rvdba {
class IRVDBDataSet;
}

class CYVFolderViewItem : public CYVFileItem, public IFolderDateItem {
 public:
  static constexpr int kCell = 43;
  static constexpr int kMusic = 1, kVideo = 2, kPictures = 4;
  static constexpr UINT kDriveFolderTextId = 61570;

  // The scratch row of the background work.
  CYVFolderViewItem();
  // Reads the folder from disk; pinned when it exists.
  CYVFolderViewItem(const char* path, int directoryId);

  SIZE GetItemSize() override { return SIZE{kCell, kCell}; }
  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  void ClearSeenFlag() override;
  BOOL IsSeen() override;
  BOOL IsHidden() override;
  void SetFileInfo(CFileInfo* record) override;
  // The folder's picture with its sliding samples, for picture folders
  // that exist on an available volume (a removable one is not looked at in
  // quick mode 3); never for a drive root or the parent entry.
  IItemThumbnail* CreateThumbnail(CFileInfo* record, int mode, int size) override;
  // A scratch row of the background work takes the counts too, which
  // decide whether the folder gets a thumbnail.
  void TakeFileInfoFrom(CRV_RVTLCViewItem* item) override;
  // True once the thumbnail's samples have stood open for a second: they
  // then cover the row's texts.
  BOOL IsThumbnailAnimationDone();

  // The folder's date for the date editor: its creation time (UTC).
  LONG AddRef() override { return CYVFileItem::AddRef(); }
  LONG Release() override { return CYVFileItem::Release(); }
  BOOL GetFolderDate(FILETIME& utc) override;
  BOOL StoreFolderDate(const FILETIME& utc) override;

  // Fills the row from one row of the database's folders grouped by type
  // (folder, volume, folder flags, directory id, media type, count, size,
  // times); FALSE when the row cannot be read.
  BOOL FillFromDirectory(rvdba::IRVDBDataSet* row, BOOL pinned);
  // A picture folder without a date of its own gets the one its files gave
  // it, stored in its database folder. Called once the database read that
  // filled the row is over: a write would end the read. FALSE when there
  // was nothing to store or the store failed.
  BOOL SaveFoundCreationTime();
  // Takes the counts of a further row of the same folder; whether
  // something changed.
  BOOL MergeRow(CYVFolderViewItem* other);
  // '*' and an unavailable volume without a letter.
  void SetDriveLetter(char letter);
  // Moves the row from one root to another (a medium back under another
  // letter, a share mapped anew): the new root before the path behind the
  // old one, with the new root's volume, drive type and share. A row that
  // does not lie below the old root stays as it is.
  void ChangeDrive(const char* oldRoot, const char* newRoot);
  BOOL IsOnDriveLetter(const char* path);
  BOOL IsOnVolume(DWORD serial);
  BOOL IsOnLocationKind(int code);
  BOOL IsNetworkShare(const char* share);
  void SetHiddenMark(BOOL hidden);
  // Hides or shows every database folder of this path and volume, then
  // the row's record.
  void SetHiddenInDatabase(BOOL hidden);
  // A local time, into the record and the database folder of the row;
  // FALSE when the database folder did not take it.
  BOOL SetCreationTime(const SYSTEMTIME& local);
  // The path without its drive ("" without a record), the drive part and
  // the share of a network drive.
  CString GetPathBehindDrive();
  CString GetDrivePart();
  CString GetShareText();

  int GetDirectoryId() const { return m_directoryId; }
  int GetMusicCount() const { return m_music; }
  int GetPictureCount() const { return m_pictures; }
  int GetVideoCount() const { return m_videos; }
  int GetMediaFlags() const { return m_mediaFlags; }
  BOOL IsPinned() const { return m_pinned; }
  void SetPinned(BOOL pinned) { m_pinned = pinned; }
  BOOL IsVolumeAvailable();
  // The database location code of the drive (fixed 1, removable 2, CD 3,
  // network 4, other 0).
  int GetLocationCode();

  // "FolderlistHidesMusic": folders of mostly music stay out of the list.
  static CRegBOOL& FolderlistHidesMusic();

 protected:
  ~CYVFolderViewItem() override = default;

 private:
  // Stores a local file time as the creation time of the row's database
  // folder.
  bool WriteFolderCreationTime(const FILETIME& local);

  int m_directoryId = 0;
  int m_music = 0;
  int m_pictures = 0;
  int m_videos = 0;
  int m_mediaFlags = 0;
  BOOL m_pinned = 0;
  bool m_foundCreationUnsaved = false;
};
