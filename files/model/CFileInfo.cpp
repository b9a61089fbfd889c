// The media-file record: construction, copying, reference counting, path
// handling and the small state operations.

#include "files/model/CFileInfo.h"

#include <cstring>
#include <string>

#include "files/media/CTessoDrmLicenceReader.h"
#include "files/model/BrowserPathTests.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaFilePath.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/ManagerServices.h"
#include "files/model/MediaTypes.h"
#include "files/model/RawPictureNames.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/Files.h"
#include "platform/kernel/Time.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsUncText(const std::string& path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// "X:" for a drive path, "\\server\share" for a UNC path, else empty.
std::string RootOf(const std::string& path) {
  if (HasDriveLetter(path)) return path.substr(0, 2);
  if (!IsUncText(path)) return {};
  size_t server = path.find_first_of("\\/", 2);
  if (server == std::string::npos) return path;
  size_t share = path.find_first_of("\\/", server + 1);
  return share == std::string::npos ? path : path.substr(0, share);
}

// Position after the last separator (the start of the file name).
size_t NameStart(const std::string& path) {
  // The root is no part of a name: in "\\nas\music" the last separator lies inside the root, so
  // the name is empty and not "music". "C:song.mp3" has no separator, and its name starts after
  // the colon.
  const size_t root = RootOf(path).size();
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos || slash < root) return root;
  return slash + 1;
}

bool IsUrlText(const std::string& path) {
  const size_t colon = path.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = path[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
          c == '.'))
      return false;
  }
  return true;
}

bool IsRootText(const std::string& path) {
  const std::string root = RootOf(path);
  if (root.empty()) return path == "\\" || path == "/";
  // A bare share such as "\\nas\music" is a root, but a drive needs its separator: "C:\" is one
  // and "C:" is not.
  if (path.size() == root.size()) return IsUncText(path);
  return path.size() == root.size() + 1 && IsSeparator(path.back());
}

}  // namespace

CFileInfo::CFileInfo() { Clear(); }

CFileInfo::CFileInfo(const CFileInfo& other)
    : CContentInfo(other), CVolumeInfo(other), CStreamInfo(other), CVisualInfo(other) {
  CopyParts(other);
  // Uses not yet written stay with the original alone; if the copy had them too, both destructors
  // could write them.
  m_pendingUsage = 0;
}

CFileInfo::CFileInfo(const BYTE* playerRecord) {
  Clear();
  AssignPlayerRecord(playerRecord);
}

// Uses counted since the last write would be lost with the record, so the
// last reference writes them, on whatever thread lets go of it.
CFileInfo::~CFileInfo() {
  if (!(m_stateB & B3_SortIndexChanged) || m_pendingUsage <= 0) return;
  IDatabaseHandler* database = GetDatabaseHandler();
  if (database && database->EnsureOpen()) database->WriteFileUsage(this, nullptr, FALSE, FALSE, nullptr);
}

CFileInfo& CFileInfo::CopyFrom(const CFileInfo& other) {
  // A record copied onto itself must return here, or it would lose its pending uses below. The
  // reference count is not touched, so those who hold this record keep their references.
  if (this == &other) return *this;
  CContentInfo::operator=(other);
  CVolumeInfo::operator=(other);
  CStreamInfo::operator=(other);
  CVisualInfo::operator=(other);
  CopyParts(other);
  m_pendingUsage = 0;
  return *this;
}

// Shared by the copy constructor and CopyFrom. It leaves out the reference count and the pending
// uses, which belong to one object. A new field of this class must be added here and in Clear, or
// copies will lack it.
void CFileInfo::CopyParts(const CFileInfo& other) {
  m_creationTime = other.m_creationTime;
  m_lastWriteTime = other.m_lastWriteTime;
  m_size = other.m_size;
  m_stateA = other.m_stateA;
  m_stateB = other.m_stateB;
  m_type = other.m_type;
  m_gatheredMask = other.m_gatheredMask;
  m_ownerName = other.m_ownerName;
  m_databaseFileId = other.m_databaseFileId;
  m_displayName = other.m_displayName;
  m_path = other.m_path;
  m_usageCount = other.m_usageCount;
  m_manualSortIndex = other.m_manualSortIndex;
  m_playerValue = other.m_playerValue;
}

LONG CFileInfo::AddRef() { return ++m_refCount; }

LONG CFileInfo::Release() {
  // The count is kept in a local because the members are gone after the delete.
  const LONG count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

// Gives a new record its first state and empties a used one. The reference count is left out, so a
// record that others hold can be cleared.
void CFileInfo::Clear() {
  ClearVisual();
  ClearStream();
  ClearContent();
  ClearVolume();
  m_stateA = 0;
  m_stateB = 0;
  m_size = 0;
  m_creationTime = FILETIME{};
  m_lastWriteTime = FILETIME{};
  m_type = 0;
  m_gatheredMask = 0;
  m_usageCount = 0;
  m_pendingUsage = 0;
  m_manualSortIndex = 0;
  m_playerValue = 0;
  m_databaseFileId = -1;
  m_displayName.Empty();
  m_path.Empty();
}

CFileInfo* CFileInfo::Clone() const { return new CFileInfo(*this); }

void CFileInfo::SetPath(const char* path) {
  std::string text = path ? path : "";
  // The type must be set before the path, since the closing separator and the display name both
  // depend on it: "C:\Music" becomes "C:\Music\" only for a folder. Null counts as an empty path.
  if (m_type == FileTypeFolder && !text.empty() && !IsSeparator(text.back())) text += '\\';
  TakePathText(text);
}

void CFileInfo::SetPathObject(const CTessoPath& path) { TakePathText(path.GetFullPathString().str()); }

CTessoPath CFileInfo::GetPathObject() const { return CTessoPath(m_path); }

void CFileInfo::TakePathText(const std::string& text) {
  m_path = text;
  // Only a UNC path brings its own drive text; for other paths the text set earlier stays.
  if (IsUncText(text)) m_driveText = RootOf(text);
  if (m_type == FileTypeFolder) {
    // The last folder name; a drive root has none.
    const std::string root = RootOf(text);
    // For "C:\Music\Rock\" this takes "\Music\Rock\" behind the root; without the closing
    // separator, the part after the last one is "Rock". For "C:\" nothing is left and the display
    // name is empty.
    std::string folder = text.substr(root.size(), NameStart(text) - root.size());
    while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
    const size_t slash = folder.find_last_of("\\/");
    m_displayName = slash == std::string::npos ? folder : folder.substr(slash + 1);
  } else {
    m_displayName = text.substr(NameStart(text));
  }
}

void CFileInfo::ChangeDrive(const char* drive) {
  const std::string path = m_path.str();
  std::string newRoot = RootOf(drive ? drive : "");
  // Swaps the root and leaves the rest: with "E:\" as the drive, "C:\Music\a.mp3" becomes
  // "E:\Music\a.mp3", and "\\nas\music\a.mp3" becomes "E:\a.mp3". The file name does not change,
  // so the display name still fits.
  m_path = newRoot + path.substr(RootOf(path).size());
}

void CFileInfo::GetPhysicalPath(CString& out) const {
  if (!(m_stateA & A14_InContainer)) {
    out = m_path;
    return;
  }
  std::string path = m_path.str();
  // An entry's path is the container's path plus the entry name, so "C:\a.zip\song.mp3" gives
  // "C:\a.zip". The closing separators must go, because the result names a file.
  path.resize(NameStart(path));
  while (!path.empty() && IsSeparator(path.back())) path.pop_back();
  out = path;
}

void CFileInfo::GetEntryName(CString& out) const {
  if (m_stateA & A14_InContainer) out = m_path.str().substr(NameStart(m_path.str()));
  else out.Empty();
}

UINT CFileInfo::GetMediaClass() const { return GetMediaClassOfType(m_type); }

BOOL CFileInfo::IsParentEntry() const { return m_displayName.CompareNoCase("[..]") == 0; }

BOOL CFileInfo::IsFolder() const { return m_type == FileTypeFolder; }

BOOL CFileInfo::IsLocalFolder() const {
  // The drive number test shuts out a lone "\", which counts as a root but has no drive. A share
  // passes, as its number is 100.
  return IsFolder() && !IsParentEntry() && IsRootText(m_path.str()) && GetDriveNumber() != -1;
}

BOOL CFileInfo::IsSpecialFolder() const {
  // The desktop is the one folder tested here. Both paths must be non-empty before they are
  // compared.
  const CTessoPath desktop = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kDesktop);
  return !desktop.IsEmpty() && !m_path.IsEmpty() && desktop.IsSamePath(m_path) ? TRUE : FALSE;
}

// The constant ends in a backslash because the path of a folder record always gets one. Case
// matters in this comparison.
BOOL CFileInfo::IsDriveList() const { return IsFolder() && m_path.Compare("DRIVELIST\\") == 0; }

BOOL CFileInfo::IsWorkHistoryList() const { return IsFolder() && m_path.Compare("wrkhistlist\\") == 0; }

BOOL CFileInfo::IsVirtual() const {
  const std::string path = m_path.str();
  // A network share counts as virtual, so IsPlainFile answers FALSE for an ordinary file on one.
  return IsUrlText(path) || IsUncText(path) || m_type == 22 || m_type == FileTypeRadioStream ||
         m_type == FileTypeMediaServer;
}

DWORD CFileInfo::GetCapabilities() const { return GetCapabilityMaskOfType(m_type); }

void CFileInfo::SetType(DWORD type) {
  m_type = type;
  // Only the path text is adjusted. The display name stays as it was, and a change from folder to
  // another type does not take the separator away again.
  if (type == FileTypeFolder) {
    std::string text = m_path.str();
    if (!text.empty() && !IsSeparator(text.back())) text += '\\';
    m_path = text;
  }
}

int GetPathDriveNumber(const char* text) {
  const std::string path = text ? text : "";
  // Setting bit 0x20 makes the letter lower case, so "C:" and "c:" both give 2. Letters fill 0 to
  // 25, which leaves 100 free for UNC paths.
  if (HasDriveLetter(path)) return (path[0] | 0x20) - 'a';
  if (IsUncText(path)) return 100;
  return -1;
}

int CFileInfo::GetDriveNumber() const { return GetPathDriveNumber(m_path); }

// The closing separator stays, so a file name can be appended directly. A folder record returns
// its whole path.
void CFileInfo::GetFolder(CString& out) const { out = m_path.str().substr(0, NameStart(m_path.str())); }

void CFileInfo::SetDriveLetter(int index) {
  std::string text = m_path.str();
  if (text.empty() || index < 0 || index > 25) return;
  // Replaces just the first character, so the path must already start with a drive letter; index 3
  // gives 'd'. SetPath then works out the display name again.
  text[0] = static_cast<char>('a' + index);
  SetPath(text.c_str());
}

void CFileInfo::SetCreationTime(const FILETIME& time) {
  // A zero time means unknown here and must not overwrite a time already held.
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return;
  m_creationTime = time;
  m_stateA |= A1_CreationTimeKnown;
}

void CFileInfo::SetCreationTimeLocal(const FILETIME& localTime) {
  // The member holds UTC. Local times are converted on the way in and again in the local getters.
  LocalFileTimeToFileTime(&localTime, &m_creationTime);
  m_stateA |= A1_CreationTimeKnown;
}

void CFileInfo::SetCreationTimeFromSystemTime(const SYSTEMTIME& localTime) {
  FILETIME local = {};
  SystemTimeToFileTime(&localTime, &local);
  SetCreationTimeLocal(local);
}

void CFileInfo::GetCreationFileTimeLocal(FILETIME& out) const { FileTimeToLocalFileTime(&m_creationTime, &out); }

void CFileInfo::GetCreationTimeLocal(SYSTEMTIME& out) const {
  FILETIME local = {};
  GetCreationFileTimeLocal(local);
  FileTimeToSystemTime(&local, &out);
}

void CFileInfo::SetLastWriteTimeLocal(const FILETIME& localTime) {
  LocalFileTimeToFileTime(&localTime, &m_lastWriteTime);
}

void CFileInfo::SetFileSize(ULONGLONG size) {
  m_size = size;
  m_stateA |= A0_SizeKnown;
}

void CFileInfo::SetManualSortIndex(LONG index, BOOL changed) {
  m_manualSortIndex = index;
  // Only the lowest bit of the argument counts. The destructor asks for this same state bit, so
  // clearing it also keeps pending uses from being written at the end.
  if (changed & 1) m_stateB |= B3_SortIndexChanged;
  else m_stateB &= static_cast<WORD>(~B3_SortIndexChanged);
}

void CFileInfo::SetPrivate(BOOL flag) {
  if (flag) m_stateA |= A3_Private;
  else m_stateA &= static_cast<WORD>(~A3_Private);
  // Set for either value, since taking the flag away is a change as well.
  m_stateB |= B4_PrivateChanged;
}

void CFileInfo::SetFolderFlag20(BOOL flag) {
  if (flag) m_stateB |= B7_FolderFlag20;
  else m_stateB &= static_cast<WORD>(~B7_FolderFlag20);
  // For a folder this bit is the whole answer of IsUpToDate, so setting either folder flag marks
  // the folder as read.
  m_stateB |= B9_FolderUpToDate;
}

void CFileInfo::SetFolderFlag10000(BOOL flag) {
  if (flag) m_stateB |= B8_FolderFlag10000;
  else m_stateB &= static_cast<WORD>(~B8_FolderFlag10000);
  m_stateB |= B9_FolderUpToDate;
}

void CFileInfo::SetDatabaseFileId(LONG id) {
  m_databaseFileId = id;
  m_stateB |= B11_DatabaseIdKnown;
}

void CFileInfo::SetExtensionAndType(DWORD type, const char* extension) {
  std::string path = m_path.str();
  const size_t nameStart = NameStart(path);
  const size_t dot = path.rfind('.');
  // A dot counts only inside the file name: "C:\v1.0\song" with "mp3" becomes "C:\v1.0\song.mp3"
  // and the folder keeps its dot. Of several dots the last one counts, so "a.b.wav" becomes
  // "a.b.mp3".
  if (dot != std::string::npos && dot >= nameStart) path.resize(dot);
  std::string ext = extension ? extension : "";
  if (!ext.empty() && ext[0] != '.') ext.insert(ext.begin(), '.');
  path += ext;
  // Assigned directly, because SetPath would still go by the old type and could close the path
  // with a separator.
  m_path = path;
  m_displayName = path.substr(nameStart);
  SetType(type);
}

void CFileInfo::MarkUpToDate(BOOL flag) {
  if (flag & 1) {
    m_stateA |= A9_UpToDate;
    m_stateB |= B9_FolderUpToDate;
  } else {
    m_stateA &= static_cast<WORD>(~A9_UpToDate);
    m_stateB &= static_cast<WORD>(~B9_FolderUpToDate);
  }
  // Records that everything the current type can offer has been gathered, so the type must be set
  // first. If the type later gains a capability, IsUpToDate finds it missing from the mask.
  m_gatheredMask = flag ? GetCapabilities() : 0;
}

BOOL CFileInfo::IsVisualMedia() const {
  const UINT mediaClass = GetMediaClass();
  return mediaClass == MediaClassVideo || mediaClass == MediaClassPicture;
}

BOOL CFileInfo::IsDrmProtected() {
  // The stored bit is used only while the record is up to date. Otherwise a WMA file is opened for
  // the answer, which is not stored, so each such call opens it again.
  if (IsUpToDate()) return (m_stateA & A12_DrmProtected) ? TRUE : FALSE;
  if (m_type != FileTypeWma) return FALSE;
  CTessoDrmLicenceReader reader;
  if (!reader.Open(m_path)) return FALSE;
  const BOOL isProtected = reader.IsProtected() ? TRUE : FALSE;
  reader.EndFile();
  return isProtected;
}

BOOL CFileInfo::IsRealPath() const {
  if (IBrowserPathTests* browser = GetBrowserPathTests()) return browser->IsOrdinaryPath(GetPathObject());
  return IsBrowserPseudoRoot(m_path.GetString()) ? FALSE : TRUE;
}

BOOL CFileInfo::IsSpecialPath() const {
  // An empty path is answered here, before the browser's tests are asked.
  if (m_path.IsEmpty()) return FALSE;
  if (IBrowserPathTests* browser = GetBrowserPathTests()) return browser->IsSpecialPathObject(GetPathObject());
  return IsBrowserPseudoRoot(m_path.GetString()) ? TRUE : FALSE;
}

BOOL CFileInfo::HasEditSideFile() const {
  // For a folder the question is whether it contains side files; for a picture, whether its own
  // exists. Other media have none.
  if (IsFolder()) {
    CString folder = m_path.str().c_str();
    return FolderHasMediaOfType(FileTypeEditSideFile, folder, TRUE) ? TRUE : FALSE;
  }
  if (GetMediaClass() != MediaClassPicture) return FALSE;
  return GetFileAttributesA(EditSideFilePath(m_path.str().c_str()).c_str()) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL CFileInfo::IsPlainFile() const { return !IsFolder() && !(m_stateA & A14_InContainer) && !IsVirtual(); }

BOOL CFileInfo::IsRawPicture() const {
  if (GetMediaClass() != MediaClassPicture) return FALSE;
  // Needs a name of its own, because the view below points into it.
  const std::string path = m_path.str();
  return HasRawPictureExtension(std::string_view(path).substr(NameStart(path))) ? TRUE : FALSE;
}

namespace {

bool FindEntry(const char* path, WIN32_FIND_DATA& data) {
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

ULONGLONG Ticks(const FILETIME& time) {
  // Joins the halves into one number so that two times compare directly; comparing them half by
  // half would need the high parts first.
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// Decides whether the stored data still fits the file. The first answer that holds is kept in
// A9_UpToDate, so later calls without find data do not touch the disk. Find data from the caller
// forces a new comparison for files; folders go by their own bit alone.
BOOL CFileInfo::IsUpToDate(const WIN32_FIND_DATA* findData) {
  if ((m_stateA & A9_UpToDate) && !findData) return TRUE;
  if (IsFolder()) return (m_stateB & B9_FolderUpToDate) ? TRUE : FALSE;
  WIN32_FIND_DATA found;
  if (!findData && m_type != FileTypeCdTrack) {
    CString physical;
    GetPhysicalPath(physical);
    // A file that cannot be found counts as up to date, so its stored data is not given up. The
    // bit stays clear, and the next call looks again.
    if (!FindEntry(physical, found)) return TRUE;
    findData = &found;
  }
  // A CD track is not compared by file time, and findData may still be null in this branch.
  if (m_type == FileTypeCdTrack) {
    m_stateA |= A9_UpToDate;
  } else {
    // Equal times count as up to date; only a later write on disk makes the record stale.
    bool upToDate = Ticks(m_lastWriteTime) >= Ticks(findData->ftLastWriteTime);
    if (upToDate && GetMediaClass() == MediaClassPicture) {
      const std::string sidePath = EditSideFilePath(m_path.str().c_str());
      WIN32_FIND_DATA side;
      if (FindEntry(sidePath.c_str(), side)) {
        // A picture also depends on its side file: one whose time was never noted, or that was
        // written later, makes the record stale although the picture itself is unchanged.
        if (!(m_visualFlags & SideFileTimeValid) || Ticks(m_sideFileTime) < Ticks(side.ftLastWriteTime))
          upToDate = false;
      }
    }
    if (upToDate) m_stateA |= A9_UpToDate;
    else m_stateA &= static_cast<WORD>(~A9_UpToDate);
  }
  // Fresh times are not enough if part of the data was never gathered: capabilities 0x7 with a
  // gathered mask of 0x3 leave 0x4, and the bit is cleared. This holds for CD tracks too.
  if ((m_stateA & A9_UpToDate) && (GetCapabilities() & ~m_gatheredMask) != 0)
    m_stateA &= static_cast<WORD>(~A9_UpToDate);
  return (m_stateA & A9_UpToDate) ? TRUE : FALSE;
}

BOOL RefreshFileType(CFileInfo& record) {
  const DWORD old = record.GetType();
  // A stream has no file to look at.
  if (old == FileTypeRadioStream || old == FileTypeMediaServer) return TRUE;
  return RefreshFileType(record, GetFileTypeOfPath(record.GetPath()));
}

BOOL RefreshFileType(CFileInfo& record, DWORD typeOfPath) {
  const DWORD old = record.GetType();
  if (old == FileTypeRadioStream || old == FileTypeMediaServer) return TRUE;
  record.SetType(typeOfPath);
  const DWORD now = record.GetType();
  // The path cannot tell these types apart, so a finer type known earlier is put back: old 19 with
  // 18 from the path stays 19, but with 5 from the path it becomes 5. Type 32 is kept whatever the
  // path says.
  if ((now == 18 && (old == 19 || old == 20 || old == 21)) || (now == 5 && (old == 29 || old == 30 || old == 31)) ||
      (now == 6 && old == 23))
    record.SetType(old);
  else if (old == 32)
    record.SetType(32);
  return (record.GetType() != FileTypeNone && record.GetType() != FileTypeUnknown) ? TRUE : FALSE;
}

bool IsMediaFilePath(const char* path) {
  // A temporary record that only carries the path to the type check; it has no pending uses, so
  // its destructor writes nothing.
  CFileInfo record;
  record.SetPath(path);
  if (!RefreshFileType(record)) return false;
  const UINT kind = record.GetMediaClass();
  return kind == MediaClassAudio || kind == MediaClassVideo || kind == MediaClassPicture || kind == MediaClassPlaylist;
}

// Works by exclusion: a type that is not listed gives 1, so a new type is accepted until it is
// added to the list.
int IsAudioPlayListType(const CFileInfo& record) {
  switch (record.GetType()) {
    case 6: case 11: case 12: case 13: case 15: case 16: case 17: case 18:
    case 20: case 21: case 22: case 23: case 27: case 35: case 36: case 37:
      return 0;
    default:
      return 1;
  }
}
