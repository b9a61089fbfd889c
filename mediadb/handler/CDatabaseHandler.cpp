/*
 * Opens the database session, converts database rows into file records and finds the drives of
 * volumes. EnsureOpen and WaitUntilOpen go through the opener, while Open does the login itself
 * and sets m_open as its last step. Records offered before that wait in m_waiting and are written
 * by OpenAndWriteWaiting. Lookups build a condition, run a read with GetFileInfoColumns and pass
 * the row to LookUpFileInfoFromSet. A record whose medium is absent carries the Offline flag until
 * ResolveDrive finds a drive for it.
 */
#include "mediadb/handler/CDatabaseHandler.h"

#include <chrono>
#include <optional>

#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/paths/RvPath.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "mediadb/categories/CCategoryList.h"
#include "mediadb/errors/ShowDatabaseErrorReport.h"
#include "mediadb/handler/DatabaseMeters.h"
#include "mediadb/extensions/SyncExtensionTable.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/base/CRT.h"
#include "platform/user/UserTypes.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/mapping/IRVDBVolume.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/RVDBConnection.h"

using namespace rvdba;

namespace {

constexpr UINT kRecoveredText = 59670;

// Sets or clears one bit and keeps the others: 0x5 with bit 0x4 off becomes 0x1. Callers pass a
// masked value as `on`, where any nonzero result counts as true.
void Mirror(WORD& word, bool on, WORD bit) { word = on ? static_cast<WORD>(word | bit) : static_cast<WORD>(word & ~bit); }

}  // namespace

CDatabaseHandler::CDatabaseHandler() = default;

CDatabaseHandler::~CDatabaseHandler() {
  // The global pointer is cleared only if it names this object, so the end of another handler
  // leaves the registered one in place.
  if (GetDatabaseHandler() == this) SetDatabaseHandler(nullptr);
  Detach();
}

CDatabaseHandler& TheDatabaseHandler() {
  // The initialiser runs once even when several threads ask first at the same moment. The object
  // is held by pointer, so it is not destroyed along with the program's statics and references to
  // it stay valid during shutdown.
  static CDatabaseHandler* handler = [] {
    auto* made = new CDatabaseHandler;
    SetDatabaseHandler(made);
    return made;
  }();
  return *handler;
}

void ShowDatabaseError(uint32_t code, CMultiReq* collector, const char* subject) {
  ShowDatabaseErrorReport(code, collector, subject);
}

int CDatabaseHandler::Open() {
  // Two threads that both find the database closed log in one after the other; the second then
  // sees m_open set and returns 0 without a second login.
  std::lock_guard<std::mutex> lock(m_openMutex);
  if (m_open.load()) return 0;
  CRegInt level("RVDB", "LogLevel", -1, 0);
  level.Load();
  RvOSAL::RvPath trace;
  if (CConfigurationManager* configuration = GetConfigurationManager())
    configuration->GetCommonFilePath(trace, "rvdba.log", 2);
  const int result =
      static_cast<int>(RVDBLogin(level.GetValue(), trace.IsEmpty() ? nullptr : trace.GetFullPathString().GetString(), 0));
  // Negative results are failures. Positive ones are successes too, such as the 1 that EnsureOpen
  // reports as a recovery.
  if (result >= 0) {
    // Runs before the flag is set, so whoever sees m_open finds the extension rows already brought
    // up to date. A failed login leaves the flag unset and a later call tries again.
    SyncExtensionTable();
    m_open.store(1);
  }
  return result;
}

// Returns at once when the database is open, otherwise asks the opener for a login. Most callers
// block until it ends; the GUI thread, while m_windowGoesOn is set, gets FALSE if the catalogue is
// still being made and has to ask again later.
BOOL CDatabaseHandler::EnsureOpen() {
  if (m_open.load()) return TRUE;
  const std::optional<int> result = m_opener.Run(m_windowGoesOn.load() && IsGuiThread());
  // No result is not an error: the catalogue is still being made, or the opener has ended. Nothing
  // is reported.
  if (!result) return FALSE;
  // The cancel test comes before the exchange, so a cancelled creation does not use up the one
  // report. The exchange lets a single caller show it when several waited for the same login.
  if (*result < 0) {
    // Only the first failure of a run is worth a report; later attempts
    // retry silently.
    // A creation stopped because the program ends is no error to show.
    if (!RVDBCatalogueCreationCancelled() && m_reportErrors.exchange(0))
      ShowDatabaseError(static_cast<uint32_t>(*result), nullptr, "");
    return IsOpen();
  }
  // Every caller that waited for the login hears its result; one tells.
  if (*result == 1 && m_tellRecovered.exchange(0))
    AskQuestion(ResourceText(kRecoveredText,
                             "The database file was damaged and has been automatically recovered from the backup "
                             "copy automatically.\nIt is possible that the last changes in the database have been "
                             "lost."),
                MB_OK | MB_ICONWARNING);
  return IsOpen();
}

// Alternates between EnsureOpen and a wait of at most 50 ms, asking the progress callback after
// each wait. On a window's thread, a creation of two seconds takes about 40 rounds; a caller that
// blocks in EnsureOpen normally needs one.
BOOL CDatabaseHandler::WaitUntilOpen(CUserInterfaceCallback* progress) {
  constexpr std::chrono::milliseconds kLook{50};
  for (;;) {
    const BOOL open = EnsureOpen();
    // The login is open before it has written the records read while the
    // catalogue was made: the wait ends with the login, so that what the
    // user does next comes after them. A failed login is not tried again.
    if (!m_opener.WaitWhileMaking(kLook)) return open || IsOpen();
    // Giving up ends this wait only; the login goes on in its own thread.
    if (progress && !progress->Continue()) return FALSE;
  }
}

// Blocks until a running login has ended, so a call from within the login would wait for itself.
void CDatabaseHandler::EndOpening() { m_opener.End(); }

namespace {

// A first start lists a large folder while the catalogue is made: beyond
// this many the rest is recorded when its rows are read again.
constexpr size_t kMaxWaitingRecords = 10000;

}  // namespace

// Writes the record now if the database is open, otherwise queues a copy for the login to write.
// The copy keeps the values of this moment, whatever the caller does with the record afterwards.
void CDatabaseHandler::WriteWhenOpen(CFileInfo* record, BOOL unhide) {
  if (!record) return;
  {
    std::lock_guard lock(m_waitingLock);
    // Under the lock: the login sets the flag before it takes the records.
    if (!m_open.load()) {
      // A record over the limit is dropped without notice to the caller.
      if (m_waiting.size() >= kMaxWaitingRecords) return;
      auto* copy = new CFileInfo(*record);
      copy->AddRef();
      // The record's own pending uses are its own to write.
      copy->m_stateB = static_cast<WORD>(copy->m_stateB & ~CFileInfo::B3_SortIndexChanged);
      m_waiting.push_back({std::unique_ptr<CFileInfo, ReleaseRecord>(copy), unhide});
      return;
    }
  }
  // Done after the lock is released, so a slow write does not hold up other threads that want to
  // queue a record.
  WriteFileInfo(record, nullptr, unhide, FALSE, nullptr);
}

// Open must come first. A thread that still sees m_open unset under m_waitingLock has its record
// queued before the swap below; a later one sees the flag and writes for itself, so no record is
// left behind. After a failed login the queue stays for the next attempt.
int CDatabaseHandler::OpenAndWriteWaiting() {
  const int result = Open();
  if (result >= 0) WriteWaitingRecords();
  return result;
}

void CDatabaseHandler::WriteWaitingRecords() {
  std::vector<WaitingRecord> waiting;
  {
    std::lock_guard lock(m_waitingLock);
    // The swap empties the queue under the lock, and the writes follow without it.
    waiting.swap(m_waiting);
  }
  for (WaitingRecord& kept : waiting) WriteFileInfo(kept.record.get(), nullptr, kept.unhide, FALSE, nullptr);
}

// Built on the first call and returned by value, so a caller may extend its copy without changing
// the shared set.
CRVDBCol CDatabaseHandler::GetVolumeColumns() {
  static const CRVDBCol columns = RVDBF_C_VolumeSerial | RVDBF_C_VolumeName | RVDBF_C_FilesystemName |
                                  RVDBF_C_Location | RVDBF_C_RefVolumeID | RVDBF_C_Drive;
  return columns;
}

// These are the columns that LookUpFileInfoFromSet reads. A getter added there needs its column
// here, because the file reads request exactly this set.
CRVDBCol CDatabaseHandler::GetFileInfoColumns() {
  static const CRVDBCol columns =
      RVDBF_C_FileID | RVDBF_C_Filename | RVDBF_C_Directory | RVDBF_C_Drive | RVDBF_C_VolumeSerial |
      RVDBF_C_Location | RVDBF_C_Extension | GetVolumeColumns() | RVDBF_C_DirectoryType | RVDBF_C_Filesize |
      RVDBF_C_LastWriteTime | RVDBF_C_CreationTime | RVDBF_C_Title | RVDBF_C_Genre | RVDBF_C_Artist |
      RVDBF_C_Album | RVDBF_C_MediaCreationTm | RVDBF_C_Comment | RVDBF_C_TrackNr | RVDBF_C_JpxLastWrite |
      RVDBF_C_RefUserID | RVDBF_C_CatAssignCount | RVDBF_C_FACFlags | RVDBF_C_FileFlags | RVDBF_C_StreamEnd |
      RVDBF_C_StreamStart | RVDBF_C_BitrateType | RVDBF_C_Bitrate | RVDBF_C_OutMarker | RVDBF_C_InMarker |
      RVDBF_C_Tempo | RVDBF_C_Streamlen | RVDBF_C_AutoLoudness | RVDBF_C_HRes | RVDBF_C_VRes |
      RVDBF_C_MetaDataSource | RVDBF_C_UserRating | RVDBF_C_UserSort | RVDBF_C_UsageCounter;
  return columns;
}

// Reads the volume's fields into locals first, so a failure up to the drive type leaves the
// record's volume data untouched.
uint32_t CDatabaseHandler::ReadVolumeInfoFromSet(IRVDBDataSet* row, CFileInfo* volume) {
  int serial = 0;
  uint32_t result = row->GetVolumeSerial(&serial);
  if (DbFailed(result)) return result;
  CString label, fileSystem;
  if (DbFailed(result = row->GetVolumeName(&label))) return result;
  if (DbFailed(result = row->GetFilesystemName(&fileSystem))) return result;
  int location = 0;
  if (DbFailed(result = row->GetLocation(&location))) return result;
  const LONG driveType = DriveTypeOfLocation(location);
  // A location without a matching drive type makes the row unusable.
  if (driveType == 0) return RVDB_E_FAIL;
  volume->m_volumeSerial = static_cast<DWORD>(serial);
  volume->m_volumeLabel = label;
  volume->m_fileSystemName = fileSystem;
  volume->m_driveType = driveType;
  // Only location 4 has a share, whose root becomes the drive text. It is read after the other
  // fields are set, so a failure here leaves them changed and the caller has to discard the
  // record.
  if (location == 4) {
    CString root;
    if (DbFailed(result = row->GetShare(&root))) return result;
    volume->m_driveText = root;
  }
  return RVDB_OK;
}

BOOL CDatabaseHandler::LookUpFileInfoFromSet(CFileInfo* record, IRVDBDataSet* row) {
  // With empty knowledge the path comes from the row and the file type is worked out from the
  // record.
  return LookUpFileInfoFromSet(record, row, RowKnowledge{});
}

// Fills the record from one row. `known` can supply the path and a way to get the type, which
// spares working them out again. Path, volume data, last write time and directory type are
// required; other values are skipped when the row has none. On FALSE the record may be partly
// filled and should not be used.
BOOL CDatabaseHandler::LookUpFileInfoFromSet(CFileInfo* record, IRVDBDataSet* row, const RowKnowledge& known) {
  if (!record || !row) return FALSE;
  DatabaseTiming timing(DatabaseMeter::LookUpFileInfoFromSet);
  // Clearing first matters because absent columns are skipped below; a reused record would
  // otherwise keep values of its previous file.
  record->Clear();
  int id = 0;
  if (row->GetFileID(&id) == RVDB_OK) record->SetDatabaseFileId(id);

  CString path;
  uint32_t pathResult = RVDB_OK;
  if (known.path)
    path = *known.path;
  else
    pathResult = row->GetPath(&path);
  if (pathResult == RVDB_E_NO_DRIVE) {
    // The medium is in no drive: the row keeps its place under "*:" until
    // the medium turns up (ResolveDrive).
    CString directory, name;
    row->GetDirectory(&directory);
    row->GetFilename(&name);
    // A directory "\Pics\" and a name "a.jpg" give "*:\Pics\a.jpg". ResolveDrive later replaces
    // the part up to the colon.
    record->SetPath("*:" + directory + name);
    record->m_volumeFlags |= CVolumeInfo::Offline;
    // The volume id lets OpenVolume find the volume by number, without a key taken from the drive.
    int volumeId = 0;
    if (row->GetVolumeID(&volumeId) == RVDB_OK) record->SetDatabaseVolumeID(volumeId);
  } else if (DbFailed(pathResult)) {
    return FALSE;
  } else {
    record->SetPath(path);
    record->m_volumeFlags &= ~CVolumeInfo::Offline;
  }
  if (DbFailed(ReadVolumeInfoFromSet(row, record))) return FALSE;

  int64_t size = 0;
  if (row->GetFilesize(&size) == RVDB_OK) record->SetFileSize(static_cast<ULONGLONG>(size));
  FILETIME time{};
  if (row->GetLastWriteTime(&time) != RVDB_OK) return FALSE;
  record->SetLastWriteTime(time);
  if (row->GetCreationTime(&time) == RVDB_OK) record->SetCreationTime(time);
  if (row->GetJpxLastWrite(&time) == RVDB_OK) record->SetSideFileTime(time);

  int directoryType = -1;
  // Only directory types 0 and 2 are accepted, and 2 marks a file inside a container.
  if (row->GetDirectoryType(&directoryType) != RVDB_OK || (directoryType != 0 && directoryType != 2)) {
    record->SetType(FileTypeUnknown);
    return FALSE;
  }
  if (directoryType == 2) record->m_stateA |= A14_InContainer;
  if (known.typeOfPath)
    RefreshFileType(*record, known.typeOfPath(record->GetPath()));
  else
    RefreshFileType(*record);

  int fileFlags = 0;
  if (row->GetFileFlags(&fileFlags) == RVDB_OK) {
    // Each flag is copied in both directions: 0x20002 sets A3_Hidden and A12_Drm and clears the
    // other four bits.
    Mirror(record->m_stateA, fileFlags & 0x1, A2_FileFlag1);
    Mirror(record->m_stateA, fileFlags & 0x2, A3_Hidden);
    // Set only when the flags could be read, so a clear A3_Hidden can be told from one that is
    // merely unknown.
    record->m_stateB |= B4_HiddenKnown;
    Mirror(record->m_stateA, fileFlags & 0x10000, A13_FileFlag10000);
    Mirror(record->m_stateA, fileFlags & 0x20000, A12_Drm);
    Mirror(record->m_stateA, fileFlags & 0x100000, A15_FileFlag100000);
    Mirror(record->m_stateB, fileFlags & 0x800000, B6_FileFlag800000);
  }

  CString ownerName;
  // The owner test fails exactly when C_RefUserID is null.
  int mine = 0;
  // Only the success of the call counts here; the value in `mine` is not used.
  if (row->IsOwnFile(&mine) == RVDB_OK) {
    record->m_stateB |= B10_Private;
    if (row->GetUser(&ownerName) == RVDB_OK) record->m_ownerName = ownerName;
  }

  CString text;
  if (row->GetArtist(&text) == RVDB_OK) record->SetArtist(text);
  if (row->GetAlbum(&text) == RVDB_OK) record->SetAlbum(text);
  if (row->GetGenre(&text) == RVDB_OK) record->SetGenre(text);
  if (row->GetComment(&text) == RVDB_OK) record->SetComment(text);
  if (row->GetTitle(&text) == RVDB_OK) record->SetTitle(text);
  int16_t track = 0;
  if (row->GetTrackNr(&track) == RVDB_OK) record->SetTrackNumber(static_cast<WORD>(track));
  SYSTEMTIME date{};
  if (row->GetMediaCreationTime(&date) == RVDB_OK) record->SetDate(date);
  int16_t categories = 0;
  record->m_categoryCount = row->GetCatAssignCount(&categories) == RVDB_OK ? static_cast<WORD>(categories) : 0;
  int usage = 0;
  if (row->GetUsageCounter(&usage) == RVDB_OK) record->SetUsageCount(usage);

  BYTE rating = 0;
  if (row->GetUserRating(&rating) == RVDB_OK) record->m_rating.SetValue(rating);

  int sort = 0;
  if (row->GetUserSort(&sort) == RVDB_OK) record->SetManualSortIndex(sort, FALSE);
  // These three variables serve several columns in turn. Each setter runs only after its own
  // getter succeeded, so a value left from the column before is not stored.
  int64_t position = 0;
  float value = 0;
  int number = 0;
  if (row->GetStreamlen(&position) == RVDB_OK) record->SetLen(position);
  if (row->GetTempo(&value) == RVDB_OK) record->SetTempo(value);
  if (row->GetAutoLoudness(&value) == RVDB_OK) record->SetLoudness(value);
  if (row->GetInMarker(&position) == RVDB_OK) record->SetInMarker(position);
  if (row->GetOutMarker(&position) == RVDB_OK) record->SetOutMarker(position);
  if (row->GetStreamStart(&position) == RVDB_OK) record->SetStreamStart(position);
  if (row->GetStreamEnd(&position) == RVDB_OK) record->SetStreamEnd(position);
  if (row->GetBitrate(&value) == RVDB_OK) record->SetBitRate(value);
  // Only the lowest bit is kept: 3 becomes 1 and 2 becomes 0.
  if (row->GetBitrateType(&number) == RVDB_OK) record->SetBitRateType(number & 1);
  int width = 0, height = 0;
  if (row->GetResolution(&width, &height) == RVDB_OK)
    record->SetSize(static_cast<DWORD>(width), static_cast<DWORD>(height));

  int fac = 0;
  if (row->GetFACFlags(&fac) == RVDB_OK) record->m_gatheredMask = static_cast<DWORD>(fac);
  // Starts at 0 because the getter's result is not checked and the value is stored either way.
  int source = 0;
  row->GetMetaDataSource(&source);
  record->m_metadataSource = static_cast<DWORD>(source);

  if (record->m_stateA & A14_InContainer) record->MarkUpToDate(TRUE);
  return TRUE;
}

// Finds one file's row by path. The columns have to be added before Execute, and the caller owns
// the reference to the row it receives.
BOOL CDatabaseHandler::FetchFileRow(const char* path, IRVDBDataSet** row) {
  if (!path || !row) return FALSE;
  DbRef<IRVDBCondition> condition;
  if (DbFailed(RVDBCreateFileCondition(condition.Put(), path)) || !condition) return FALSE;
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateRead(condition.get(), read.Put())) || !read) return FALSE;
  if (DbFailed(read->AddColumnOfInterest(GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1))) return FALSE;
  return read->Fetch(row) == RVDB_OK && *row;
}

BOOL CDatabaseHandler::LookUpFileInfoFromDB(const char* path, CFileInfo* record) {
  if (!record) return FALSE;
  DatabaseTiming timing(DatabaseMeter::LookUpFileInfoFromDB);
  if (!path) return FALSE;
  // Every file of a folder runs the same read with other values: it goes
  // through the statement the connection keeps prepared for it.
  BOOL found = FALSE;
  // The row is used only inside the callback. `found` stays FALSE both when no row exists and when
  // LookUpFileInfoFromSet rejects it.
  RVDBVisitFileRow(path, GetFileInfoColumns(), [&](IRVDBDataSet* row) {
    if (!LookUpFileInfoFromSet(record, row)) return;
    // Only the extended record has a place for categories, so a plain one is spared the additional
    // query.
    if (auto* ex = dynamic_cast<CFileInfoEx*>(record)) {
      CCategoryList* categories = ReadCategories(row);
      ex->SetCategoryList(categories);
      // Gives back the reference that ReadCategories returned.
      if (categories) categories->Release();
    }
    found = TRUE;
  });
  return found;
}

// Collects the categories assigned to a file into a new list. The caller owns one reference; null
// stands for a failure as well as for no categories.
CCategoryList* CDatabaseHandler::ReadCategories(IRVDBDataSet* row) {
  DbRef<IRVDBCategoryList> assigned;
  if (!row || DbFailed(row->GetCategories(assigned.Put())) || !assigned) return nullptr;
  auto* list = new CCategoryList;
  list->AddRef();
  IRVDBCategory* fetched = nullptr;
  while (assigned->Fetch(&fetched) == RVDB_OK && fetched) {
    // Takes over the fetched reference so that it is released on each pass, and the pointer is
    // cleared before the next Fetch.
    DbRef<IRVDBCategory> category(fetched);
    fetched = nullptr;
    list->Insert(category.get());
  }
  // An empty list is attached as none; the caller takes its own reference.
  if (list->Size() == 0) {
    list->Release();
    return nullptr;
  }
  return list;
}

// Fetches a record's row with the columns the caller names. Folders are refused, as they have no
// file row to find.
BOOL CDatabaseHandler::QueryFileRecord(const CFileInfo* record, IRVDBDataSet** row, const CRVDBCol& columns) {
  if (!record || !row || record->GetType() == FileTypeFolder) return FALSE;
  CString key;
  int location = 0;
  // Needed even when the file id is known: a record without a volume key is refused in both cases.
  if (!GetVolumeKey(key, location, *record)) return FALSE;
  DbRef<IRVDBCondition> condition;
  uint32_t made;
  // The id names the row directly. Without it the path is paired with the volume's serial, key and
  // location, so that the same path on another medium is not mistaken for this file.
  if (record->m_stateB & B11_IdKnown)
    made = RVDBCreateColumnConditionInt(condition.Put(), &RVDBF_C_FileID, record->GetDatabaseFileId(), 0);
  else
    made = RVDBCreateFileConditionForVolume(condition.Put(), record->GetPath(),
                                            static_cast<int>(record->m_volumeSerial), key, location);
  if (DbFailed(made) || !condition) return FALSE;
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateRead(condition.get(), read.Put())) || !read) return FALSE;
  if (DbFailed(read->AddColumnOfInterest(columns, 0)) || DbFailed(read->Execute(-1))) return FALSE;
  return read->Fetch(row) == RVDB_OK && *row;
}

// Opens the volume by its database id if known, otherwise by location, serial number and key. The
// caller owns the volume it receives.
BOOL CDatabaseHandler::OpenVolume(const CFileInfo* record, IRVDBVolume** volume) {
  if (!record || !volume) return FALSE;
  if (record->m_volumeFlags & CVolumeInfo::VolumeIdKnown)
    return !DbFailed(IRVDBVolume::Construct(volume, record->m_databaseVolumeId)) && *volume;
  CString key;
  int location = 0;
  if (!GetVolumeKey(key, location, *record)) return FALSE;
  return !DbFailed(IRVDBVolume::ConstructVolume(volume, location, static_cast<int>(record->m_volumeSerial), key)) &&
         *volume;
}

BOOL CDatabaseHandler::GetVolumeID(const CFileInfo* record, int* id) {
  if (!record || !id) return FALSE;
  // A known id is answered from the record without touching the database.
  if (record->m_volumeFlags & CVolumeInfo::VolumeIdKnown) {
    *id = record->m_databaseVolumeId;
    return TRUE;
  }
  DbRef<IRVDBVolume> volume;
  return OpenVolume(record, volume.Put()) && volume->GetVolumeID(id) == RVDB_OK;
}

// Gives an offline record a current path, and returns TRUE at once for one that is not offline.
// Each pass opens the volume again, because the medium may have turned up since the last look.
BOOL CDatabaseHandler::ResolveDrive(CFileInfo* record, BOOL noPrompt) {
  if (!record) return FALSE;
  while (record->m_volumeFlags & CVolumeInfo::Offline) {
    if (!EnsureOpen()) return FALSE;
    DbRef<IRVDBVolume> volume;
    if (!OpenVolume(record, volume.Put())) return FALSE;
    RvOSAL::RvPath root;
    if (volume->GetDrive(&root) == RVDB_OK) {
      int location = 0;
      // A share, location 4, keeps its path, as it is not bound to a drive letter. If the location
      // cannot be read, the path is treated as one on a drive.
      if (volume->GetLocation(&location) != RVDB_OK || location != 4) {
        CString path = record->GetPath();
        // "*:" or a drive that no longer holds the volume gives way to the
        // drive that does.
        const int colon = path.Find(':');
        // The old colon is skipped, so the drive string has to bring its own: "*:\Pics\a.jpg" with
        // "E:" becomes "E:\Pics\a.jpg".
        if (colon >= 0) path = root.GetDriveString() + path.Mid(colon + 1);
        record->SetPath(path);
      }
      record->m_volumeFlags &= ~CVolumeInfo::Offline;
      return TRUE;
    }
    if (noPrompt) return FALSE;
    // An answer of TRUE is not taken as success; the loop looks for the drive again and may ask
    // once more.
    if (!GetTavikQZ()->AskForMissingVolume(record)) return FALSE;
  }
  return TRUE;
}

BOOL CDatabaseHandler::ApplyFolderFlags(IRVDBDirectory* directory, CFileInfo* record) {
  if (!directory || !record) return FALSE;
  int flags = 0;
  const uint32_t result = directory->GetDirectoryFlags(&flags);
  // RVDB_E_EXCLUDED is the one failure accepted here: the flags then count as 0 and owner and
  // volume are still read.
  if (DbFailed(result) && result != RVDB_E_EXCLUDED) return FALSE;
  if (DbFailed(result)) flags = 0;
  // Flags 0x22 set A3_Hidden and B7_Excluded and clear B2_FolderFlag10 and B8_Watched.
  Mirror(record->m_stateB, flags & 0x10, B2_FolderFlag10);
  Mirror(record->m_stateA, flags & 0x2, A3_Hidden);
  record->m_stateB |= B4_HiddenKnown;
  Mirror(record->m_stateB, flags & 0x20, B7_Excluded);
  Mirror(record->m_stateB, flags & 0x10000, B8_Watched);
  // Tells that the folder bits above come from the database and are not just defaults.
  record->m_stateB |= B9_FolderFlagsRead;
  CString owner;
  if (directory->GetOwnerName(&owner) == RVDB_OK && !owner.IsEmpty()) {
    record->m_stateB |= B10_Private;
    record->m_ownerName = owner;
  }
  int volumeId = 0;
  if (directory->GetVolumeID(&volumeId) == RVDB_OK) record->SetDatabaseVolumeID(volumeId);
  return TRUE;
}

// Despite its name this can write: a folder the database does not know yet is committed first,
// then its flags are read.
BOOL CDatabaseHandler::ReadFolderFlags(CFileInfo* record) {
  if (!record) return FALSE;
  DbRef<IRVDBDirectory> directory;
  if (DbFailed(RVDBCreateDirectory(directory.Put(), record->GetPath())) || !directory) return FALSE;
  int inDatabase = 0;
  if (directory->IsInDatabase(&inDatabase) == RVDB_OK && !inDatabase) {
    const uint32_t committed = directory->Commit();
    // An excluded folder may refuse the commit; that is let through because ApplyFolderFlags
    // accepts the same code.
    if (DbFailed(committed) && committed != RVDB_E_EXCLUDED) return FALSE;
  }
  return ApplyFolderFlags(directory.get(), record);
}
