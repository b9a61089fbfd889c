/*
 * Collects media records from folders, play lists and other arrays, then expands, extends or thins
 * out the collection in place. Every way in goes through Add, which takes one reference, and
 * RemoveAt and RemoveAll give it back. Most operations append while they walk, so they either fix
 * their end beforehand or step the index back after a removal. The long operations return 0 when
 * the progress callback asks to stop, and what was added or removed until then stays so.
 */
#include "files/arrays/CFileInfoArray.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>

#include "files/arrays/CHashFileInfo.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"

namespace {

// kPlaylistType is compared with GetType(), the kClass values with GetMediaClass(); the two
// numberings are separate and must not be mixed.
constexpr DWORD kPlaylistType = 8;
constexpr UINT kClassAudio = 1, kClassVideo = 2, kClassPicture = 3, kClassPlaylist = 4;

// A new record filled through the manager, or null.
CFileInfo* ReadRecord(const char* path, BOOL diskOnly, BOOL allowWrite = TRUE) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return nullptr;
  CFileInfo* record = new CFileInfo;
  // The caller receives this reference and must release it. After Add the array holds a second
  // one, so the caller's Release leaves the record alive.
  record->AddRef();
  if (!manager->GetFileInfo(path, record, diskOnly, nullptr, 0, allowWrite)) {
    record->Release();
    return nullptr;
  }
  return record;
}

bool IsExistingFile(const char* path) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The set in RemoveDuplicates relies on both functors agreeing: keys that IsEqual accepts must
// return the same GetHash, or duplicates land in different buckets and stay.
struct KeyHash {
  size_t operator()(const CHashFileInfo& key) const { return key.GetHash(); }
};
struct KeyEqual {
  bool operator()(const CHashFileInfo& a, const CHashFileInfo& b) const { return a.IsEqual(b) != 0; }
};

}  // namespace

UINT NextPrime(UINT n) {
  if (n < 1) n = 1;
  for (;; ++n) {
    bool prime = true;
    // The product is widened to 64 bits because d * d would wrap around for n near the top of the
    // UINT range.
    for (UINT d = 2; static_cast<unsigned long long>(d) * d <= n; ++d)
      if (n % d == 0) {
        prime = false;
        break;
      }
    if (prime) return n;
  }
}

CFileInfoArray::CFileInfoArray() = default;

CFileInfoArray::CFileInfoArray(const CFileInfoArray& other) { AppendCopies(other); }

CFileInfoArray::~CFileInfoArray() { RemoveAll(); }

void CFileInfoArray::Add(CFileInfo* record) {
  if (!record) return;
  record->AddRef();
  m_records.push_back(record);
}

void CFileInfoArray::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  CFileInfo* record = m_records[static_cast<size_t>(index)];
  // The entry leaves the vector before the release, which may destroy the record, so the array
  // never holds a dead pointer. Unlike GetAt, an index out of range is ignored.
  m_records.erase(m_records.begin() + index);
  if (record) record->Release();
}

void CFileInfoArray::RemoveAll() {
  for (CFileInfo* record : m_records)
    if (record) record->Release();
  m_records.clear();
}

const char* CFileInfoArray::GetPathAt(int index) const {
  // GetAt throws for an index out of range; only a null entry gives a null path.
  CFileInfo* record = GetAt(index);
  return record ? record->GetPath() : nullptr;
}

void CFileInfoArray::SetFolderText(const char* text) {
  std::strncpy(m_folderText, text ? text : "", sizeof m_folderText - 1);
  // strncpy writes no terminator when the text fills the space, so the last byte is set here. Text
  // beyond 259 characters is cut off.
  m_folderText[sizeof m_folderText - 1] = 0;
}

// `other` must be a different array, since Add grows the vector that this loop would be walking.
int CFileInfoArray::AddPicturesOf(const CFileInfoArray& other) {
  int added = 0;
  for (CFileInfo* record : other.m_records)
    if (record && record->GetType() == FileTypePicture) {
      Add(record);
      ++added;
    }
  return added;
}

void CFileInfoArray::AppendCopies(const CFileInfoArray& other) {
  m_records.reserve(m_records.size() + other.m_records.size());
  for (CFileInfo* record : other.m_records) {
    if (!record) continue;
    // The copies are independent records, so changing one does not touch the original. Null
    // entries are dropped, and the result can be shorter than the source.
    CFileInfo* copy = new CFileInfo(*record);
    Add(copy);
  }
  // Folder text and source name are replaced only when the other array has them; an empty one
  // leaves the present value alone.
  if (other.m_folderText[0]) SetFolderText(other.m_folderText);
  if (!other.m_sourceName.IsEmpty()) m_sourceName = other.m_sourceName;
}

BOOL CFileInfoArray::ContainsClass(UINT mediaClass) const {
  for (CFileInfo* record : m_records)
    if (record && record->GetMediaClass() == mediaClass) return TRUE;
  return FALSE;
}

BOOL CFileInfoArray::ContainsPictures() const { return ContainsClass(kClassPicture); }
BOOL CFileInfoArray::ContainsAudio() const { return ContainsClass(kClassAudio); }
BOOL CFileInfoArray::ContainsVideo() const { return ContainsClass(kClassVideo); }

void CFileInfoArray::GetClassesPresent(BOOL& audio, BOOL& video, BOOL& picture, BOOL& playlist) const {
  audio = ContainsClass(kClassAudio);
  video = ContainsClass(kClassVideo);
  picture = ContainsClass(kClassPicture);
  playlist = ContainsClass(kClassPlaylist);
}

BOOL CFileInfoArray::ContainsType(DWORD type) const {
  for (CFileInfo* record : m_records)
    if (record && record->GetType() == type) return TRUE;
  return FALSE;
}

BOOL CFileInfoArray::ContainsEditSideFiles() const {
  for (CFileInfo* record : m_records)
    if (record && record->HasEditSideFile()) return TRUE;
  return FALSE;
}

BOOL CFileInfoArray::HasPictureComments() const {
  // Without a picture the answer is known before any file is looked up on disk.
  if (!ContainsPictures()) return FALSE;
  for (CFileInfo* record : m_records) {
    if (!record || record->GetType() != FileTypePicture) continue;
    // The picture's edit-parameter file, read through the ini layer.
    const CString side = EditSideFilePath(record->GetPath()).c_str();
    if (!IsExistingFile(side)) continue;
    CRVIniFile ini;
    if (!ini.CRVIniFileOpen(side)) continue;
    char comment[256] = {};
    if (ini.GetStringToBuffer("Description", "Comment", "", comment, sizeof comment) > 0) return TRUE;
  }
  return FALSE;
}

// Returns 0 for a null folder or a stopped fill, but 1 for a folder that cannot be listed or holds
// nothing. Without `recursive`, subfolders are added as records of their own; with it, their files
// are added instead.
int CFileInfoArray::FillFromFolder(const char* folder, BOOL recursive, CUserInterfaceCallback* progress) {
  if (!folder) return 0;
  SetFolderText(folder);
  // The base is a local copy because each recursive call overwrites m_folderText with its
  // subfolder.
  CString base = m_folderText;
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += '\\';
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(base + "*.*", &data);
  if (find == INVALID_HANDLE_VALUE) return 1;
  int result = 1;
  do {
    const CString path = base + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // In this do-while, continue goes on to FindNextFileA, so a skipped entry still moves the
      // walk forward.
      if (IsDotsEntry(data)) continue;
      // A recursive fill takes no folders, and enters none through a link.
      if (recursive && IsLinkEntry(data)) continue;
      if (!recursive) {
        if (CFileInfo* record = ReadRecord(path, 0)) {
          Add(record);
          record->Release();
        }
      } else if (!FillFromFolder(path, recursive, nullptr)) {
        // Leaving by break rather than return lets FindClose run on the search handle.
        result = 0;
        break;
      }
      // Subfolders are filled without the callback, so a stop is noticed only here, after a whole
      // direct subfolder has been handled.
      if (progress && !progress->Continue()) {
        result = 0;
        break;
      }
    } else if (BrowserIsMediaFileName(path)) {
      if (CFileInfo* record = ReadRecord(path, 0)) {
        if (RefreshFileType(*record)) Add(record);
        record->Release();
      }
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return result;
}

namespace {

std::mutex g_playlistReaderLock;
CFileInfoArray::PlaylistFileReader g_playlistReader;

}  // namespace

void CFileInfoArray::SetPlaylistFileReader(PlaylistFileReader reader) {
  std::lock_guard hold(g_playlistReaderLock);
  g_playlistReader = std::move(reader);
}

// The result tells whether the list counts any entries: 1 is returned even if some of them were
// null and skipped.
int CFileInfoArray::FillFromPlaylist(IBurnFilesIface* playlist) {
  const int count = playlist ? playlist->GetCount() : 0;
  if (count <= 0) return 0;
  for (int i = 0; i < count; ++i) {
    CFileInfo* entry = playlist->GetFileInfo(i);
    if (!entry) continue;
    // A new record holds no reference: the array's is its first.
    Add(new CFileInfo(*entry));
  }
  return 1;
}

std::unique_ptr<IBurnFilesIface> CFileInfoArray::ReadPlaylistFile(CFileInfo* record) {
  // Reading a list's entries measures each entry, and an entry that is a
  // list reads that list in turn.
  constexpr int kMaxNesting = 3;
  thread_local int nesting = 0;
  // The count is per thread: calls at depth 0, 1 and 2 go through, and a fourth one nested inside
  // them gets null.
  if (!record || nesting >= kMaxNesting) return nullptr;
  PlaylistFileReader reader;
  {
    std::lock_guard hold(g_playlistReaderLock);
    // The reader is copied so that it runs after the lock is released. A nested list comes back
    // into this method on the same thread and would otherwise block on the mutex.
    reader = g_playlistReader;
  }
  if (!reader) return nullptr;
  ++nesting;
  struct Leave {
    // The destructor lowers the count on every way out, including an exception thrown by the
    // reader.
    ~Leave() { --nesting; }
  } leave;
  return reader(record);
}

int CFileInfoArray::FillFromPlaylistFile(CFileInfo* record) {
  if (!record) return 0;
  std::unique_ptr<IBurnFilesIface> playlist = ReadPlaylistFile(record);
  if (!playlist) return 0;
  // The list's own place names the collection when nothing else did.
  CString path;
  record->GetPhysicalPath(path);
  const int slash = path.ReverseFind('\\');
  // The backslash is kept: C:\Music\a.lst gives C:\Music\. A path without a backslash gives an
  // empty folder.
  const CString folder = slash >= 0 ? path.Left(slash + 1) : CString();
  if (!m_folderText[0]) SetFolderText(folder);
  if (m_sourceName.IsEmpty()) SetSourceName(folder);
  return FillFromPlaylist(playlist.get());
}

int CFileInfoArray::ExpandPlaylists() {
  const int start = GetCount();
  // The lists are gathered first because filling appends to m_records and may move its storage.
  // Lists that arrive as entries of another list are not expanded by this call.
  std::vector<CFileInfo*> lists;
  for (int i = 0; i < start; ++i)
    if (m_records[static_cast<size_t>(i)] && m_records[static_cast<size_t>(i)]->GetType() == kPlaylistType)
      lists.push_back(m_records[static_cast<size_t>(i)]);
  for (CFileInfo* list : lists) {
    // A play list whose entries cannot be read stays in the array.
    if (!FillFromPlaylistFile(list)) continue;
    // The list is searched for by pointer, since earlier removals have shifted the indexes.
    for (int i = 0; i < GetCount(); ++i)
      if (m_records[static_cast<size_t>(i)] == list) {
        RemoveAt(i);
        break;
      }
  }
  return GetCount();
}

int CFileInfoArray::ExpandFolders(CUserInterfaceCallback* progress) {
  int step = 0;
  while (ContainsFolders()) {
    for (int i = 0; i < GetCount(); ++i) {
      CFileInfo* record = m_records[static_cast<size_t>(i)];
      if (!record || record->GetType() != FileTypeFolder) continue;
      // The path is copied before RemoveAt, whose release may destroy the record that owns the
      // text.
      const CString path = record->GetPath();
      RemoveAt(i);
      // The next record has moved into this place; the loop's increment brings the index back to
      // it.
      --i;
      // A linked folder may lead back above the selection: it goes unexpanded.
      const DWORD attributes = GetFileAttributesA(path);
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
      if (!FillFromFolder(path, TRUE, progress)) return 0;
      ++step;
      if (progress && GetCount() > 0) {
        // The position falls as folders are done: after the first folder, with 4 records in the
        // array, it is 100 - 100 / 4 = 75.
        progress->SetPosition(100 - 100 * step / GetCount());
        if (!progress->Continue()) return 0;
      }
    }
  }
  return GetCount();
}

int CFileInfoArray::AddSideRecords(BOOL companions, BOOL removeDuplicates, CUserInterfaceCallback* progress) {
  // The end is fixed at the start, so side records appended below are not searched for side files
  // themselves.
  const int start = GetCount();
  for (int i = 0; i < start; ++i) {
    CFileInfo* record = m_records[static_cast<size_t>(i)];
    if (record && record->GetMediaClass() == kClassPicture) {
      CString side;
      bool found = false;
      if (companions) {
        found = BrowserFindCompanionFile(record->GetPath(), &side) != 0;
      } else {
        side = EditSideFilePath(record->GetPath()).c_str();
        found = IsExistingFile(side);
      }
      // Edit files are not media the catalogue holds: reading them writes
      // no row.
      if (found) {
        if (CFileInfo* added = ReadRecord(side, 0, companions)) {
          Add(added);
          added->Release();
        }
      }
    }
    if (progress && (i + 1) % 10 == 0) {
      // Reported after every tenth record: with 40 records at the start, the first report is 10 *
      // 100 / 40 = 25.
      progress->SetPosition((i + 1) * 100 / start);
      if (!progress->Continue()) return 0;
    }
  }
  return removeDuplicates ? RemoveDuplicates(progress) : 1;
}

int CFileInfoArray::AddEditSideFiles(BOOL removeDuplicates, CUserInterfaceCallback* progress) {
  return AddSideRecords(FALSE, removeDuplicates, progress);
}

int CFileInfoArray::AddCompanionFiles(BOOL removeDuplicates, CUserInterfaceCallback* progress) {
  return AddSideRecords(TRUE, removeDuplicates, progress);
}

int CFileInfoArray::AddFolderCacheFiles(CUserInterfaceCallback* progress) {
  std::set<std::string> handled;
  CTavikQZ* manager = GetTavikQZ();
  // The walk covers the records present at the start: a cache file appended
  // here is not met again as a duplicate of itself.
  int end = GetCount();
  for (int i = 0; i < end; ++i) {
    CFileInfo* record = m_records[static_cast<size_t>(i)];
    if (!record) continue;
    const UINT mediaClass = record->GetMediaClass();
    if ((mediaClass == kClassPicture || mediaClass == kClassVideo) && manager) {
      CString physical;
      record->GetPhysicalPath(physical);
      const CString cache = CTessoPath(physical).GetFolder() + "RVFileRelatedCache.RVC2";
      // One cache file serves its whole folder, so later pictures and videos there add nothing.
      // The path is entered only after a successful read; a failed one is tried again at the next
      // such record.
      if (!handled.count(cache.str())) {
        CFileInfo* added = new CFileInfo;
        added->AddRef();
        if (manager->ReadFileInfoFromDisk(CTessoPath(cache), added, 0, nullptr, nullptr)) {
          Add(added);
          handled.insert(cache.str());
        }
        added->Release();
      }
    } else if (record->GetType() <= 1) {
      const CTessoPath path(record->GetPath());
      if (path.GetFileTitleString().CompareNoCase("RVFileRelatedCache") == 0 &&
          path.GetExtensionString().CompareNoCase(".RVC2") == 0) {
        // A cache file the array already held is dropped if a picture before it brought in the
        // same path. If it comes first, its path is noted instead, and the pictures after it add
        // no second record.
        if (handled.count(record->GetPath())) {
          RemoveAt(i);
          --i;
          // The end shrinks with the removal, or the walk would run into the records appended
          // here.
          --end;
        } else {
          handled.insert(record->GetPath());
        }
      }
    }
    if (progress && end > 0) progress->SetPosition((i + 1) * 100 / end);
  }
  return 1;
}

int CFileInfoArray::RemoveDuplicates(CUserInterfaceCallback* progress) {
  if (m_records.empty()) return 1;
  const int startCount = GetCount();
  // Sizing the buckets for the full count avoids rehashing on the way: 10 records give 12, and the
  // next prime is 13.
  std::unordered_set<CHashFileInfo, KeyHash, KeyEqual> seen(NextPrime(static_cast<UINT>(startCount * 1.2)));
  int steps = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CFileInfo* record = m_records[static_cast<size_t>(i)];
    if (!record) {
      RemoveAt(i--);
    } else if (!seen.emplace(record).second) {
      RemoveAt(i--);
    }
    // Steps count the records examined, not the index, which stands still on a removal. With 100
    // records, step 51 reports 100 - 51 = 49.
    ++steps;
    if (progress && startCount != 0 && steps % 50 == 1) {
      progress->SetPosition(100 - 100 * steps / startCount);
      if (!progress->Continue()) return 0;
    }
  }
  return 1;
}
