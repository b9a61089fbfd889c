#pragma once
// The temporary backup of imported files: a second copy of every imported
// photo in a folder of its own ("Backup" settings), so that a photo is
// still there after it was edited or a move took it off the card. Before an
// import starts, its space is checked on the destination and for the
// backup; after an import window closed with an import, the folder's size
// and age are checked and the user is offered to free room.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

struct BackupFileEntry {
  std::string path;
  uint64_t size = 0;
  uint64_t created = 0;  // file time
};

// What the backup folder holds; "old" files were last written before the
// age limit.
struct BackupFolderStats {
  uint64_t count = 0;
  uint64_t total = 0;
  uint64_t oldTotal = 0;
  std::vector<BackupFileEntry> files;  // filled on request, oldest first
};

// What the space check found, before anything is shown.
struct ImportSpaceVerdict {
  enum Outcome {
    Go,      // enough room
    Refuse,  // no import: `message` says why and what is needed
    Short,   // room for the import is missing unless backup copies go
  };
  static constexpr int kNoSpaceForImport = 1;
  static constexpr int kNoSpaceForBackup = 2;
  static constexpr int kBackupTooLarge = 4;

  Outcome outcome = Go;
  uint64_t missing = 0;
  int marks = 0;
  CString message;
  BackupFolderStats backup;
};

class CTemporaryImportBackup {
 public:
  enum EBackupEnable { kOff = 0, kOn = 1, kUndecided = 2 };
  static constexpr uint64_t kNoSize = ~0ull;
  static constexpr uint64_t kDefaultMaxSize = 650000000;
  static constexpr int kDefaultMaxAge = 6;
  static constexpr int64_t kMonthSeconds = 2592000;

  // Undecided counts as on and is stored so.
  static bool IsEnabled();
  // Switching off with `ask` offers (default No) to delete the copies that
  // are left: only files that the media database records as backup copies.
  static void SetEnabled(bool enable, bool ask, CWnd* parent = nullptr);
  // With a trailing backslash; made and stored on first use.
  static std::string GetFolder();
  // Moves the recorded copies into `folder` and keeps it; false (the old
  // folder kept) when it is refused, cannot be made, lacks room or a copy
  // cannot move.
  static bool SetFolder(const std::string& folder, CWnd* parent = nullptr);
  // A folder that is, holds or lies in the pictures folder or an import
  // destination, or that is or holds the home folder: the backup's deletions
  // must never reach the user's photos.
  static bool IsRefusedFolder(const std::string& folder);

  // Adds the files of `folder` and its sub folders to `stats`.
  static void ScanFolder(const std::string& folder, BackupFolderStats& stats, bool withFiles);

  // Copies the imported file into `folder` (the backup folder, read on the
  // window's thread) under a free name and records the copy as the backup
  // of `imported`; false, with nothing replaced, when no free name is left
  // or the copy fails. Any thread.
  static bool BackupImportedFile(const std::string& folder, const std::string& imported, const SYSTEMTIME* photoDate,
                                 std::string* copy);
  // The same for a photo converted on import: `original` (the photo as it
  // came, its name `name`) is kept under that name as the backup of the
  // converted file `imported`.
  static bool BackupOriginalFile(const std::string& folder, const std::string& original, const std::string& name,
                                 const std::string& imported, const SYSTEMTIME* photoDate, std::string* copy);

  // `size` bytes are to go to `destination` (null and kNoSize after an
  // import window: the backup's housekeeping).
  static ImportSpaceVerdict AssessImportSpace(uint64_t size, const char* destination);
  // The check with its questions and the removal dialog; TRUE when the
  // import may go on. With `ask`, a user who agrees to go on without backup
  // copies has the backup switched off (the caller switches it back).
  static BOOL CheckImportSpace(uint64_t size, const char* destination, bool ask, CWnd* parent);

  // Deletes the oldest recorded copies until `amount` bytes are gone; false
  // when a deletion fails or the recorded copies do not add up to it.
  static bool DeleteOldest(const std::string& folder, uint64_t amount);
};
