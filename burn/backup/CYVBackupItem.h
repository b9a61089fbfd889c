#pragma once
// One row of the backup tree: a file that needs a backup, or a drive or
// folder above such files, with the action the user chose for it. The
// action icon is drawn left of the usual row. StoreAction writes the
// action into the media database.

#include <cstdint>

#include "browser/items/CYVFileItem.h"

class CBackupStatus;

class CYVBackupItem : public CYVFileItem {
 public:
  enum Action : int {
    kBurnNow = 0,
    kRemindLater = 1,
    kRemindWhenEdited = 2,  // earlier copies exist; counted as backed up now
    kNever = 3,
    kNoAction = 4,
  };
  static constexpr int kFirstActionIcon = 17;
  static constexpr DWORD kFileFlagNever = 4, kDirectoryFlagNever = 4;

  // A file row; the record is the row's own.
  CYVBackupItem(CBackupStatus& status, CFileInfo* record);
  // A folder or drive row.
  explicit CYVBackupItem(CFileInfo* folderRecord);

  int Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) override;
  SIZE GetIconSize() override;
  bool IsSelectable() override;
  BOOL IsFolder() override { return m_isFolder; }
  // Rows of files known to be missing read red.
  bool QueryColor(COLORREF* colour) override;

  int GetAction() const { return m_action; }
  void SetAction(int action) { m_action = action; }
  // A folder's size is the media in it, worked out once.
  uint64_t GetSize();
  int CheckExists(bool lookUp);
  void SetExistence(int existence) { m_existence = existence; }
  DWORD GetFileFlags() const { return m_fileFlags; }
  bool StoreAction();

  // Complete-folder mode, one for the lists and their rows.
  static void SetCompleteFolderMode(bool on);
  static bool IsCompleteFolderMode();

 protected:
  ~CYVBackupItem() override = default;

 private:
  bool WriteActionRow(const char* path, DWORD set, DWORD clear);

  int m_existence = 0;
  uint64_t m_size = 0;
  DWORD m_fileFlags = 0;
  int m_action = kBurnNow;
  bool m_isFolder = false;
};

// The bytes of the media files below a folder (edit side files and ".dat"
// files do not count); subfolders are walked, links are not entered.
uint64_t GetFolderMediaSize(const char* folder);
