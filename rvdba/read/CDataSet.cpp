/*
 * Reads the columns of one file row and turns the stored values into the types callers ask for.
 * The column getters end in GetValue, which takes the value from the read's current row while the
 * object is attached and the column was selected, and otherwise runs a query of its own by file
 * id. The drive and path getters build on them: the location decides how the drive is found, and a
 * path joins drive, folder and file name. As a rule an output is written only when its read
 * succeeds.
 */
#include "rvdba/read/CDataSet.h"

#include <new>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/category/CCategoryListForFile.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBFileTime.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CVolumeManager.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/CRead.h"
#include "rvdba/schema/CColCollection.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

// The top bit marks an error, as in an HRESULT.
bool Failed(uint32_t code) { return (code & 0x80000000u) != 0; }

}  // namespace

// The value is a decimal number whose digits are, from the left, year, month, day, hour, minute,
// second (two each after the year), three for milliseconds and one for the day of the week.
// 200507041230451231 gives 2005, 7, 4, 12, 30, 45, 123 and 1. Nothing is range-checked, so a value
// of 0 gives month 0 and day 0.
SYSTEMTIME UnpackMediaTime(int64_t v) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(v / 100000000000000LL);
  time.wMonth = static_cast<WORD>(v % 100000000000000LL / 1000000000000LL);
  time.wDay = static_cast<WORD>(v % 1000000000000LL / 10000000000LL);
  time.wHour = static_cast<WORD>(v % 10000000000LL / 100000000LL);
  time.wMinute = static_cast<WORD>(v % 100000000LL / 1000000LL);
  time.wSecond = static_cast<WORD>(v % 1000000LL / 10000LL);
  time.wMilliseconds = static_cast<WORD>(v % 10000LL / 10);
  time.wDayOfWeek = static_cast<WORD>(v % 10);
  return time;
}

CDataSet::CDataSet(CRead& read) : read_(&read) {
  read_->AddRef();
  // The id is taken now, while the row is current, because it is all that is left to read by after
  // Detach. Without column 0 in the read, hasFileId_ stays false.
  if (read_->Columns().Has(0) && read_->Statement()) hasFileId_ = read_->Statement()->Get(1, fileId_);
}

CDataSet::~CDataSet() {
  // A detached row has already given up its reference. An attached one must first make the read
  // forget it, since the Release may end the read.
  if (read_) {
    read_->DataSetReleased(this);
    read_->Release();
  }
}

void CDataSet::Detach() {
  if (!read_) return;
  CRead* read = read_;
  // Cleared before the Release, which may end the read; from here on GetValue takes the way by
  // file id, and the destructor does not release a second time.
  read_ = nullptr;
  read->Release();
}

// RVDB_OK means that a value was read. A row that can use neither the current row nor a file id
// gives RVDB_E_INVALIDARG.
template <typename T>
uint32_t CDataSet::GetValue(const CRVDBCol& column, T& value) {
  if (read_ && read_->Statement()) {
    // A column that was not selected has no position and falls through to the query below. Once a
    // position is found there is no second try: a failed Get ends in RVDB_E_FAIL.
    const int position = GetColumnPosition(read_->Columns(), column);
    if (position > 0) {
      try {
        return read_->Statement()->Get(position, value) ? RVDB_OK : RVDB_E_FAIL;
      } catch (const fb::FbException& error) {
        CRVDBTrace::Write(2, "CDataSet::GetValue ", error.Origin() + " :\n" + error.ErrorMessage());
        return RVDB_E_FAIL;
      }
    }
  }
  if (!hasFileId_) return RVDB_E_INVALIDARG;
  // Two results are kept apart: found is that of the read itself, scope that of the work around
  // it. A file row that is gone is therefore an ordinary outcome and not a failure of the work.
  uint32_t found = RVDB_E_FAIL;
  const uint32_t scope = RunWork([&] {
    const CColumn* catalogued = CPredefinedTabs::Catalogue().FindColumn(column);
    if (!catalogued) throw CIBPPExtensionException("CDataSet::GetValue", "unknown column", RVDB_E_INVALIDARG);
    if (CRVDBTrace::Enabled(3))
      CRVDBTrace::Write(3, "WARNING reduced performance - better use  IRVDBRead::AddColumnOfInterest to add column: ",
                        catalogued->Name());
    // The column's own table, and the folder before the volume: the
    // volume's join names the folder's C_RefVolumeID.
    std::string joins;
    CColCollection(column).GetJoinString(joins);
    const std::string sql = std::string("SELECT ") + catalogued->Name() + " FROM T_Files " + joins +
                            " WHERE C_FileID=" + std::to_string(fileId_);
    auto transaction = StartReadTransaction();
    TraceStatement("CDataSet::GetValue ", sql);
    fb::FbStatement statement(transaction->Database(), *transaction, sql);
    statement.Execute();
    if (!statement.Fetch()) {
      found = RVDB_E_FAIL;
      return true;
    }
    found = statement.Get(1, value) ? RVDB_OK : RVDB_E_FAIL;
    transaction->Commit();
    return true;
  });
  // found counts only if the work itself went through.
  return scope == RVDB_OK ? found : scope;
}

uint32_t CDataSet::GetText(const CRVDBCol& column, CString* text) {
  std::string value;
  const uint32_t result = GetValue(column, value);
  if (result == RVDB_OK) *text = CString(value);
  return result;
}

uint32_t CDataSet::GetFileTime(const CRVDBCol& column, FILETIME* time) {
  int64_t ticks = 0;
  const uint32_t result = GetValue(column, ticks);
  if (result == RVDB_OK) *time = FileTimeFromTicks(ticks);
  return result;
}

// The value is read into a local first, so that the caller's variable keeps its content on
// failure.
#define RVDB_GET(Name, Type, column)               \
  uint32_t CDataSet::Name(Type* value) {            \
    Type read{};                                    \
    const uint32_t result = GetValue(column, read); \
    if (result == RVDB_OK) *value = read;           \
    return result;                                  \
  }
#define RVDB_GET_TEXT(Name, column) \
  uint32_t CDataSet::Name(CString* value) { return GetText(column, value); }
#define RVDB_GET_TIME(Name, column) \
  uint32_t CDataSet::Name(FILETIME* value) { return GetFileTime(column, value); }

RVDB_GET_TEXT(GetFilename, RVDBF_C_Filename)
RVDB_GET_TEXT(GetDirectory, RVDBF_C_Directory)
RVDB_GET_TEXT(GetExtension, RVDBF_C_Extension)
RVDB_GET_TEXT(GetVolumeName, RVDBF_C_VolumeName)
RVDB_GET_TEXT(GetFilesystemName, RVDBF_C_FilesystemName)
RVDB_GET_TEXT(GetArtist, RVDBF_C_Artist)
RVDB_GET_TEXT(GetAlbum, RVDBF_C_Album)
RVDB_GET_TEXT(GetGenre, RVDBF_C_Genre)
RVDB_GET_TEXT(GetComment, RVDBF_C_Comment)
RVDB_GET_TEXT(GetTitle, RVDBF_C_Title)
RVDB_GET_TEXT(GetSPInstr, RVDBF_C_SPInstr)
RVDB_GET_TEXT(GetSPInstrGroup, RVDBF_C_SPInstrGroup)
RVDB_GET_TEXT(GetSPStyle, RVDBF_C_SPStyle)
RVDB_GET_TEXT(GetSPStyleGroup, RVDBF_C_SPStyleGroup)
RVDB_GET_TEXT(GetUser, RVDBF_C_User)
RVDB_GET_TIME(GetLastWriteTime, RVDBF_C_LastWriteTime)
RVDB_GET_TIME(GetJpxLastWrite, RVDBF_C_JpxLastWrite)
RVDB_GET_TIME(GetCreationTime, RVDBF_C_CreationTime)
RVDB_GET_TIME(GetFolderCreationTime, RVDBF_C_FolderCreationTm)
RVDB_GET_TIME(GetBackupTime, RVDBF_C_BackupTime)
RVDB_GET(GetFileID, int, RVDBF_C_FileID)
RVDB_GET(GetVolumeSerial, int, RVDBF_C_VolumeSerial)
RVDB_GET(GetLocation, int, RVDBF_C_Location)
RVDB_GET(GetDirectoryID, int, RVDBF_C_RefDirectoryID)
RVDB_GET(GetVolumeID, int, RVDBF_C_RefVolumeID)
RVDB_GET(GetFilesize, int64_t, RVDBF_C_Filesize)
RVDB_GET(GetDirectoryFlags, int, RVDBF_C_DirectoryFlags)
RVDB_GET(GetUserSort, int, RVDBF_C_UserSort)
RVDB_GET(GetMediatypeFlags, int, RVDBF_C_MediatypeFlags)
RVDB_GET(GetTrackNr, int16_t, RVDBF_C_TrackNr)
RVDB_GET(GetYear, int, RVDBF_C_Year)
RVDB_GET(GetArtistID, int, RVDBF_C_RefArtistID)
RVDB_GET(GetAlbumID, int, RVDBF_C_RefAlbumID)
RVDB_GET(GetGenreID, int, RVDBF_C_RefGenreID)
RVDB_GET(GetSPInstrID, int, RVDBF_C_RefSPInstrID)
RVDB_GET(GetSPInstrGroupID, int, RVDBF_C_RefSPInstrGroupID)
RVDB_GET(GetSPStyleID, int, RVDBF_C_RefSPStyleID)
RVDB_GET(GetSPStyleGroupID, int, RVDBF_C_RefSPStyleGroupID)
RVDB_GET(GetUsageCounter, int, RVDBF_C_UsageCounter)
RVDB_GET(GetStreamlen, int64_t, RVDBF_C_Streamlen)
RVDB_GET(GetTempo, float, RVDBF_C_Tempo | RVDBF_TempoAsInt)
RVDB_GET(GetAutoLoudness, float, RVDBF_C_AutoLoudness)
RVDB_GET(GetInMarker, int64_t, RVDBF_C_InMarker)
RVDB_GET(GetOutMarker, int64_t, RVDBF_C_OutMarker)
RVDB_GET(GetStreamStart, int64_t, RVDBF_C_StreamStart)
RVDB_GET(GetStreamEnd, int64_t, RVDBF_C_StreamEnd)
RVDB_GET(GetBitrate, float, RVDBF_C_Bitrate)
RVDB_GET(GetBitrateType, int, RVDBF_C_BitrateType)
RVDB_GET(GetAspectRatio, float, RVDBF_C_AspectRatio)
RVDB_GET(GetCatAssignCount, int16_t, RVDBF_C_CatAssignCount)
RVDB_GET(GetCount, int, RVDBF_C_Count)
RVDB_GET(GetLocSonvex, int64_t, RVDBF_C_LocSonvex)
#undef RVDB_GET
#undef RVDB_GET_TEXT
#undef RVDB_GET_TIME

uint32_t CDataSet::GetCategories(IRVDBCategoryList** list) {
  if (!list) return RVDB_E_INVALIDARG;
  int fileId = 0;
  const uint32_t found = GetFileID(&fileId);
  if (found != RVDB_OK) return found;
  CCategoryListForFile* made = new (std::nothrow) CCategoryListForFile(fileId);
  if (!made) return RVDB_E_OUTOFMEMORY;
  // This first reference is the function's own; the one added on success belongs to the caller.
  // The Release at the end drops ours, which leaves the caller as the holder on success and gives
  // up the list on failure, when *list is not written.
  made->AddRef();
  const uint32_t result = made->Execute(1);
  if (result == RVDB_OK) {
    made->AddRef();
    *list = made;
  }
  made->Release();
  return result;
}

uint32_t CDataSet::ReadDirectoryType(int* type) {
  int32_t value = 0;
  const uint32_t result = GetValue(RVDBF_C_DirectoryType, value);
  if (result == RVDB_OK) *type = value;
  return result;
}

uint32_t CDataSet::ReadMediaCreationValue(int64_t* value) {
  int64_t read = 0;
  const uint32_t result = GetValue(RVDBF_C_MediaCreationTm, read);
  if (result == RVDB_OK) *value = read;
  return result;
}

uint32_t CDataSet::GetDirectoryType(int* type) { return ReadDirectoryType(type); }

uint32_t CDataSet::GetMediaCreationTime(SYSTEMTIME* time) {
  int64_t value = 0;
  const uint32_t result = ReadMediaCreationValue(&value);
  if (result == RVDB_OK) *time = UnpackMediaTime(value);
  return result;
}

uint32_t CDataSet::GetLastDBWriteTime(SYSTEMTIME* time) {
  fb::FbTimestamp stamp;
  const uint32_t result = GetValue(RVDBF_C_LastDBWriteTime, stamp);
  if (result != RVDB_OK) return result;
  *time = SYSTEMTIME{};
  // The copy stops at the second; milliseconds and day of the week stay 0 from the reset above.
  time->wYear = static_cast<WORD>(stamp.year);
  time->wMonth = static_cast<WORD>(stamp.month);
  time->wDay = static_cast<WORD>(stamp.day);
  time->wHour = static_cast<WORD>(stamp.hour);
  time->wMinute = static_cast<WORD>(stamp.minute);
  time->wSecond = static_cast<WORD>(stamp.second);
  return RVDB_OK;
}

uint32_t CDataSet::GetFileFlags(int* flags) {
  int64_t value = 0;
  const uint32_t result = GetValue(RVDBF_C_FileFlags, value);
  // The column is read as 64 bits and cut to the low 32, so a flag word with its top bit set keeps
  // its bits: 2147483648 (0x80000000) arrives as the int -2147483648.
  if (result == RVDB_OK) *flags = static_cast<int>(static_cast<uint32_t>(value));
  return result;
}

uint32_t CDataSet::GetFACFlags(int* flags) {
  int64_t value = 0;
  const uint32_t result = GetValue(RVDBF_C_FACFlags, value);
  if (result == RVDB_OK) *flags = static_cast<int>(static_cast<uint32_t>(value));
  return result;
}

uint32_t CDataSet::GetUserRating(BYTE* rating) {
  int16_t value = 0;
  const uint32_t result = GetValue(RVDBF_C_UserRating, value);
  // Only the low byte is passed on: 5 stays 5, while 256 would arrive as 0.
  if (result == RVDB_OK) *rating = static_cast<BYTE>(value & 0xFF);
  return result;
}

// Unlike the other getters this one reports no failure: a value that cannot be read counts as 0,
// and the caller cannot tell it from a stored 0.
uint32_t CDataSet::GetMetaDataSource(int* source) {
  int16_t value = 0;
  *source = GetValue(RVDBF_C_MetaDataSource, value) == RVDB_OK ? value : 0;
  return RVDB_OK;
}

uint32_t CDataSet::GetResolution(int* horizontal, int* vertical) {
  int32_t h = 0, v = 0;
  uint32_t result = GetValue(RVDBF_C_HRes, h);
  if (result != RVDB_OK) return result;
  *horizontal = h;
  // The horizontal value is already written at this point, so callers may use the pair only on
  // RVDB_OK.
  result = GetValue(RVDBF_C_VRes, v);
  if (result == RVDB_OK) *vertical = v;
  return result;
}

uint32_t CDataSet::IsOwnFile(int* own) {
  int16_t owner = 0;
  const uint32_t result = GetValue(RVDBF_C_RefUserID, owner);
  if (Failed(result)) return result;
  short me = 0;
  // Without the current user's id the question has no answer, so the result is an error and *own
  // stays as it was.
  if (CDBAccessMap::Instance().GetUserID(me) != RVDB_OK) return RVDB_E_FAIL;
  *own = owner == me ? 1 : 0;
  return RVDB_OK;
}

uint32_t CDataSet::GetDrive(CString* drive) {
  int location = 0;
  uint32_t result = GetLocation(&location);
  if (result != RVDB_OK) return result;
  CString stored;
  result = GetText(RVDBF_C_Drive, &stored);
  if (result != RVDB_OK) return result;
  // Locations 1 to 3 are looked up by volume serial, because a drive letter alone does not
  // identify a volume. The output holds the stored drive text before the lookup starts, and keeps
  // it if the serial cannot be read.
  if (location >= 1 && location <= 3) {
    *drive = stored;
    int serial = 0;
    result = GetVolumeSerial(&serial);
    if (result != RVDB_OK) return result;
    return CVolumeManager::Instance().FindDriveBySerial(serial, location, *drive);
  }
  // For a network volume the stored text is the share, and the lookup goes from the share to a
  // drive.
  if (location == 4) return CVolumeManager::Instance().FindNetworkDrive(stored, *drive);
  CRVDBTrace::Write(2, "", "CDataSet::GetDrive unknown drive");
  return RVDB_E_FAIL;
}

// Follows the same cases as GetDrive but does not depend on a mapped drive letter for location 4,
// so it can succeed where GetDrive fails.
uint32_t CDataSet::GetDriveRoot(RvOSAL::RvPath* root) {
  int location = 0;
  uint32_t result = GetLocation(&location);
  if (result != RVDB_OK) return result;
  CString text;
  if (location >= 1 && location <= 3) {
    result = GetDrive(&text);
    if (result != RVDB_OK) return result;
    root->SetPathText(text);
    return RVDB_OK;
  }
  if (location == 4) {
    CString share;
    result = GetText(RVDBF_C_Drive, &share);
    if (result != RVDB_OK) return result;
    // A share that no drive letter maps is reached by its own name.
    if (CVolumeManager::Instance().FindNetworkDrive(share, text) != RVDB_OK) text = share;
    root->SetPathText(text);
    return RVDB_OK;
  }
  CRVDBTrace::Write(2, "", "CDataSet::GetDrive unknown drive");
  return RVDB_E_FAIL;
}

uint32_t CDataSet::ComposePath(const CString& root, RvOSAL::RvPath& path) {
  CString directory, name;
  uint32_t result = GetFilename(&name);
  if (result != RVDB_OK) return result;
  result = GetDirectory(&directory);
  if (result != RVDB_OK) return result;
  // Only the drive part of the root is used. The folder text brings its own backslashes at both
  // ends, so plain joining is enough: "C:" + "\x\" + "a.jpg" gives C:\x\a.jpg.
  std::string drive = RvOSAL::RvPath(root).GetDriveString().str();
  // Without a drive the joined text would still look like a path, but one that names no volume.
  if (drive.empty()) return RVDB_E_FAIL;
  path.SetPathText(CString(drive) + directory + name);
  return path.IsEmpty() ? RVDB_E_FAIL : RVDB_OK;
}

uint32_t CDataSet::GetPath(RvOSAL::RvPath* path) {
  RvOSAL::RvPath root;
  const uint32_t result = GetDriveRoot(&root);
  if (result != RVDB_OK) return result;
  return ComposePath(root.GetFullPath(), *path);
}

// This form takes the drive from GetDrive and so fails for a share without a mapped letter, where
// the RvPath form builds the path on the share's own name.
uint32_t CDataSet::GetPath(CString* path) {
  CString drive;
  uint32_t result = GetDrive(&drive);
  if (result != RVDB_OK) return result;
  RvOSAL::RvPath composed;
  result = ComposePath(drive, composed);
  if (result == RVDB_OK) *path = composed.GetFullPath();
  return result;
}

uint32_t CDataSet::GetShare(CString* share) {
  int location = 0;
  const uint32_t result = GetLocation(&location);
  if (result != RVDB_OK) return result;
  // A separate code lets callers tell a volume that is not on the network from a failed read.
  if (location != 4) return RVDB_E_NOT_NETWORK;
  return GetText(RVDBF_C_Drive, share);
}

uint32_t CDataSet::GetShare(RvOSAL::RvPath* share) {
  CString text;
  const uint32_t result = GetShare(&text);
  if (result == RVDB_OK) share->SetPathText(text);
  return result;
}

}  // namespace rvdba
