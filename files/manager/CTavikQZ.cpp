/*
 * Fills media-file records and answers questions about the drives they lie on. GetFileInfo tries
 * the database row first and falls back to ReadFileInfoFromDisk, which ends in FillFromFindData;
 * WriteBack then decides whether the result goes to the database. Flat player records are turned
 * into a CFileInfo, worked on and exported again, so both forms share the same code.
 * EnsureFileAccessible goes from cheap checks to a drive search, then to questions and LocateFile.
 * The drive number, 0 for A to 25 for Z, links paths, the drive manager and the folders remembered
 * for each drive.
 */
#include "files/manager/CTavikQZ.h"

#include <atomic>
#include <cstring>

#include "files/drives/CDriveManager.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/BrowserPathTests.h"
#include "files/model/CFileInfo.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "files/model/PlayerFileRecord.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvSingleFileFind.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/ShownPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/user/User.h"

namespace {

// Resource string ids; each is used together with an English fallback text whose format arguments
// must match those of the resource.
constexpr DWORD kFileNotFound = 59379;
constexpr DWORD kDeleteFromDatabase = 62117;
constexpr DWORD kMissingNetworkAsk = 64106;
constexpr DWORD kMissingNetworkText = 64049;
constexpr DWORD kMissingCdTrack = 12201;
constexpr DWORD kMissingDisc = 12200;
constexpr DWORD kMissingDevice = 12199;

bool IsMainThread() {
  CWinApp* app = AfxGetApp();
  return app && app->m_nThreadID == GetCurrentThreadId();
}

// "AutoUpdateRVDB" in section "RVDB", on unless set to 0.
bool AutoUpdateDatabase() {
  CRegBOOL setting("RVDB", "AutoUpdateRVDB", TRUE, 0);
  setting.Load();
  return setting.GetValue() != 0;
}

// Sharing both reads and writes lets a file that another program holds open for writing still
// count as readable, if that program shares it.
bool CanOpenForReading(const CString& path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Compares from the last dot on, ignoring case, so the extension is passed with its dot:
// "Track01.CDA" matches ".cda".
bool HasExtension(const char* name, const char* extension) {
  const char* dot = name ? std::strrchr(name, '.') : nullptr;
  return dot && _stricmp(dot, extension) == 0;
}

// "X:\" with a valid drive letter.
bool IsDriveRootText(const CString& text) {
  return text.GetLength() == 3 && text[1] == ':' && text[2] == '\\' && PathGetDriveNumberA(text) >= 0;
}

// Copies one byte less than the field holds into a zeroed buffer, so the text ends even when the
// path fills its whole field.
CString PlayerRecordPath(const BYTE* playerRecord) {
  char path[PlayerFileRecord::PathSize] = {};
  std::memcpy(path, playerRecord + PlayerFileRecord::PhysicalPath, sizeof path - 1);
  return path;
}

// Holds one reference for the length of a scope, so that each early return gives it back. The
// record must not be null, and a pointer from Get() must not be used past the scope without a
// reference of its own.
class RecordRef {
 public:
  explicit RecordRef(CFileInfo* record) : m_record(record) { m_record->AddRef(); }
  ~RecordRef() { m_record->Release(); }
  RecordRef(const RecordRef&) = delete;
  RecordRef& operator=(const RecordRef&) = delete;
  CFileInfo* operator->() const { return m_record; }
  CFileInfo* Get() const { return m_record; }

 private:
  CFileInfo* m_record;
};

}  // namespace

namespace {

std::atomic<CTavikQZFactory*> g_registeredFactory{nullptr};

}  // namespace

void SetTavikQZFactory(CTavikQZFactory* factory) { g_registeredFactory = factory; }

// The registered factory is asked first, then the application object. Either may answer null, and
// that null is returned as it is; the process-wide instance serves only when there is no factory
// at all, and it is never deleted.
CTavikQZ* GetTavikQZ() {
  if (CTavikQZFactory* registered = g_registeredFactory.load()) return registered->GetTavikQZ();
  if (auto* factory = dynamic_cast<CTavikQZFactory*>(GetApplicationObject())) return factory->GetTavikQZ();
  static CTavikQZ* instance = new CTavikQZ;
  return instance;
}

CTavikQZ::CTavikQZ() : m_worker(std::make_unique<CConvertThread>()) {
  m_worker->Start();
}

// Stops the worker's jobs before the members, the worker among them, are destroyed.
CTavikQZ::~CTavikQZ() { m_worker->StopJobs(); }

CString& CTavikQZ::GetDriveFolder(int drive) { return m_driveFolders[drive >= 0 && drive < 26 ? drive : 0]; }

bool CTavikQZ::IsUsablePath(const CString& fullPath) {
  return !IsBrowserPseudoRoot(fullPath);
}

// The database row wins if it is still up to date; otherwise the disk is read and WriteBack offers
// the result to the database. `writeFlag` asks for a write even when the row is current, while
// `allowWrite` 0 forbids every write of this call. Returns 0 for a null argument, an empty path or
// a browser pseudo root, leaving the record as it was.
int CTavikQZ::GetFileInfo(const char* path, CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer, BOOL writeFlag,
                          BOOL allowWrite) {
  if (!path || !record) return 0;
  CTessoPath object(path);
  if (object.IsEmpty() || !IsUsablePath(object.GetFullPathString())) return 0;
  // The flag is passed on as `quick`: the type is refreshed without reading the streams, and the
  // record is not marked up to date.
  if (diskOnly) return ReadFileInfoFromDisk(object, record, diskOnly, nullptr, nullptr);

  IDatabaseHandler* database = GetDatabaseHandler();
  // Folders have no file row to look up: the disk gives the basic facts and the database, if open,
  // adds its own.
  if (PathIsDirectoryA(path)) {
    if (!ReadFileInfoFromDisk(object, record, 0, nullptr, nullptr)) return 0;
    if (database && database->IsOpen()) database->ReadFolderInfo(record);
    return 1;
  }

  // A record with a picture part (a song's cover) needs the file for what
  // the database row does not hold.
  auto* withPicture = dynamic_cast<CFileInfoEx*>(record);
  if (database && database->IsOpen()) {
    if (database->LookUpFileInfoFromDB(path, record)) {
      if (withPicture) return ReadPicturePart(object, *withPicture, true, writer, writeFlag, allowWrite);
      // A current row needs no disk access. It is written again only when the caller asks for it,
      // writing is allowed and the automatic update is on.
      if (record->IsUpToDate()) {
        if (writeFlag && allowWrite && AutoUpdateDatabase())
          database->WriteFileInfo(record, writer, writeFlag, FALSE, nullptr);
        return 1;
      }
    } else {
      record->Clear();
      if (withPicture) return ReadPicturePart(object, *withPicture, false, writer, writeFlag, allowWrite);
    }
  } else {
    record->Clear();
    if (withPicture) return ReadPicturePart(object, *withPicture, false, writer, writeFlag, allowWrite);
  }

  // Reading from disk clears the record, so the database id is saved first and put back
  // afterwards; the write then still concerns the row the record came from.
  const bool idKnown = (record->m_stateB & CFileInfo::B11_DatabaseIdKnown) != 0;
  const LONG id = record->GetDatabaseFileId();
  const int result = ReadFileInfoFromDisk(object, record, 0, nullptr, nullptr);
  if (idKnown) record->SetDatabaseFileId(id);
  return WriteBack(record, result, writer, writeFlag, allowWrite);
}

// Takes the row and the picture from two places. A song of its own always has its file read, as
// does any record whose row is missing or stale; other current rows are used as they are. If the
// file cannot be read, the result is 0 and the record keeps what it had.
int CTavikQZ::ReadPicturePart(const CTessoPath& path, CFileInfoEx& record, bool found, rvdba::IRVDBWrite* writer,
                              BOOL writeFlag, BOOL allowWrite) {
  // A record cleared for want of a row names no file, which would count as
  // up to date: it is read whole.
  const bool upToDate = found && record.IsUpToDate();
  // The row already holds these facts, so reading the cover alone must not cause a write.
  if (upToDate && !writeFlag) allowWrite = FALSE;
  // A song of its own carries its cover in its file, never in the row; one
  // inside a container or with locked tags has none to give.
  const bool ownSong = record.GetType() == FileTypeMp3 &&
                       !(record.m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked));
  if (ownSong || !upToDate) {
    // A separate record takes the disk data, because reading straight into `record` would clear
    // the row's values that may have to stand.
    CFileInfoEx fromDisk;
    const int result = ReadFileInfoFromDisk(path, &fromDisk, 0, nullptr, nullptr);
    if (result) {
      // An up-to-date row stands; only the file's picture joins it. A stale
      // one is replaced, keeping the row it belongs to.
      if (!upToDate) {
        const bool idKnown = (record.m_stateB & CFileInfo::B11_DatabaseIdKnown) != 0;
        const LONG id = record.GetDatabaseFileId();
        // The qualified call assigns the CFileInfo part only; the picture follows separately
        // below, for current and stale rows alike.
        record.CFileInfo::operator=(fromDisk);
        if (idKnown) record.SetDatabaseFileId(id);
      }
      record.SetPicture(fromDisk.GetPicture());
    }
    return WriteBack(&record, result, writer, writeFlag, allowWrite);
  }
  IDatabaseHandler* database = GetDatabaseHandler();
  if (writeFlag && database && database->IsOpen() && allowWrite)
    database->WriteFileInfo(&record, writer, writeFlag, FALSE, nullptr);
  return 1;
}

// Returns `result` unchanged, whether or not a write succeeds. A failed read is never written.
// `writeFlag` first makes sure the database is open; with neither that flag nor a writer, the
// automatic update setting decides.
int CTavikQZ::WriteBack(CFileInfo* record, int result, rvdba::IRVDBWrite* writer, BOOL writeFlag, BOOL allowWrite) {
  if (!result) return 0;
  IDatabaseHandler* database = GetDatabaseHandler();
  if (writeFlag && database) database->EnsureOpen();
  if (!writeFlag && !writer && !AutoUpdateDatabase()) return result;
  // A closed database gets the record queued until it opens. With a caller's writer nothing is
  // queued, and as the database is still closed, nothing is written either.
  if (database && !database->IsOpen() && allowWrite && !writer) {
    database->WriteWhenOpen(record, writeFlag);
    return result;
  }
  if (database && database->IsOpen() && allowWrite) {
    const BOOL ok = database->WriteFileInfo(record, writer, writeFlag, FALSE, nullptr);
    // A record with locked tags and no valid length is written a second time, with bit 0x80000
    // taken out of the gathered mask; the bit stays cleared in the caller's record.
    if (ok && (record->m_stateA & CFileInfo::A15_TagsLocked) && !IsLengthKnown(record)) {
      record->m_gatheredMask &= ~0x80000u;
      database->WriteFileInfo(record, writer, writeFlag, FALSE, nullptr);
    }
  }
  return result;
}

int CTavikQZ::IsLengthKnown(const CFileInfo* record) {
  return record && IsDatabaseOpen() && (record->m_streamFlags & CStreamInfo::LengthValid) ? 1 : 0;
}

int CTavikQZ::ReadFileInfoFromDisk(const CTessoPath& path, CFileInfo* record, BOOL quick, int* resolution,
                                   CContentInfo* content) {
  if (!record || path.IsEmpty()) return 0;
  const CString full = path.GetFullPathString();
  // A drive root has no directory entry of its own that a find could return, so it is filled from
  // the drive manager and typed as a folder.
  if (IsDriveRootText(full)) {
    record->SetPathObject(path);
    record->SetType(FileTypeFolder);
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
    record->SetDisplayName(platform::ShownDriveName(record->m_volumeLabel.GetString(), full.GetString()).c_str());
    return 1;
  }
  return ReadByFind(path, record, quick, resolution, content);
}

// Works on its own copy of the path, which stays valid when `given` belongs to the record that is
// cleared further on. With no file found the result is 0, yet the record still carries name, path
// and type, so that a missing entry can be shown.
int CTavikQZ::ReadByFind(const CTessoPath& given, CFileInfo* record, BOOL quick, int* resolution,
                         CContentInfo* content) {
  CTessoPath path = given;
  // A path without a drive is read against the current folder, and the
  // record keeps the whole path: a relative one would name another file
  // once the current folder changes.
  if (path.IsRelative()) {
    char current[MAX_PATH] = {};
    // The call returns 0 on failure and the needed size when the buffer is too small, so only a
    // length between the two is a usable folder. Otherwise the path stays relative.
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length > 0 && length < sizeof current) {
      CString absolute = current;
      // "C:\Music" needs the separator before "a.mp3" is added, while the root "C:\" already ends
      // in one.
      if (absolute[absolute.GetLength() - 1] != '\\') absolute += '\\';
      path = CTessoPath(absolute + given.GetFullPathString());
    }
  }
  const CString full = path.GetFullPathString();
  RvOSAL::RvSingleFileFind find(path);
  WIN32_FIND_DATA data{};
  if (find.IsFound()) {
    find.GetFindData(data);
    return FillFromFindData(full, data, record, quick, resolution, content);
  }
  if (HasExtension(full, ".cda")) {
    // A CD track exists for this reader whether or not the disc is in.
    const CString name = path.GetFileName();
    // The rest of the find data stays zero: no attributes, and a terminator after the longest name
    // that fits.
    std::strncpy(data.cFileName, name, sizeof data.cFileName - 1);
    return FillFromFindData(full, data, record, quick, resolution, content);
  }
  // Clearing comes before the name and path are set, or it would wipe them again.
  record->Clear();
  const CString name = path.GetFileName();
  record->SetDisplayName(name.IsEmpty() ? full.GetString() : name.GetString());
  record->SetPathObject(path);
  RefreshFileType(*record);
  if (record->GetType() == FileTypeCdTrack)
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
  return 0;
}

// Fills the record from one find result; both the real and the made-up result of ReadByFind end
// here. The record is cleared first, so nothing of its former content survives, not even when a
// null path makes the call return 0.
int CTavikQZ::FillFromFindData(const char* path, const WIN32_FIND_DATA& findData, CFileInfo* record, BOOL quick,
                               int* resolution, CContentInfo* content) {
  if (!record) return 0;
  record->Clear();
  if (!path) return 0;
  // A CD track takes neither times nor size from the find data, which may hold nothing but a name.
  if (!HasExtension(findData.cFileName, ".cda")) {
    record->SetLastWriteTime(findData.ftLastWriteTime);
    record->SetCreationTime(findData.ftCreationTime);
    // The size comes in two 32-bit halves and the high one is widened before the shift: high 1 and
    // low 5 give 4294967301. Folders get no size.
    if (!(findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      record->SetFileSize((static_cast<ULONGLONG>(findData.nFileSizeHigh) << 32) | findData.nFileSizeLow);
  }
  if (findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) record->SetType(FileTypeFolder);
  record->SetDisplayName(findData.cFileName);
  record->SetPath(path);
  if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
  // The type must be settled here first, since the preset readers below are chosen by it.
  if (quick) RefreshFileType(*record);
  else ReadStreamInfo(record, 1);
  if (record->GetType() == 14) ReadAudioPresetTags(record);
  if (record->GetType() == 15) ReadVideoPresetTags(record);
  // The caller's two numbers stay untouched unless bit 0 of the visual flags is set, so they
  // should be initialised before the call.
  if (resolution && (record->m_visualFlags & 1u)) {
    resolution[0] = record->m_width;
    resolution[1] = record->m_height;
  }
  if (content) *content = static_cast<const CContentInfo&>(*record);
  // A quick read leaves out the stream data, so it must not pass for a complete one.
  if (!quick) record->MarkUpToDate(TRUE);
  return 1;
}

// Fixed records are refused with 0. Parent entries and pseudo roots have no file to read and count
// as done with 1. For the others `writeFlag` is 0 and `allowWrite` 1, so without a writer the
// automatic update setting decides about the write after a disk read.
int CTavikQZ::RereadOwnPath(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer) {
  if (!record) return 0;
  if (record->m_stateB & CFileInfo::B1_Fixed) return 0;
  // The text is copied because GetFileInfo may clear the record it comes from.
  const CString path = record->GetPath();
  if (record->IsParentEntry() || !IsUsablePath(CTessoPath(path).GetFullPathString())) return 1;
  return GetFileInfo(path, record, diskOnly, writer, 0, 1);
}

int CTavikQZ::RefreshFileInfo(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer) {
  return RereadOwnPath(record, diskOnly, writer);
}

int CTavikQZ::UpdateFileInfo(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer) {
  return RereadOwnPath(record, diskOnly, writer);
}

int CTavikQZ::RereadFileInfo(CFileInfo* record, BOOL quick) {
  return record ? ReadFileInfoFromDisk(record->GetPathObject(), record, quick, nullptr, nullptr) : 0;
}

int CTavikQZ::RereadFileInfoFromText(CFileInfo* record, BOOL quick) {
  if (!record) return 0;
  const CString path = record->GetPath();
  return ReadFileInfoFromDisk(CTessoPath(path), record, quick, nullptr, nullptr);
}

// Bypasses the database. The player record is written only after a successful read, so on a failed
// read the caller's bytes stay as they were.
int CTavikQZ::GetPlayerFileRecord(const char* path, BYTE* playerRecord, BOOL quick, int* resolution,
                                  CContentInfo* content) {
  if (!playerRecord || !path) return 0;
  RecordRef record(new CFileInfo);
  if (!ReadFileInfoFromDisk(CTessoPath(path), record.Get(), quick, resolution, content)) return 0;
  return record->ExportPlayerRecord(playerRecord) ? 1 : 0;
}

// Builds a record from the flat bytes, updates it and exports it over them. If the update fails,
// nothing of the caller's data is changed.
int CTavikQZ::RefreshPlayerRecord(BYTE* playerRecord, BOOL diskOnly, SYSTEMTIME* creation, int* resolution) {
  if (!playerRecord) return 0;
  RecordRef record(new CFileInfo(playerRecord));
  if (!UpdateFileInfo(record.Get(), diskOnly, nullptr)) return 0;
  record->ExportPlayerRecord(playerRecord);
  if (creation) record->GetCreationTimeLocal(*creation);
  if (resolution) {
    resolution[0] = record->m_width;
    resolution[1] = record->m_height;
  }
  return 1;
}

// The volume data describes the drive of the path, so the two are changed together; setting the
// path alone would leave the old drive's label and serial.
void CTavikQZ::SetFilePath(CFileInfo* record, const char* path) {
  if (!record) return;
  record->SetPath(path);
  if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
}

void CTavikQZ::SetPlayerRecordPath(BYTE* playerRecord, const char* path) {
  if (!playerRecord) return;
  RecordRef record(new CFileInfo(playerRecord));
  SetFilePath(record.Get(), path);
  record->ExportPlayerRecord(playerRecord);
}

// Goes from cheap to costly: resolve the volume, open the file, look for a removable volume in the
// other drives, and at last LocateFile on the application's thread. With `quiet` no question is
// asked here, so a missing volume ends the search at once. The record may have been moved to
// another drive even if the result is 0.
int CTavikQZ::EnsureFileAccessible(CFileInfo* record, BOOL quiet) {
  if (!record) return 0;
  if (record->IsDriveList()) return 1;
  if (IDatabaseHandler* database = GetDatabaseHandler(); database && !database->ResolveVolumePath(record, quiet))
    return 0;
  if (record->IsFolder()) return PathIsDirectoryA(record->GetPath());

  CString physical;
  record->GetPhysicalPath(physical);
  if (CanOpenForReading(physical)) return 1;

  CDriveManager* drives = GetDriveManager();
  if (record->IsRemovable() && drives) {
    // The drive named in the path is tried first, so a medium still in place keeps its drive
    // letter.
    int found = IsVolumeInDrive(GetPathDriveNumber(record->GetPath()), *record);
    while (!found) {
      // Runs from Z down to A and passes over floppy drives. A volume found in drive 4 gives the
      // root "E:\", which with its terminator just fills the four characters. When no drive holds
      // it, the user is asked and all drives are tried again, until the volume turns up or the
      // question returns 0.
      for (int drive = 25; drive >= 0 && !found; --drive) {
        if (drives->IsFloppyDrive(drive) || !IsVolumeInDrive(drive, *record)) continue;
        char root[4] = {};
        PathBuildRootA(root, drive);
        record->ChangeDrive(root);
        drives->FillVolumeInfo(record);
        found = 1;
      }
      if (found) break;
      if (quiet || !AskForMissingVolume(record)) return 0;
    }
    // The record may have changed its drive, so the physical path is fetched anew before the
    // second try.
    record->GetPhysicalPath(physical);
    if (CanOpenForReading(physical)) return 1;
  }

  // Questions and LocateFile belong to the application's thread; elsewhere the user is only told,
  // without waiting, and the call fails.
  if (!IsMainThread()) {
    if (!quiet) {
      CString text;
      text.Format(ResourceText(kFileNotFound, "File %s not found"), physical.GetString());
      PostInformation(text);
    }
    return 0;
  }

  // LocateFile may move the record, so the old path and a copy of the record are kept for the
  // notification and for relinking.
  const CString oldPath = physical;
  RecordRef copy(new CFileInfo(*record));
  const int d = LocateFile(record, !quiet, 0, physical);
  IDatabaseHandler* database = GetDatabaseHandler();
  if (d == 0) {
    if (database) database->EnsureOpen();
    CString newPath;
    record->GetPhysicalPath(newPath);
    PostFileChangeNotification(oldPath, newPath, 0);
    if (!quiet && database) database->RelinkFile(copy.Get(), record);
    return 1;
  }
  // After cancel or skip all the user may drop the entry. Yes posts a change with no new path; for
  // a file on a fixed medium the folder's entries are checked too, "C:\Music\a.mp3" giving
  // "C:\Music\". Removable media are left out, as their files may just not be inserted.
  if (d == 3 || d == 4) {
    if (!quiet) {
      CString question;
      question.Format(ResourceText(kDeleteFromDatabase, "Do you wish to delete %s from the database?"),
                      record->GetDisplayName());
      if (AskQuestion(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PostFileChangeNotification(oldPath, nullptr, 0);
        if (!record->IsRemovable() && database) {
          CString folder = oldPath;
          const int cut = folder.ReverseFind('\\');
          if (cut >= 0) folder = folder.Left(cut + 1);
          database->CheckFolderEntries(folder);
        }
      }
    }
    return d == 3 ? 0 : 1;
  }
  return 0;
}

// Declining either question makes the database forget the volume. OK on a removable medium returns
// 1, which sends EnsureFileAccessible through the drives once more; a network drive returns 0 in
// any case, as ConnectNetworkDrive only shows a message.
int CTavikQZ::AskForMissingVolume(CFileInfo* record) {
  if (!record) return 0;
  IDatabaseHandler* database = GetDatabaseHandler();
  if (record->m_driveType == DRIVE_REMOTE) {
    CString text;
    text.Format(ResourceText(kMissingNetworkAsk, "Cannot access the file \"%s\". The network drive \"%s\" to the "
                                                 "\"%s\" path is not linked.\nDo you want to connect this network "
                                                 "drive now?"),
                record->GetDisplayName(), record->m_volumeLabel.GetString(), record->m_driveText.GetString());
    if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      if (database) database->ForgetVolume(record);
      return 0;
    }
    return ConnectNetworkDrive(record);
  }
  CString text;
  FormatMissingVolumeText(record, text);
  if (AskQuestion(text, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
    if (database) database->ForgetVolume(record);
    return 0;
  }
  return 1;
}

void CTavikQZ::FormatMissingVolumeText(CFileInfo* record, CString& out) {
  out.Empty();
  if (!record) return;
  if (record->m_driveType == DRIVE_REMOTE) {
    out.Format(ResourceText(kMissingNetworkText, "Cannot access the file \"%s\". The network drive \"%s\" to the "
                                                 "\"%s\" path is not linked.\nPlease connect this network drive."),
               record->GetDisplayName(), record->m_volumeLabel.GetString(), record->m_driveText.GetString());
    return;
  }
  CString format;
  if (record->GetType() == FileTypeCdTrack)
    format = ResourceText(kMissingCdTrack,
                          "Cannot find the CD \"%s\" (No.: %u) with the audio title \"%s\" in any of your drives.\n%s");
  else if (record->m_driveType == DRIVE_CDROM)
    format = ResourceText(kMissingDisc, "Cannot find the CD or DVD \"%s\" (No.: %u) with the file \"%s\" into any of "
                                        "your drives.\nPlease insert a CD/DVD.");
  else
    format = ResourceText(kMissingDevice, "Cannot find the device \"%s\" (No.: %u) with the \"%s\" file in any of "
                                          "your drives. Please insert the disc into the drive or connect the drive.");
  // One argument list serves all three texts, so each must take label, number and name in this
  // order. The empty string fills the last %s, which only the CD track text has; the other formats
  // ignore it.
  out.Format(format, record->m_volumeLabel.GetString(), static_cast<unsigned>(record->m_volumeSerial),
             record->GetDisplayName(), "");
}

int CTavikQZ::ConnectNetworkDrive(CFileInfo* record) {
  // The system's connection dialog has no counterpart here; the user is
  // told which share to connect.
  CString text;
  FormatMissingVolumeText(record, text);
  if (!text.IsEmpty()) AskQuestion(text, MB_OK | MB_ICONWARNING);
  return 0;
}

int CTavikQZ::GetRecordDriveNumber(const CFileInfo* record) const {
  return record ? GetPathDriveNumber(record->GetPath()) : -1;
}

int CTavikQZ::GetPlayerRecordDriveNumber(const BYTE* playerRecord) const {
  return playerRecord ? GetPathDriveNumber(PlayerRecordPath(playerRecord)) : -1;
}

// The range is tested before the drive manager is asked, so the -1 of a path without a drive
// simply gives 0.
int CTavikQZ::IsCDDrive(int drive) {
  return drive >= 0 && drive < 26 && GetDriveManager()->GetDriveTypeOfIndex(drive) == DRIVE_CDROM;
}

int CTavikQZ::IsRemovableOrCDDrive(int drive) {
  const int type = GetDriveTypeOfNumber(drive);
  return type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
}

int CTavikQZ::GetDriveTypeOfNumber(int drive) {
  // Number 100 stands for a remote path and has no slot in the drive manager, so it is answered
  // before the range check.
  if (drive == 100) return DRIVE_REMOTE;
  if (drive < 0 || drive >= 26) return 0;
  return static_cast<int>(GetDriveManager()->GetDriveTypeOfIndex(drive));
}

int CTavikQZ::IsPlayerRecordOnCD(const BYTE* playerRecord) { return IsCDDrive(GetPlayerRecordDriveNumber(playerRecord)); }

int CTavikQZ::IsPlayerRecordDriveConnected(const BYTE* playerRecord) {
  const int drive = GetPlayerRecordDriveNumber(playerRecord);
  return drive >= 0 && drive < 26 ? GetDriveManager()->IsDriveConnected(drive) : 0;
}

int CTavikQZ::IsPlayerRecordOnRemovable(const BYTE* playerRecord) {
  return IsRemovableOrCDDrive(GetPlayerRecordDriveNumber(playerRecord));
}

int CTavikQZ::IsPathOnRemovable(const char* path) { return path ? IsRemovableOrCDDrive(GetPathDriveNumber(path)) : 0; }

// Goes through the flat form to share the player record's test; a null record or a failed export
// counts as not on a CD.
int CTavikQZ::IsRecordOnCD(const CFileInfo* record) {
  BYTE flat[PlayerFileRecord::Size] = {};
  return record && record->ExportPlayerRecord(flat) ? IsPlayerRecordOnCD(flat) : 0;
}

int CTavikQZ::IsRecordDriveConnected(const CFileInfo* record) {
  BYTE flat[PlayerFileRecord::Size] = {};
  return record && record->ExportPlayerRecord(flat) ? IsPlayerRecordDriveConnected(flat) : 0;
}

// Reads the file's data in full from disk rather than looking at the drive letter alone, so a
// missing file gives 0 even on a CD drive, and the call costs a file access.
int CTavikQZ::IsPathOnCD(const char* path) {
  BYTE flat[PlayerFileRecord::Size] = {};
  return GetPlayerFileRecord(path, flat, 0, nullptr, nullptr) ? IsPlayerRecordOnCD(flat) : 0;
}

// A network volume is matched by its share text among all remote drives and `drive` is ignored;
// any other must match in serial number and label in that very drive.
int CTavikQZ::IsVolumeInDrive(int drive, const CVolumeInfo& volume) {
  if (volume.m_driveType == DRIVE_REMOTE) return GetDriveManager()->HasRemoteDrive(volume.m_driveText);
  return GetDriveManager()->IsSameVolume(drive, volume.m_volumeSerial, volume.m_volumeLabel);
}

int CTavikQZ::IsRecordVolumeInDrive(const CFileInfo* record) {
  if (!record || !record->GetPath()) return 0;
  const int drive = PathGetDriveNumberA(record->GetPath());
  return drive == -1 ? 0 : IsVolumeInDrive(drive, *record);
}

CManagedDrive* CTavikQZ::GetDriveInfoForPath(const char* path) {
  if (!path) return nullptr;
  const int drive = PathGetDriveNumberA(path);
  return drive >= 0 && drive < 26 ? GetDriveManager()->GetDriveObject(drive) : nullptr;
}

// Judges by folders in the root, and each kind needs its whole set: Audio_ts alone gives 0,
// Audio_ts with Video_ts gives 5. A plain file of the same name does not count. An empty drive
// fails every lookup and gives 0.
int CTavikQZ::GetDiscType(int drive) {
  if (drive < 0 || drive >= 26) return 0;
  const auto present = [drive](const char* name) {
    char path[MAX_PATH] = {};
    PathBuildRootA(path, drive);
    std::strcat(path, name);
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  if (present("CDI") && present("Mpegav") && present("VCD")) return 3;
  if (present("MPEG2") && present("Segment") && present("SVCD")) return 4;
  if (present("Audio_ts") && present("Video_ts")) return 5;
  return 0;
}

int CTavikQZ::GetCDTrackFileInfo(int drive, int track, CFileInfo* record) {
  CDriveManager_Tesso* drives = GetCDDriveManager();
  // The check must come first, because ReadByFind accepts any ".cda" name whether or not the track
  // exists.
  if (!record || !drives || !drives->IsAudioTrack(drive, track)) return 0;
  char root[4] = {};
  PathBuildRootA(root, drive);
  CString path;
  // Track indexes start at 0 and names at 1, padded to two digits: index 4 on drive 3 gives
  // "D:\Track05.cda".
  path.Format("%s%s%.2d.cda", root, "Track", track + 1);
  return GetFileInfo(path, record, 0, nullptr, 0, 1);
}

void CTavikQZ::SetDriveFolder(const char* path) {
  // The drive list is a pseudo folder that lies on no drive, so it is never remembered.
  if (!path || !*path || CTessoPath(path).GetFullPathString().Compare("DRIVELIST\\") == 0) return;
  const int drive = GetPathDriveNumber(path);
  if (drive >= 0 && drive < 26) m_driveFolders[drive] = path;
}

// The buffer must hold MAX_PATH characters even for a short folder, since strncpy pads the rest
// with zeros. The last character is set by hand because strncpy adds no terminator when it has to
// cut. Without a remembered folder the buffer is left alone.
int CTavikQZ::GetDriveFolder(int drive, char* buffer) {
  if (!buffer || drive < 0 || drive >= 26 || m_driveFolders[drive].IsEmpty()) return 0;
  std::strncpy(buffer, m_driveFolders[drive], MAX_PATH - 1);
  buffer[MAX_PATH - 1] = 0;
  return 1;
}

int CTavikQZ::MergeTagsFromFile(CFileInfo* record) {
  if (!record) return 0;
  RecordRef found(new CFileInfo);
  // Reads into a record of its own, so tags the file lacks keep their value in the caller's
  // record. The last argument forbids database writes, though a current row may still supply the
  // tags.
  if (!GetFileInfo(record->GetPath(), found.Get(), 0, nullptr, 0, 0)) return 0;
  const WORD tags = found->GetTagFlags();
  if (tags & CContentInfo::HasTrack) record->SetTrackNumber(found->GetTrackNumber());
  if (tags & CContentInfo::HasArtist) record->SetArtist(found->GetArtist());
  if (tags & CContentInfo::HasAlbum) record->SetAlbum(found->GetAlbum());
  if (tags & CContentInfo::HasTitle) record->SetTitle(found->GetTitle());
  if (tags & CContentInfo::HasComment) record->SetComment(found->GetComment());
  record->m_metadataSource = found->m_metadataSource;
  record->m_tagsRead = 0;
  return 1;
}

// Either the form of the path or the stored type is enough. The type starts at 0, so a failed read
// of that field matches none of the remote types.
int IsPlayerRecordRemote(const BYTE* playerRecord) {
  if (!playerRecord) return 0;
  const CTessoPath path(PlayerRecordPath(playerRecord));
  DWORD type = 0;
  le::Get(playerRecord, PlayerFileRecord::Size, PlayerFileRecord::Type, type);
  return path.IsURL() || path.IsUNC() || type == 22 || type == FileTypeRadioStream || type == FileTypeMediaServer;
}

int IsPlayerRecordVisual(const BYTE* playerRecord) {
  if (!playerRecord) return 0;
  DWORD type = 0;
  le::Get(playerRecord, PlayerFileRecord::Size, PlayerFileRecord::Type, type);
  // Decided by the stored type alone, through its media class; neither the path nor the file is
  // looked at.
  const UINT media = GetMediaClassOfType(type);
  return media == 2 || media == 3;
}
