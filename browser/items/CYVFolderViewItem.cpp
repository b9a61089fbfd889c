/*
 * Holds one folder's path, volume data, counts and dates in its record, filled from a disk path or
 * from database rows. FillFromDirectory reads a row that counts one media type, and MergeRow folds
 * further rows of the same folder into the first. SetFileInfo derives the shown text from the
 * path, offline flag and volume label, so those must be set before it runs. Dates are UTC in the
 * record and local time in the database, so they are converted on the way in and out. A date found
 * during a fill is only marked as unsaved, and SaveFoundCreationTime writes it later.
 */
#include "browser/items/CYVFolderViewItem.h"

#include <cctype>
#include <cstring>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/IItemThumbnail.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CTessoDRBase.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/base/CRT.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShownPath.h"
#include "platform/kernel/Time.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

// A bit of the database's directory flags; FillFromDirectory turns it into the record's private
// mark, which IsHidden reads.
constexpr int kHiddenFolderFlag = 2;
constexpr int kNetworkOffIcon = 35, kNetworkIcon = 33, kDiscOffIcon = 32, kDiscIcon = 11;
constexpr int kMostlyMusicMinimum = 3;

// The top bit marks an error, as in an HRESULT, so success codes other than zero still pass.
bool Failed(uint32_t result) { return (result & 0x80000000u) != 0; }

// When the conversion fails the local time is returned unchanged, so callers get a usable time and
// need no error path.
FILETIME LocalToUtc(const FILETIME& local) {
  FILETIME utc{};
  if (!::LocalFileTimeToFileTime(&local, &utc)) return local;
  return utc;
}

// A FILETIME of zero in both halves stands for "no date", which makes the fill move on to its next
// source.
bool IsSet(const FILETIME& time) { return time.dwHighDateTime != 0 || time.dwLowDateTime != 0; }

CString LoadText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

}  // namespace

CRegBOOL& CYVFolderViewItem::FolderlistHidesMusic() {
  static CRegBOOL setting("GUI", "FolderlistHidesMusic", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CYVFolderViewItem::CYVFolderViewItem() : CYVFileItem(static_cast<CFileInfo*>(nullptr)) {}

// A lookup result of 1 pins the row. Otherwise the record still gets the bare path, so that the
// row has a name to show. The type is set after the lookup, so it is a folder whatever the lookup
// put there.
CYVFolderViewItem::CYVFolderViewItem(const char* path, int directoryId)
    : CYVFileItem(static_cast<CFileInfo*>(nullptr)), m_directoryId(directoryId) {
  auto* record = new CFileInfo();
  CTavikQZ* manager = GetTavikQZ();
  if (path && manager && manager->GetFileInfo(path, record, TRUE, nullptr, FALSE, FALSE) == 1) m_pinned = 1;
  if (path && !m_pinned) record->SetPath(path);
  record->SetType(FileTypeFolder);
  ReplaceFileInfo(record);
  SetFileInfo(record);
}

CFileInfo* CYVFolderViewItem::GetFileInfo(BOOL noRefresh) {
  CFileInfo* r = Record();
  if (!r || noRefresh || r->IsUpToDate()) return r;
  // The hidden mark is saved before the refresh and put back after it, so that reading the folder
  // again cannot hide or show it.
  const BOOL hidden = (r->m_stateA & CFileInfo::A3_Private) != 0;
  if (CTavikQZ* manager = GetTavikQZ()) manager->GetFileInfo(r->GetPath(), r, TRUE, nullptr, FALSE, FALSE);
  r->SetPrivate(hidden);
  return r;
}

CShellIcon* CYVFolderViewItem::GetShellIcon(BOOL large, BOOL variant) {
  CFileInfo* r = Record();
  // Network and CD drives get stock icons with an offline variant; other drive types fall through
  // to the base class.
  if (r) {
    const bool hidden = (r->m_stateA & CFileInfo::A3_Private) != 0;
    if (r->m_driveType == static_cast<LONG>(DRIVE_REMOTE))
      return GetStockShellIcon(r->IsOffline() ? kNetworkOffIcon : kNetworkIcon, hidden);
    if (r->m_driveType == static_cast<LONG>(DRIVE_CDROM))
      return GetStockShellIcon(r->IsOffline() ? kDiscOffIcon : kDiscIcon, hidden);
  }
  return CYVDesktopItem::GetShellIcon(large, variant);
}

void CYVFolderViewItem::ClearSeenFlag() {
  CYVFileItem::ClearSeenFlag();
  // With the counts at zero an unpinned row is no longer seen until it is filled again. The pinned
  // mark is kept, so a pinned folder survives this.
  m_music = m_pictures = m_videos = m_mediaFlags = 0;
}

// A folder holding only music is not seen unless pinned, whatever the setting. With the setting
// on, 3 songs beside 2 pictures and 1 video hide the folder (3 >= 3), while 2 songs beside 1
// picture do not, because 2 is below the minimum of 3.
BOOL CYVFolderViewItem::IsSeen() {
  if (m_pinned) return 1;
  if (m_pictures == 0 && m_videos == 0) return 0;
  if (FolderlistHidesMusic() && m_music >= m_pictures + m_videos && m_music >= kMostlyMusicMinimum) return 0;
  return 1;
}

BOOL CYVFolderViewItem::IsHidden() {
  CFileInfo* r = Record();
  return r && (r->m_stateA & CFileInfo::A3_Private) != 0;
}

// Sets only the text and does not store the record; ReplaceFileInfo does that. "D:\Pics\Rome\"
// loses its last backslash and shows "Rome". "D:\" shrinks to "D:", leaves no name and gets the
// drive text instead.
void CYVFolderViewItem::SetFileInfo(CFileInfo* record) {
  if (!record) return;
  std::string path = record->GetPath();
  while (!path.empty() && path.back() == '\\') path.pop_back();
  const size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  if (name.empty()) {
    // The first three characters, such as "D:\", name the drive. An offline volume shows a dash,
    // since its path starts with no real letter.
    const std::string drive =
        record->IsOffline() ? std::string("-") : platform::ShownDriveName("", std::string(record->GetPath()).substr(0, 3));
    CString made;
    made.Format(LoadText(kDriveFolderTextId, "Drive folder to %s (%s)").GetString(), record->m_volumeLabel.GetString(),
                drive.c_str());
    SetText(made);
    return;
  }
  SetText(name.c_str());
}

// The old counts and record contents are dropped before the first read, so after FALSE the row is
// only partly filled and its former state is gone.
BOOL CYVFolderViewItem::FillFromDirectory(rvdba::IRVDBDataSet* row, BOOL pinned) {
  if (!row) return FALSE;
  m_pinned = pinned;
  m_music = m_pictures = m_videos = m_mediaFlags = 0;
  CFileInfo* record = Record();
  if (!record) {
    ReplaceFileInfo(new CFileInfo());
    record = Record();
  } else {
    record->Clear();
  }
  record->SetType(FileTypeFolder);

  CString folder;
  int serial = 0, flags = 0, mediaFlags = 0;
  // Without any one of these values the folder cannot be identified, so a single failure ends the
  // fill. Count, size and times are optional further down.
  if (Failed(row->GetDirectory(&folder)) || Failed(row->GetVolumeSerial(&serial)) ||
      Failed(row->GetDirectoryFlags(&flags)) || Failed(row->GetDirectoryID(&m_directoryId)) ||
      Failed(row->GetMediatypeFlags(&mediaFlags)) || Failed(CDatabaseHandler::ReadVolumeInfoFromSet(row, record)))
    return FALSE;
  record->m_volumeSerial = static_cast<DWORD>(serial);
  m_mediaFlags = mediaFlags;
  CString drive;
  const uint32_t driveResult = row->GetDrive(&drive);
  // A missing drive is no error here: the folder stays in the list as offline with a path such as
  // "*:\Pics". This test must come before the general failure test.
  if (driveResult == rvdba::RVDB_E_NO_DRIVE) {
    record->m_volumeFlags |= CVolumeInfo::Offline;
    drive = "*:";
  } else if (Failed(driveResult)) {
    return FALSE;
  } else {
    record->m_volumeFlags &= ~CVolumeInfo::Offline;
  }

  int count = 0;
  // A row counts one media type. Should several bits be set, pictures win over video and video
  // over music; a failed read leaves all three counts at 0.
  if (!Failed(row->GetCount(&count))) {
    if (mediaFlags & kPictures)
      m_pictures = count;
    else if (mediaFlags & kVideo)
      m_videos = count;
    else if (mediaFlags & kMusic)
      m_music = count;
  }

  // The drive text ends where the folder text begins with its backslash.
  std::string path = drive.GetString();
  // "D:\" and "\Pics" join to "D:\Pics" without a doubled backslash; "*:" has none to drop.
  if (!path.empty() && path.back() == '\\' && folder.GetLength() > 0 && folder[0] == '\\') path.pop_back();
  path += folder.GetString();
  record->SetPath(path.c_str());
  record->SetType(FileTypeFolder);
  record->SetPrivate((flags & kHiddenFolderFlag) != 0);
  SetFileInfo(record);
  int64_t size = 0;
  if (!Failed(row->GetFilesize(&size))) record->SetFileSize(static_cast<ULONGLONG>(size));
  FILETIME time{};
  if (!Failed(row->GetLastWriteTime(&time)) && IsSet(time)) record->SetLastWriteTime(LocalToUtc(time));

  FILETIME created{};
  SYSTEMTIME date{};
  // Stays false when the folder has a date of its own, so that only a date taken from another
  // source is later written to the database.
  bool found = false;
  // The folder's own date (kept below, or set by the user) wins over the
  // dates of its files, so that a date once stored stays the folder's.
  if (!Failed(row->GetFolderCreationTime(&created)) && IsSet(created)) {
    record->SetCreationTime(LocalToUtc(created));
  } else if (!Failed(row->GetMediaCreationTime(&date)) && date.wYear != 0) {
    record->SetCreationTimeFromSystemTime(date);
    found = true;
  } else if (!Failed(row->GetCreationTime(&created)) && IsSet(created)) {
    record->SetCreationTime(LocalToUtc(created));
    found = true;
  } else if (!record->IsOffline() && record->m_driveType != static_cast<LONG>(DRIVE_CDROM)) {
    // The disk is asked last, and only for an available drive that is no CD. Its time is already
    // UTC, so unlike the database times it is not converted.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesEx(record->GetPath(), GetFileExInfoStandard, &data) &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      record->SetCreationTime(data.ftCreationTime);
      found = true;
    }
  }
  // A picture folder keeps the time found for it, so that the next fill
  // need not look again; stored once the read is over (SaveFoundCreationTime).
  m_foundCreationUnsaved = found && (m_mediaFlags & kPictures);
  record->MarkUpToDate(TRUE);
  return TRUE;
}

// Only the count of the other row's media type is taken over, so 12 pictures merged with a row of
// 3 videos keep the 12, gain the 3 and end with flags 4 | 2 = 6. A picture row also brings its
// times, size and hidden mark. A newly added media flag alone is not reported as a change.
BOOL CYVFolderViewItem::MergeRow(CYVFolderViewItem* other) {
  if (!other) return FALSE;
  m_mediaFlags |= other->m_mediaFlags;
  CFileInfo* mine = Record();
  CFileInfo* theirs = other->Record();
  if (other->m_mediaFlags & kPictures) {
    if (!mine || !theirs) return FALSE;
    // Taken before the comparison, because an equal row returns early and its date may still wait
    // to be stored.
    m_foundCreationUnsaved = other->m_foundCreationUnsaved;
    const bool same = std::memcmp(mine->GetLastWriteTime(), theirs->GetLastWriteTime(), sizeof(FILETIME)) == 0 &&
                      std::memcmp(mine->GetCreationTime(), theirs->GetCreationTime(), sizeof(FILETIME)) == 0 &&
                      mine->GetFileSize() == theirs->GetFileSize() && IsHidden() == other->IsHidden() &&
                      m_pictures == other->m_pictures;
    if (same) return FALSE;
    mine->SetLastWriteTime(*theirs->GetLastWriteTime());
    mine->SetCreationTime(*theirs->GetCreationTime());
    mine->SetFileSize(theirs->GetFileSize());
    mine->SetPrivate(other->IsHidden());
    m_pictures = other->m_pictures;
    return TRUE;
  }
  if (other->m_mediaFlags & kVideo) {
    const BOOL changed = m_videos != other->m_videos;
    m_videos = other->m_videos;
    return changed;
  }
  if (other->m_mediaFlags & kMusic) {
    const BOOL changed = m_music != other->m_music;
    m_music = other->m_music;
    return changed;
  }
  return FALSE;
}

void CYVFolderViewItem::SetDriveLetter(char letter) {
  CFileInfo* r = Record();
  if (!r || !r->GetPath()[0]) return;
  std::string path = r->GetPath();
  // Only the first character changes: "D:\Pics" becomes "F:\Pics" for 'F' and "*:\Pics" for 0.
  path[0] = letter ? letter : '*';
  r->SetPath(path.c_str());
  if (letter)
    r->m_volumeFlags &= ~CVolumeInfo::Offline;
  else
    r->m_volumeFlags |= CVolumeInfo::Offline;
}

// Both roots lose their trailing separators first, so "D:\" and "D:" mean the same. Moving
// "D:\Pics\Rome" from "D:\" to "E:\" leaves the rest "\Pics\Rome" and gives "E:\Pics\Rome". The
// comparison ignores case.
void CYVFolderViewItem::ChangeDrive(const char* oldRoot, const char* newRoot) {
  CFileInfo* r = Record();
  if (!r || !oldRoot || !newRoot) return;
  std::string from = oldRoot, to = newRoot;
  while (!from.empty() && (from.back() == '\\' || from.back() == '/')) from.pop_back();
  while (!to.empty() && (to.back() == '\\' || to.back() == '/')) to.pop_back();
  const std::string path = r->GetPath();
  if (from.empty() || to.empty() || path.size() < from.size() ||
      _strnicmp(path.c_str(), from.c_str(), from.size()) != 0)
    return;
  // The old root ends at a separator: share \\srv\pic is no root of
  // \\srv\pictures\x.
  std::string rest = path.substr(from.size());
  if (!rest.empty() && rest[0] != '\\' && rest[0] != '/') return;
  // The row is the old root itself; the backslash makes the result a root path such as "E:\"
  // instead of a bare "E:".
  if (rest.empty()) rest = "\\";
  r->SetPath((to + rest).c_str());
  // The volume data must be renewed before SetFileInfo, which builds a drive's text from the label
  // and the offline flag.
  if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(r);
  SetFileInfo(r);
}

BOOL CYVFolderViewItem::IsVolumeAvailable() {
  CFileInfo* r = Record();
  return r && !r->IsOffline();
}

BOOL CYVFolderViewItem::IsOnDriveLetter(const char* path) {
  CFileInfo* r = Record();
  if (!r || !path || !IsVolumeAvailable()) return 0;
  // The casts are needed because toupper is undefined for negative char values.
  return std::toupper(static_cast<unsigned char>(r->GetPath()[0])) == std::toupper(static_cast<unsigned char>(path[0]));
}

BOOL CYVFolderViewItem::IsOnVolume(DWORD serial) {
  CFileInfo* r = Record();
  return r && r->m_volumeSerial == serial;
}

int CYVFolderViewItem::GetLocationCode() {
  CFileInfo* r = Record();
  return r ? LocationOfDriveType(r->m_driveType) : 0;
}

BOOL CYVFolderViewItem::IsOnLocationKind(int code) { return GetLocationCode() == code; }

BOOL CYVFolderViewItem::IsNetworkShare(const char* share) {
  CFileInfo* r = Record();
  return r && share && r->m_driveType == static_cast<LONG>(DRIVE_REMOTE) &&
         _stricmp(r->m_driveText.GetString(), share) == 0;
}

void CYVFolderViewItem::SetHiddenMark(BOOL hidden) {
  if (CFileInfo* r = Record()) r->SetPrivate(hidden);
}

// The folder is looked up by its path without the drive plus location, serial and label, so a
// changed drive letter does not matter. If the database handler is of another class, only the
// record is marked.
void CYVFolderViewItem::SetHiddenInDatabase(BOOL hidden) {
  CFileInfo* r = Record();
  if (!r) return;
  if (auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler()))
    handler->SetFolderHiddenOnVolume(GetPathBehindDrive(), GetLocationCode(), static_cast<int>(r->m_volumeSerial),
                                     r->m_volumeLabel, hidden);
  SetHiddenMark(hidden);
}

BOOL CYVFolderViewItem::SetCreationTime(const SYSTEMTIME& local) {
  CFileInfo* r = Record();
  FILETIME localTime{};
  if (!r || !::SystemTimeToFileTime(&local, &localTime)) return FALSE;
  // The record takes the date before the database is asked, so it keeps the new date even when
  // FALSE is returned.
  r->SetCreationTime(LocalToUtc(localTime));
  return WriteFolderCreationTime(localTime) ? TRUE : FALSE;
}

IItemThumbnail* CYVFolderViewItem::CreateThumbnail(CFileInfo* record, int mode, int size) {
  if (!record || !AreThumbnailsEnabled() || !(m_mediaFlags & kPictures) || record->IsOffline()) return nullptr;
  const char* path = record->GetPath();
  // Three characters hold no more than a root such as "D:\". These tests on the text come before
  // GetFileAttributes, which has to go to the drive.
  if (std::strcmp(path, "[..]") == 0 || std::strlen(path) <= 3) return nullptr;
  if (!(mode == 3 && record->IsRemovable())) {
    const DWORD attributes = ::GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
  }
  IItemThumbnailFactory* factory = GetItemThumbnailFactory();
  return factory ? factory->CreateFolderViewThumbnail(record, mode, size) : nullptr;
}

void CYVFolderViewItem::TakeFileInfoFrom(CRV_RVTLCViewItem* item) {
  CYVFileItem::TakeFileInfoFrom(item);
  // A row of another class hands over only what the base class copies. The mark for an unsaved
  // date is not copied, so a scratch row does not store the date a second time.
  if (auto* other = dynamic_cast<CYVFolderViewItem*>(item)) {
    m_directoryId = other->m_directoryId;
    m_music = other->m_music;
    m_pictures = other->m_pictures;
    m_videos = other->m_videos;
    m_mediaFlags = other->m_mediaFlags;
  }
}

BOOL CYVFolderViewItem::IsThumbnailAnimationDone() {
  IItemThumbnail* thumbnail = GetThumbnail();
  return thumbnail && thumbnail->IsSampleDisplayOpen() ? TRUE : FALSE;
}

BOOL CYVFolderViewItem::SaveFoundCreationTime() {
  CFileInfo* r = Record();
  if (!m_foundCreationUnsaved || !r) return FALSE;
  // Cleared before the write, so a failed store is not repeated until another fill or merge sets
  // the mark again.
  m_foundCreationUnsaved = false;
  FILETIME local{};
  return ::FileTimeToLocalFileTime(r->GetCreationTime(), &local) && WriteFolderCreationTime(local) ? TRUE : FALSE;
}

BOOL CYVFolderViewItem::GetFolderDate(FILETIME& utc) {
  CFileInfo* r = Record();
  if (!r || !r->HasCreationTime()) return FALSE;
  utc = *r->GetCreationTime();
  return TRUE;
}

// Goes through a local SYSTEMTIME because SetCreationTime expects one; this cuts the date to whole
// milliseconds.
BOOL CYVFolderViewItem::StoreFolderDate(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME time{};
  if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &time)) return FALSE;
  return SetCreationTime(time);
}

bool CYVFolderViewItem::WriteFolderCreationTime(const FILETIME& local) {
  // An id of 0 or less belongs to no database folder, as in a row that was not filled from the
  // database.
  if (m_directoryId <= 0) return false;
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !database->EnsureOpen()) return false;
  rvdba::IRVDBDirectory* directory = nullptr;
  if (rvdba::IRVDBDirectory::ConstructDirFromID(&directory, m_directoryId) != rvdba::RVDB_OK || !directory)
    return false;
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301.
  const int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime);
  // The commit runs only when the date was accepted, and the directory is released whatever the
  // outcome.
  const bool stored = directory->SetFolderCreationTime(&ticks) == rvdba::RVDB_OK && directory->Commit() == rvdba::RVDB_OK;
  directory->Release();
  return stored;
}

CString CYVFolderViewItem::GetPathBehindDrive() {
  CFileInfo* r = Record();
  if (!r) return CString();
  const char* path = r->GetPath();
  // "D:\Pics" gives "\Pics"; a path without a colon in second place, such as a network share, is
  // returned whole.
  return std::strlen(path) >= 2 && path[1] == ':' ? CString(path + 2) : CString(path);
}

CString CYVFolderViewItem::GetDrivePart() {
  CFileInfo* r = Record();
  if (!r) return CString();
  return CString(std::string(r->GetPath()).substr(0, 2).c_str());
}

CString CYVFolderViewItem::GetShareText() {
  CFileInfo* r = Record();
  return r ? r->m_driveText : CString();
}
