/*
 * Keeps backup copies of imported files in a folder of their own and watches the room they take.
 * Settings decide whether copies are made, where they go, and their size and age limits. Each new
 * copy is written under a temporary name, renamed to a free one and then recorded in the
 * catalogue. Moving and deleting start from a folder scan but touch only files the catalogue marks
 * as copies. Before an import, the space check produces a verdict, which is then turned into a
 * message, a question or the clean-up dialog.
 */
#include "acquire/backup/CTemporaryImportBackup.h"

#include <algorithm>
#include <cstring>

#include "acquire/backup/BackupNames.h"
#include "acquire/backup/CRemoveTempImportBackupDlg.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/ops/DeletePath.h"
#include "files/ops/MediaFileOperation.h"
#include "files/paths/FileSizeText.h"
#include "files/paths/PathTexts.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/settings/CRegInt64.h"
#include "foundation/settings/CTessoDRBase.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/RecordBackupCopy.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr char kTemporaryImportBackupSection[] = "Backup";
constexpr char kTemporaryImportBackupDialogSection[] = "RemoveTempImportDialog";
constexpr DWORD kUser = CTessoDRBase::FLAG_USER_SETTINGS;
// Limits the recursion of the folder scan: the start folder has depth 0, and folders deeper than
// 16 levels below it are not read.
constexpr int kMaxDepth = 16;
// File times count in steps of 100 nanoseconds.
constexpr uint64_t kTemporaryImportBackupTicksPerSecond = 10000000;
// The mark that tells a backup copy from every other file of the catalogue.
constexpr int kBackupCopyFlag = 0x40000;

constexpr UINT kDeleteLeftText = 64517;
constexpr UINT kFolderNameText = 64518;
constexpr UINT kNoRoomText = 64519;
constexpr UINT kNoRoomBothText = 64520;
constexpr UINT kNoRoomBackupText = 64521;
constexpr UINT kTooLargeText = 64522;
constexpr UINT kPhotoFolderText = 64523;

// The import window's destination and the folders it remembers.
constexpr char kCameraImportSection[] = "CameraImport";
constexpr int kCameraImportPathHistory = 10;

constexpr UINT kShowBackupsCommand = 35155;
constexpr UINT kBurnBackupCommand = 35137;
constexpr UINT kOptionsCommand = 35184;

// Paths are joined by plain appending throughout, so folders must pass through here first. An
// empty path stays empty instead of becoming the root "\".
std::string Folder(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

uint64_t Ticks(const FILETIME& time) {
  return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// Free bytes of the volume that holds `path` or, when it does not exist
// yet, its nearest existing parent; false when they cannot be read.
bool FreeBytes(std::string path, uint64_t& free) {
  // For "D:\Backup\New\" with neither folder there yet, it tries that path, then "D:\Backup\",
  // then "D:\". If that fails too, "D:" has no backslash left and the search ends. The caller's
  // value is written only on success.
  for (int i = 0; i < 64 && !path.empty(); ++i) {
    ULARGE_INTEGER available{};
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        GetDiskFreeSpaceEx(path.c_str(), &available, nullptr, nullptr)) {
      free = available.QuadPart;
      return true;
    }
    while (!path.empty() && path.back() == '\\') path.pop_back();
    const size_t cut = path.rfind('\\');
    if (cut == std::string::npos) break;
    path.resize(cut + 1);
  }
  return false;
}

// "X:\" or "\\server\share\" for the messages.
std::string DriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + "\\";
  if (path.rfind("\\\\", 0) == 0) {
    const size_t share = path.find('\\', 2);
    // "\\server\share\photos" is cut at the backslash after the share and gives "\\server\share\".
    // If there is no such backslash, the whole path is kept.
    const size_t end = share == std::string::npos ? share : path.find('\\', share + 1);
    return Folder(path.substr(0, end));
  }
  return path;
}

CString Size(uint64_t bytes) {
  CString text;
  FormatFileSize(static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX)), text);
  return text;
}

CString Formatted(UINT id, const char* fallback, const std::string& drive) {
  CString text;
  // Both the program text and its fallback must hold exactly one %s, as one string is passed.
  text.Format(ProgramText(id, fallback), drive.c_str());
  return text;
}

// The sizes that the user needs to decide, after the message.
void AddNeed(CString& message, uint64_t need, const bool freeKnown, uint64_t free) {
  CString line;
  if (freeKnown)
    line.Format("\n\n%s are needed, %s are free.", Size(need).GetString(), Size(free).GetString());
  else
    line.Format("\n\n%s are needed; the free space cannot be read.", Size(need).GetString());
  message += line;
}

bool LoadBool(const char* key) {
  // A key that was never saved counts as FALSE, so the dialog is shown until the user ticks its
  // box.
  CRegBOOL value(kTemporaryImportBackupDialogSection, key, FALSE, 0);
  value.Load();
  return value.GetValue() != FALSE;
}

// Adds to the given totals without clearing them, so the recursion sums up the whole tree. The
// folder must end with a backslash. One that cannot be opened adds nothing and raises no error.
void ScanInto(const std::string& folder, BackupFolderStats& stats, bool withFiles, uint64_t oldBefore, int depth) {
  if (depth > kMaxDepth) return;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    const std::string path = folder + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Links to other folders are not followed: they could lead out of the backup folder or back
      // into it and count files twice.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        ScanInto(path + "\\", stats, withFiles, oldBefore, depth + 1);
      continue;
    }
    const uint64_t size = static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
    ++stats.count;
    stats.total += size;
    // Age goes by the last write time, while the entries carry the creation time, by which they
    // are later sorted.
    if (Ticks(found.ftLastWriteTime) < oldBefore) stats.oldTotal += size;
    if (withFiles) stats.files.push_back({path, size, Ticks(found.ftCreationTime)});
  } while (FindNextFile(find, &found));
  FindClose(find);
}

uint64_t OldBefore() {
  CRegInt age(kTemporaryImportBackupSection, "MaxTempBackupAge", CTemporaryImportBackup::kDefaultMaxAge, kUser);
  age.Load();
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // The cast comes first so that the product is computed in 64 bits. A negative age is taken as 0,
  // which puts the limit at the present moment and makes copies written before now count as old.
  const uint64_t span =
      static_cast<uint64_t>(std::max(0, age.GetValue())) * CTemporaryImportBackup::kMonthSeconds * kTemporaryImportBackupTicksPerSecond;
  const uint64_t ticks = Ticks(now);
  // An age reaching back before the start of the time scale gives 0, so no file is old; a plain
  // subtraction would wrap to a huge value and make them all old.
  return ticks > span ? ticks - span : 0;
}

// Only a file that the catalogue marks as a backup copy is ever deleted or
// moved as one: the folder may have been pointed at photos of the user's.
bool IsRecordedBackupCopy(const std::string& path) {
  IDatabaseHandler* database = GetDatabaseHandler();
  // With no open catalogue nothing counts as a backup copy, so nothing is moved or deleted. The
  // same holds for a file that has no row.
  if (!database || !database->IsOpen()) return false;
  bool recorded = false;
  rvdba::RVDBVisitFileRow(path.c_str(), rvdba::RVDBF_C_FileFlags, [&](rvdba::IRVDBDataSet* row) {
    int flags = 0;
    if (row && row->GetFileFlags(&flags) == rvdba::RVDB_OK) recorded = (flags & kBackupCopyFlag) != 0;
  });
  return recorded;
}

// The recorded backup copies below `folder`, oldest first.
BackupFolderStats RecordedCopies(const std::string& folder) {
  BackupFolderStats all;
  CTemporaryImportBackup::ScanFolder(folder, all, true);
  BackupFolderStats recorded;
  // The scan returns the files sorted by creation time, and filtering keeps that order, which
  // DeleteOldest relies on. The total for old copies is not filled in here.
  for (BackupFileEntry& file : all.files) {
    if (!IsRecordedBackupCopy(file.path)) continue;
    ++recorded.count;
    recorded.total += file.size;
    recorded.files.push_back(std::move(file));
  }
  return recorded;
}

std::string Canonical(const std::string& path) {
  char canonical[MAX_PATH] = "";
  // PathCanonicalize works on buffers of MAX_PATH, so a longer path is only given its trailing
  // backslash. Otherwise "C:\Photos\..\Backup" becomes "C:\Backup\".
  if (path.size() >= sizeof canonical || !PathCanonicalize(canonical, path.c_str())) return Folder(path);
  return Folder(canonical);
}

std::string SpecialFolder(int id) {
  char path[MAX_PATH] = "";
  // An empty result means that the folder is not known; callers must test for it before comparing
  // paths.
  if (SHGetFolderPath(nullptr, id, nullptr, 0, path) != S_OK || !path[0]) return {};
  return Canonical(path);
}

// The folders that imports fill: the pictures folder, the import window's
// destination and those it remembers.
std::vector<std::string> ImportDestinations() {
  std::vector<std::string> folders;
  if (std::string pictures = SpecialFolder(CSIDL_MYPICTURES); !pictures.empty()) folders.push_back(pictures);
  CConfigurationManager* configuration = GetConfigurationManager();
  // Without a configuration only the pictures folder, if known, is compared.
  if (!configuration) return folders;
  CRVIniFile settings;
  configuration->GetProgramSettings(settings);
  const auto add = [&](const char* key) {
    const CString path = settings.GetString(kCameraImportSection, key, "");
    if (!path.IsEmpty()) folders.push_back(Canonical(path.GetString()));
  };
  add("LastPath");
  // Reads the keys "Path_0" to "Path_9"; empty ones are skipped.
  for (int i = 0; i < kCameraImportPathHistory; ++i) add(("Path_" + std::to_string(i)).c_str());
  return folders;
}

void PostToMainWindow(UINT command) {
  // Posted, not sent, so the caller returns without waiting for the command to be carried out.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, command, 0);
}

}  // namespace

// Asking can change the settings: while the user has not decided, the first call switches backups
// on, saves that and creates the folder. Later calls then only read the stored value.
bool CTemporaryImportBackup::IsEnabled() {
  CRegInt use(kTemporaryImportBackupSection, "UseTempBackup", kUndecided, kUser);
  use.Load();
  if (use.GetValue() == kUndecided) {
    use = kOn;
    use.Save();
    CreateFolderTree(GetFolder().c_str(), nullptr);
  }
  return use.GetValue() == kOn;
}

void CTemporaryImportBackup::SetEnabled(bool enable, bool ask, CWnd* parent) {
  // IsEnabled settles an undecided setting first, so the comparison is between on and off.
  if (IsEnabled() == enable) return;
  CRegInt use(kTemporaryImportBackupSection, "UseTempBackup", kUndecided, kUser);
  use = enable ? kOn : kOff;
  use.Save();
  const std::string folder = GetFolder();
  if (enable) {
    CreateFolderTree(folder.c_str(), nullptr);
    return;
  }
  // Without asking, existing copies are left in the folder and only the setting changes.
  if (!ask) return;
  const BackupFolderStats copies = RecordedCopies(folder);
  if (copies.count == 0) return;
  CString question;
  // The count is capped because the text prints it as a 32-bit integer. "No" is the default
  // button, as the deletion cannot be undone.
  question.Format(ProgramText(kDeleteLeftText,
                              "There are still %i backup copies (%s) in the folder \"%s\". Do you want to delete "
                              "them now?\n\nWarning: The process cannot be undone."),
                  static_cast<int>(std::min<uint64_t>(copies.count, INT32_MAX)), Size(copies.total).GetString(),
                  folder.c_str());
  if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) != IDYES) return;
  for (const BackupFileEntry& copy : copies.files) DeleteMediaFileForGood(copy.path.c_str(), TRUE);
}

bool CTemporaryImportBackup::IsRefusedFolder(const std::string& wanted) {
  // Made canonical first so that ".." in the wanted path cannot hide an overlap.
  const std::string folder = Canonical(wanted);
  // Each import destination is tested both ways round, so it does not matter which of the two
  // folders contains the other. The home folder below is tested one way only.
  for (const std::string& destination : ImportDestinations())
    if (!destination.empty() &&
        (IsInFolder(folder.c_str(), destination.c_str()) || IsInFolder(destination.c_str(), folder.c_str())))
      return true;
  const std::string home = SpecialFolder(CSIDL_PROFILE);
  return !home.empty() && IsInFolder(folder.c_str(), home.c_str());
}

std::string CTemporaryImportBackup::GetFolder() {
  CRegCString stored(kTemporaryImportBackupSection, "TempBackupPath", "", kUser);
  stored.Load();
  // A stored path is used as it is, with a trailing backslash added where needed. The steps below
  // run only while none is stored.
  if (!stored.IsEmpty()) return Folder(stored.GetString());
  char base[MAX_PATH] = "";
  std::string folder;
  // The base is the application data folder, else the temporary folder, else a fixed path.
  if (SHGetFolderPath(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, base) == S_OK && base[0])
    folder = Folder(base);
  else if (GetTempPath(sizeof base, base) > 0)
    folder = Folder(base);
  else
    folder = "c:\\Temp\\";
  char name[MAX_PATH] = "";
  lstrcpyn(name, ProgramText(kFolderNameText, "Camera import - Backup copies").GetString(), sizeof name);
  // The name comes from a program text, so characters that a file name cannot hold must be dealt
  // with before it becomes part of a path.
  MakeValidFileName(name);
  folder += "Tavik\\" + std::string(name) + "\\";
  // Stored at once, so later calls return this same folder even if the program text or the system
  // folder would then give another one.
  stored = folder.c_str();
  stored.Save();
  return folder;
}

// The new path is stored only after the folder exists and the copies have been moved. Each earlier
// return leaves the old path in the settings.
bool CTemporaryImportBackup::SetFolder(const std::string& wanted, CWnd* parent) {
  if (!IsEnabled() || wanted.empty()) return false;
  char cleaned[MAX_PATH] = "";
  lstrcpyn(cleaned, wanted.c_str(), sizeof cleaned);
  MakeValidPath(cleaned);
  const std::string folder = Folder(cleaned);
  const std::string current = GetFolder();
  // The same folder in other upper or lower case is no change and answers false.
  if (lstrcmpi(folder.c_str(), current.c_str()) == 0) return false;
  // Checked before the folder is created, so a refused choice leaves nothing behind on the disk.
  if (IsRefusedFolder(folder)) {
    CString text;
    text.Format(ProgramText(kPhotoFolderText,
                            "The folder \"%s\" holds or is part of your photo folders or your home folder, so it "
                            "cannot take the backup copies. Please choose a folder of its own."),
                folder.c_str());
    InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
    return false;
  }
  if (!CreateFolderTree(folder.c_str(), nullptr)) return false;
  if (GetFileAttributes(current.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const BackupFolderStats copies = RecordedCopies(current);
    uint64_t free = 0;
    // Free space that cannot be read is treated like too little. With no recorded copies the check
    // is skipped.
    if (copies.total > 0 && (!FreeBytes(folder, free) || free < copies.total)) {
      InfoMessageBox(Formatted(kNoRoomText, "There is not enough space on the storage device (%s).", DriveOf(folder)),
                     0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
      return false;
    }
    // Only the copies move, each to its place below the new folder; what
    // else the old folder holds stays where it is.
    for (const BackupFileEntry& copy : copies.files) {
      // The current folder ends with a backslash and the scan built the path from it, so the rest
      // is relative: "C:\Old\2024\a.jpg" from "C:\Old\" becomes "D:\New\2024\a.jpg" below
      // "D:\New\".
      const std::string target = folder + copy.path.substr(current.size());
      const std::string parentFolder = target.substr(0, target.rfind('\\') + 1);
      // The flag allows a move to another volume. Replacing is not allowed, so a file already at
      // the target stops the change.
      if (!CreateFolderTree(parentFolder.c_str(), nullptr) ||
          !MoveFileEx(copy.path.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED))
        return false;
    }
    // This removes only an empty folder, so one that still holds other files or subfolders stays.
    RemoveDirectory(current.c_str());
  }
  CRegCString stored(kTemporaryImportBackupSection, "TempBackupPath", "", kUser);
  stored = wanted.c_str();
  stored.Save();
  return true;
}

// Adds to what the caller passes in. The list is filled and sorted, oldest creation first, only
// when files are asked for; files with equal times keep the order in which they were found.
void CTemporaryImportBackup::ScanFolder(const std::string& folder, BackupFolderStats& stats, bool withFiles) {
  ScanInto(Folder(folder), stats, withFiles, OldBefore(), 0);
  if (withFiles)
    std::stable_sort(stats.files.begin(), stats.files.end(),
                     [](const BackupFileEntry& a, const BackupFileEntry& b) { return a.created < b.created; });
}

bool CTemporaryImportBackup::BackupImportedFile(const std::string& backupFolder, const std::string& imported,
                                                const SYSTEMTIME* photoDate, std::string* copy) {
  // The imported file serves both as the source of the copy and as the file it is recorded for.
  return BackupOriginalFile(backupFolder, imported, PathFindFileName(imported.c_str()), imported, photoDate, copy);
}

bool CTemporaryImportBackup::BackupOriginalFile(const std::string& backupFolder, const std::string& original,
                                                const std::string& fileName, const std::string& imported,
                                                const SYSTEMTIME* photoDate, std::string* copy) {
  const std::string folder = Folder(backupFolder);
  if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateFolderTree(folder.c_str(), nullptr))
    return false;
  char temporary[MAX_PATH] = "";
  // With 0 as the number this call also creates the file, which reserves the name. That is why the
  // copy below must be allowed to overwrite it, and why the failure paths delete it.
  if (!GetTempFileName(folder.c_str(), "bak", 0, temporary)) return false;
  if (!CopyFile(original.c_str(), temporary, FALSE)) {
    DeleteFile(temporary);
    return false;
  }
  // The copy takes a free name only once it is whole; a name taken
  // meanwhile makes the next one be tried, never a replacement.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string name = BackupCopyName(folder, fileName);
    // No name up to 999 is free; the temporary file is removed below and the caller gets false.
    if (name.empty()) break;
    // Without flags the move fails if the name exists. Source and target share a folder, so it is
    // a plain rename and no half-written copy appears under the final name.
    if (MoveFileEx(temporary, (folder + name).c_str(), 0)) {
      if (copy) *copy = folder + name;
      // Must follow the rename, as the catalogue is later searched by this path. A copy without a
      // row there would be passed over by the move and by DeleteOldest.
      RecordBackupCopy(folder + name, imported, photoDate, kBackupCopyFileFlags);
      return true;
    }
  }
  DeleteFile(temporary);
  return false;
}

// Judges without asking or deleting, so a caller can look at the verdict first. At most one mark
// is set per call: the backup drive is checked only if the destination has room, and the size
// rules only when no import is given.
ImportSpaceVerdict CTemporaryImportBackup::AssessImportSpace(uint64_t size, const char* destination) {
  ImportSpaceVerdict verdict;
  const bool enabled = IsEnabled();
  const std::string backupFolder = enabled ? GetFolder() : std::string();
  // Without a destination or a known size there is no import to measure, and only the state of the
  // backup folder is judged.
  const bool checkImport = destination && *destination && size != kNoSize;
  uint64_t need = 0;
  if (checkImport) {
    const bool sameRoot = enabled && PathIsSameRoot(destination, backupFolder.c_str());
    // On a shared drive each photo is stored twice. An import of 3 GB needs 6 GB there; with 4 GB
    // free, 2 GB are missing.
    need = sameRoot ? size * 2 : size;
    uint64_t free = 0;
    const bool known = FreeBytes(destination, free);
    if (!known || free < need) {
      // Deleting copies is no way out when backups are off, or when the free space is unknown and
      // no missing amount can be worked out, so the import is refused.
      if (!enabled || !known) {
        verdict.outcome = ImportSpaceVerdict::Refuse;
        verdict.message =
            Formatted(kNoRoomText, "There is not enough space on the storage device (%s).", DriveOf(destination));
        AddNeed(verdict.message, need, known, free);
        return verdict;
      }
      verdict.missing = need - free;
      verdict.marks |= ImportSpaceVerdict::kNoSpaceForImport;
      verdict.message = Formatted(
          kNoRoomBothText,
          "There is not enough space on the drive (%s) for the imported photos and their backup copies.",
          DriveOf(destination));
      AddNeed(verdict.message, need, true, free);
    }
  }
  if (!enabled) return verdict;
  // Only totals are needed, so the list of files is not built. These totals cover the files found
  // by the scan, recorded in the catalogue or not.
  ScanFolder(backupFolder, verdict.backup, false);
  // On a shared drive the check above has already asked for twice the size, so this one matters
  // mainly for a backup folder on another drive.
  if (verdict.missing == 0 && checkImport) {
    uint64_t free = 0;
    const bool known = FreeBytes(backupFolder, free);
    if (!known) {
      verdict.outcome = ImportSpaceVerdict::Refuse;
      verdict.message = Formatted(kNoRoomBackupText,
                                  "There is not enough space on the drive (%s) for the backup copies of the "
                                  "imported photos.",
                                  DriveOf(backupFolder));
      AddNeed(verdict.message, size, false, 0);
      return verdict;
    }
    if (free < size) {
      verdict.missing = size - free;
      verdict.marks |= ImportSpaceVerdict::kNoSpaceForBackup;
      verdict.message = Formatted(kNoRoomBackupText,
                                  "There is not enough space on the drive (%s) for the backup copies of the "
                                  "imported photos.",
                                  DriveOf(backupFolder));
      AddNeed(verdict.message, size, true, free);
    }
  }
  if (!checkImport) {
    uint64_t free = 0;
    // The value stays 0 if the space cannot be read, which the shortfall rules take as a full
    // drive.
    FreeBytes(backupFolder, free);
    CRegInt64 maxSize(kTemporaryImportBackupSection, "MaxTempBackupSize", static_cast<INT64>(kDefaultMaxSize), kUser);
    maxSize.Load();
    CRegInt age(kTemporaryImportBackupSection, "MaxTempBackupAge", kDefaultMaxAge, kUser);
    age.Load();
    const BackupFolderStats& backup = verdict.backup;
    // A negative stored limit becomes 0 before the cast, which would otherwise turn it into a huge
    // one. With a limit of 0 the shortfall is the whole backup.
    verdict.missing =
        BackupShortfall(backup.total, backup.oldTotal, free, static_cast<uint64_t>(std::max<INT64>(0, maxSize)));
    if (verdict.missing == 0) return verdict;
    verdict.marks |= ImportSpaceVerdict::kBackupTooLarge;
    verdict.message.Format(ProgramText(kTooLargeText,
                                       "You have %s backup copies on the drive (%s) (%s free). Of that, there are %s "
                                       "older than %i months."),
                           Size(backup.total).GetString(), DriveOf(backupFolder).c_str(), Size(free).GetString(),
                           Size(backup.oldTotal).GetString(), age.GetValue());
  }
  if (verdict.missing > 0) verdict.outcome = ImportSpaceVerdict::Short;
  return verdict;
}

// Answers TRUE only when the import may start now. Choices that open another window answer FALSE,
// so the import has to be started again afterwards.
BOOL CTemporaryImportBackup::CheckImportSpace(uint64_t size, const char* destination, bool ask, CWnd* parent) {
  ImportSpaceVerdict verdict = AssessImportSpace(size, destination);
  if (verdict.outcome == ImportSpaceVerdict::Go) return TRUE;
  if (verdict.outcome == ImportSpaceVerdict::Refuse) {
    InfoMessageBox(verdict.message, 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
    return FALSE;
  }
  // Here the photos themselves fit and only their copies do not, so going on without copies is
  // offered.
  if (ask && (verdict.marks & ImportSpaceVerdict::kNoSpaceForBackup)) {
    CString question = verdict.message + "\n\nDo you want to import the photos without backup copies?";
    if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) != IDYES)
      return FALSE;
    // This saves the setting, so backups stay off after this import too. No question follows about
    // copies already there.
    SetEnabled(false, false);
    return TRUE;
  }
  // A mark that is not set counts as silenced, so the result is true only if the user has turned
  // off the message for the mark that is set. The import then stops without a dialog.
  const bool quiet = (!(verdict.marks & ImportSpaceVerdict::kNoSpaceForImport) ||
                      LoadBool(CRemoveTempImportBackupDlg::DontShowKey(1))) &&
                     (!(verdict.marks & ImportSpaceVerdict::kNoSpaceForBackup) ||
                      LoadBool(CRemoveTempImportBackupDlg::DontShowKey(2))) &&
                     (!(verdict.marks & ImportSpaceVerdict::kBackupTooLarge) ||
                      LoadBool(CRemoveTempImportBackupDlg::DontShowKey(4)));
  if (quiet) return FALSE;
  const uint64_t total = verdict.backup.total;
  // The amount offered for deletion is capped at what the folder holds: with 5 GB missing and 2 GB
  // of copies, the dialog speaks of 2 GB.
  CRemoveTempImportBackupDlg dialog(verdict.message, std::min(verdict.missing, total), total, parent,
                                    ImportSpaceVerdict::kBackupTooLarge);
  if (dialog.DoModal() != IDOK) return FALSE;
  switch (dialog.GetChoice()) {
    case CRemoveTempImportBackupDlg::kDeleteOldest:
      // The deletion must have freed the missing amount, and the folder must have held more than
      // that amount before; if it held just as much or less, the answer is FALSE even after
      // deleting.
      return DeleteOldest(GetFolder(), verdict.missing) && total > verdict.missing;
    case CRemoveTempImportBackupDlg::kShowFiles:
      PostToMainWindow(kShowBackupsCommand);
      break;
    case CRemoveTempImportBackupDlg::kBurn:
      PostToMainWindow(kBurnBackupCommand);
      break;
    case CRemoveTempImportBackupDlg::kSettings:
      PostToMainWindow(kOptionsCommand);
      break;
    default:
      break;
  }
  return FALSE;
}

// With copies of 300, 500 and 400 bytes, oldest first, and 700 to free, the first two go (800) and
// the third stays. An amount of 0 deletes nothing and succeeds.
bool CTemporaryImportBackup::DeleteOldest(const std::string& folder, uint64_t amount) {
  uint64_t freed = 0;
  for (const BackupFileEntry& file : RecordedCopies(folder).files) {
    if (freed >= amount) break;
    // The first copy that cannot be deleted ends the run; those deleted before it are gone.
    if (!DeleteMediaFileForGood(file.path.c_str(), TRUE)) return false;
    freed += file.size;
  }
  // False when the recorded copies together were smaller than the amount, although they have been
  // deleted by then.
  return freed >= amount;
}
