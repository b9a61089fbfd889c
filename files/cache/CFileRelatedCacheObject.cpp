// The per-folder cache file: index chain, object chains, growth at the end
// of the file and compaction.

#include "files/cache/CFileRelatedCacheObject.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <set>

#include "files/cache/CFileRelatedCacheFile.h"
#include "files/cache/IFileRelatedCacheObjectFileAccessFactory.h"
#include "platform/base/CException.h"
#include "platform/base/CRT.h"
#include "platform/base/CFileException.h"
#include "platform/files/Files.h"
#include "platform/base/LittleEndian.h"

namespace {

constexpr const char* kCacheTitle = "RVFileRelatedCache";
constexpr const char* kCacheExtension = "RVC2";
constexpr LONG kVersion = 1;
// Links are distances in which 0 means directly behind, so the end of a chain needs a value of its
// own. A distance of -1 would overlap the record holding the link and cannot occur in a sound
// file.
constexpr LONG kNone = -1;
// Offsets in the file are 32-bit signed values; the file never grows past
// what they can address.
constexpr LONGLONG kMaxFileLength = 0x7FFFFFFF;

// A chain that leaves the file, loops or claims more than the file can hold.
struct CacheDamaged {};

LONG GetLong(const BYTE* data, size_t size, size_t offset) {
  LONG value = 0;
  le::Get(data, size, offset, value);
  return value;
}

// Stores the lowest byte first whatever the processor's order: 0x01020304 becomes 04 03 02 01.
void PutLong(BYTE* data, LONG value) {
  const auto v = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) data[i] = static_cast<BYTE>(v >> (8 * i));
}

// Null gives an empty text. Callers append their own ending, so "C:\Pics\" and "C:\Pics" lead to
// the same cache file.
CString WithoutTrailingBackslashes(const char* folder) {
  CString text = folder ? folder : "";
  while (!text.IsEmpty() && text[text.GetLength() - 1] == '\\') text = text.Left(text.GetLength() - 1);
  return text;
}

bool PathExists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CFileRelatedCacheObject::CFileRelatedCacheObject(IFileRelatedCacheObjectFileAccessFactory* factory)
    : m_factory(factory) {}

CFileRelatedCacheObject::~CFileRelatedCacheObject() {
  try {
    CloseCacheFile();
  } catch (...) {
    // A file that cannot even be closed has nothing left to lose.
  }
}

// Runs one operation and returns its result, or 0 after a class library exception, a failed
// allocation or a damaged chain. The last two also empty the cache, while an ordinary file error
// leaves the stored data alone. The lock taken by the body is given back here, which is why the
// bodies lock without unlocking.
DWORD CFileRelatedCacheObject::Guarded(const std::function<DWORD()>& body) {
  DWORD result = 0;
  try {
    result = body();
  } catch (CException* error) {
    // The message is fetched and dropped: the caller only learns that the
    // operation did not succeed.
    char message[1024];
    error->GetErrorMessage(message, sizeof(message));
    error->Delete();
    result = 0;
  } catch (const std::bad_alloc&) {
    // Lengths come from the file: one too large for memory marks it damaged.
    result = 0;
    StartAfresh();
  } catch (const CacheDamaged&) {
    // The next use starts from an empty cache instead of trusting the chain.
    result = 0;
    StartAfresh();
  }
  // The body can end before File() has made the file object, for example when the path yields no
  // cache name.
  if (m_file) {
    try {
      m_factory->Unlock(m_file.get());
    } catch (CException* error) {
      // A failed unlock does not alter the result the body has already produced.
      error->Delete();
    }
  }
  return result;
}

// Empties the file when it is open and writable; otherwise only the index in memory is dropped,
// which makes the next ReadIndex walk the chain again. It runs inside the handlers of Guarded, so
// a file error raised here has to end here.
void CFileRelatedCacheObject::StartAfresh() {
  try {
    if (m_file && m_file->IsOpen() && !m_readOnly) Reset();
    else {
      m_index.clear();
      m_lastEntryName.clear();
      m_cursorActive = false;
    }
  } catch (CException* error) {
    error->Delete();
  }
}

// The file object is made on first use and kept when the cache is closed, so one object serves one
// path after another.
CFileRelatedCacheFile& CFileRelatedCacheObject::File() {
  if (!m_file) m_file.reset(m_factory->CreateFileObject());
  return *m_file;
}

BOOL CFileRelatedCacheObject::IsOpen() { return m_file && m_factory->IsFileOpen(m_file.get()); }

// Splits a path into its folder's cache file and the entry name: "C:\Pics\Sun.JPG" gives
// "C:\Pics\RVFileRelatedCache.RVC2" and "sun.jpg". The lower case lets one file be found under any
// spelling. A null or overlong path leaves cacheFile empty, which callers take as a refusal.
void CFileRelatedCacheObject::GetCacheFileName(const char* path, const DWORD* volumeSerial, CString& cacheFile,
                                               CString& name, CString* folder) {
  cacheFile.Empty();
  name.Empty();
  if (folder) folder->Empty();
  if (!path) return;
  char driveBuffer[_MAX_DRIVE], dirBuffer[_MAX_DIR], titleBuffer[_MAX_FNAME], extBuffer[_MAX_EXT];
  _splitpath(path, driveBuffer, dirBuffer, titleBuffer, extBuffer);
  const std::string drive = driveBuffer, dir = dirBuffer, title = titleBuffer, ext = extBuffer;
  if (drive.empty()) {
    // Media without a drive letter could keep their caches elsewhere; no
    // cache class does, so the ordinary naming below always applies.
    CString medium;
    medium.Format("CD-%u", volumeSerial ? *volumeSerial : 0u);
    CString mediumFile;
    GetMediumCacheFile(mediumFile, medium);
  }
  if (std::strlen(kCacheExtension) + std::strlen(kCacheTitle) + drive.size() + dir.size() >= MAX_PATH) return;
  cacheFile = CString(drive + dir) + kCacheTitle + "." + kCacheExtension;
  name = CString(title + ext);
  name.MakeLower();
  if (folder) {
    *folder = CString(drive + dir);
    // Compact appends bare file names to this folder, so it has to end in a backslash.
    if (folder->IsEmpty() || (*folder)[folder->GetLength() - 1] != '\\') *folder += '\\';
  }
}

BOOL CFileRelatedCacheObject::GetMediumCacheFile(CString& /*path*/, const char* /*mediumName*/) { return FALSE; }

// Opens the cache of the file's folder, creating it if need be, and makes the file the target of
// the object calls that follow. A file without an entry is selected all the same: m_entryMissing
// notes it, and the first WriteObject adds the entry.
BOOL CFileRelatedCacheObject::SelectFile(const char* path, const DWORD* volumeSerial) {
  return Guarded([&]() -> DWORD {
    CString cacheFile, name;
    GetCacheFileName(path, volumeSerial, cacheFile, name, nullptr);
    if (cacheFile.IsEmpty() || name.IsEmpty()) return 0;
    OpenCacheFile(cacheFile);
    // Set after opening, because switching to another cache file clears the selection. The name is
    // cut to what an entry can store, or a long name would not match its own entry again.
    m_selectedName = name.str().substr(0, NameSize - 1);
    ReadIndex();
    m_entryMissing = m_index.count(m_selectedName) == 0;
    return 1;
  });
}

BOOL CFileRelatedCacheObject::RemoveFile(const char* path, const DWORD* volumeSerial) {
  if (!SelectFile(path, volumeSerial)) return FALSE;
  return Guarded([&]() -> DWORD {
    if (!IsOpen() || m_readOnly) return 1;
    // SelectFile gave its lock back on returning, so another process may have changed the file
    // since. Lock for writing and bring the index up to date before looking for the entry.
    m_factory->Lock(m_file.get(), TRUE);
    ReadIndex();
    if (m_index.count(m_selectedName)) RemoveEntry(m_selectedName);
    CompactIfWasteful();
    return 1;
  });
}

// Drops the entries whose files are gone from the folder. The added "\." makes the splitter take
// the whole text as a folder; from plain "C:\Pics" it would take "Pics" as the file name.
void CFileRelatedCacheObject::CleanFolder(const char* folder) {
  const CString text = WithoutTrailingBackslashes(folder) + "\\.";
  CString cacheFile, name, folderOut;
  GetCacheFileName(text, nullptr, cacheFile, name, &folderOut);
  if (cacheFile.IsEmpty()) return;
  Guarded([&]() -> DWORD {
    OpenCacheFile(cacheFile);
    Compact(true, folderOut);
    return 1;
  });
}

// Starts a walk over the entries and selects the first; FALSE when there is none. SelectNextFile
// continues over the index in memory without reading the file.
BOOL CFileRelatedCacheObject::SelectFirstFile(const char* folder, const DWORD* volumeSerial, CString& name) {
  const CString text = WithoutTrailingBackslashes(folder) + "\\";
  CString cacheFile, ignored;
  GetCacheFileName(text, volumeSerial, cacheFile, ignored, nullptr);
  if (cacheFile.IsEmpty()) return FALSE;
  return Guarded([&]() -> DWORD {
    OpenCacheFile(cacheFile);
    ReadIndex();
    // This has to follow ReadIndex, which may rebuild the index and end any walk.
    m_cursorActive = !m_index.empty();
    m_cursor = m_index.begin();
    const bool selected = NextFile(&name);
    m_entryMissing = FALSE;
    return selected ? 1 : 0;
  });
}

BOOL CFileRelatedCacheObject::SelectNextFile(CString* name) { return NextFile(name) ? TRUE : FALSE; }

// Selects the entry under the cursor and moves on; with two entries the calls give true, true,
// false. The cursor is an iterator into m_index, so code that rebuilds the index or removes from
// it must clear m_cursorActive. A walk interrupted that way looks to the caller like one that
// reached its end.
bool CFileRelatedCacheObject::NextFile(CString* name) {
  if (!m_cursorActive) return false;
  if (m_cursor == m_index.end()) {
    m_cursorActive = false;
    return false;
  }
  m_selectedName = m_cursor->first;
  if (name) *name = CString(m_cursor->first);
  ++m_cursor;
  if (m_cursor == m_index.end()) m_cursorActive = false;
  return true;
}

// Writes a piece of an object of totalSize bytes, making the entry and the object when they are
// missing. Pieces may come in several calls with the same totalSize, as the object then stays in
// place. Data beyond totalSize is cut: 200 bytes at offset 900 of 1000 store 100. Null data or a
// zero length only reserves the room.
BOOL CFileRelatedCacheObject::WriteObject(LONG key, const void* data, DWORD length, DWORD offset, DWORD totalSize) {
  return Guarded([&]() -> DWORD {
    if (!IsOpen() || m_readOnly || m_selectedName.empty()) return 0;
    m_factory->Lock(m_file.get(), TRUE);
    ReadIndex();
    // The whole file must stay addressable by 32-bit offsets.
    if (static_cast<LONGLONG>(totalSize) + ObjectHeaderSize + EntrySize + FileLength() > kMaxFileLength) return 0;
    if (!m_index.count(m_selectedName)) AppendEntry(m_selectedName);
    // A reference, not a copy: PlaceObject may change firstObject, and the index has to follow the
    // file.
    _TChainInfo& entry = m_index[m_selectedName];
    _TObjInfo object;
    std::vector<_TObjInfo> all;
    const LONG size = static_cast<LONG>(totalSize);
    if (!FindObject(entry, &key, object, &all)) {
      object = _TObjInfo();
      object.key = key;
      object.length = 0;
      // After a failed search the list holds the whole chain, so its last object is the one the
      // new object is linked behind.
      object.prevOffset = all.empty() ? kNone : all.back().offset;
      PlaceObject(entry, size, object);
    } else if (object.length != size) {
      // A new total size keeps the object's key and its place in the chain; only a larger one
      // moves its bytes.
      PlaceObject(entry, size, object);
    }
    if (data && length && offset < totalSize) {
      const DWORD count = std::min<DWORD>(length, totalSize - offset);
      m_file->WriteAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize + offset, data, count);
    }
    // Compacting comes last because it rebuilds the index and moves the objects; entry and object
    // are stale afterwards.
    CompactIfWasteful();
    return 1;
  });
}

// Call this only within Guarded: ReadIndex takes a lock that is released there, and a damaged
// chain is reported by an exception caught there.
bool CFileRelatedCacheObject::FindSelectedObject(LONG key, _TObjInfo& object) {
  if (!IsOpen()) return false;
  ReadIndex();
  auto it = m_index.find(m_selectedName);
  return it != m_index.end() && FindObject(it->second, &key, object, nullptr);
}

// Copies what lies within the object and succeeds even when that is less than asked for: 50 bytes
// from offset 80 of a 100-byte object fill 20. The rest of the buffer is left untouched, so
// callers that need the exact amount ask GetObjectSize first.
BOOL CFileRelatedCacheObject::ReadObject(LONG key, void* buffer, DWORD length, DWORD offset) {
  return Guarded([&]() -> DWORD {
    _TObjInfo object;
    if (!FindSelectedObject(key, object)) return 0;
    const DWORD objectLength = static_cast<DWORD>(object.length);
    if (buffer && length && offset < objectLength) {
      const DWORD count = std::min<DWORD>(length, objectLength - offset);
      m_file->ReadAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize + offset, buffer, count);
    }
    return 1;
  });
}

// Returns 0 for a missing object as well as for an empty one.
DWORD CFileRelatedCacheObject::GetObjectSize(LONG key) {
  return Guarded([&]() -> DWORD {
    _TObjInfo object;
    return FindSelectedObject(key, object) ? static_cast<DWORD>(object.length) : 0;
  });
}

// Makes path the open cache file with its index loaded, or throws. A file already open under the
// same text is kept together with its selection; any other is closed first, which clears the
// selection.
void CFileRelatedCacheObject::OpenCacheFile(const CString& path) {
  if (m_file && m_file->IsOpen()) {
    if (m_cachePath.Compare(path) == 0) return;
    CloseCacheFile();
  }
  CFileRelatedCacheFile& file = File();
  m_readOnly = FALSE;
  bool created = false;
  switch (file.OpenExclusive(path)) {
    case CFileRelatedCacheFile::OpenResult::Opened:
      break;
    case CFileRelatedCacheFile::OpenResult::NotFound:
      // Made with the user's own permissions: a cache that everyone may
      // write lets any local user plant data for the program to read.
      try {
        file.CreateExclusive(path);
        created = true;
      } catch (CFileException* error) {
        // Another process made it first: use that one.
        if (error->m_lOsError != static_cast<LONG>(ERROR_FILE_EXISTS)) throw;
        error->Delete();
        if (file.OpenExclusive(path) != CFileRelatedCacheFile::OpenResult::Opened)
          AfxThrowFileException(CFileException::genericException, static_cast<LONG>(GetLastError()), path);
      }
      break;
    case CFileRelatedCacheFile::OpenResult::AccessDenied:
      // Without write access the cache still serves reads; WriteObject then returns FALSE and
      // Reset and Compact do nothing.
      if (file.OpenReadOnly(path) != CFileRelatedCacheFile::OpenResult::Opened)
        AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED), path);
      m_readOnly = TRUE;
      break;
    case CFileRelatedCacheFile::OpenResult::Failed:
      AfxThrowFileException(CFileException::genericException, static_cast<LONG>(GetLastError()), path);
  }
  m_cachePath = path;
  if (created) SetFileAttributesA(path, FILE_ATTRIBUTE_HIDDEN);
  // A file just made, here or by another process that shares it, is empty
  // until its maker writes the header; the length is judged under the lock,
  // so that nobody's header overwrites entries written meanwhile.
  if (FileLength() >= HeaderSize) {
    ReadIndex();
  } else {
    Reset();
  }
}

void CFileRelatedCacheObject::Close() {
  try {
    CloseCacheFile();
  } catch (CException* error) {
    // Closing is all that is left to do; a file that resists has nothing
    // more to lose.
    error->Delete();
  }
}

// The state tied to the file is cleared before anything that can throw, so a failed close leaves
// no index or selection that could be applied to the next file.
void CFileRelatedCacheObject::CloseCacheFile() {
  m_cursorActive = false;
  m_index.clear();
  m_lastEntryName.clear();
  m_selectedName.clear();
  m_cachePath.Empty();
  m_entryMissing = FALSE;
  if (!m_file) return;
  m_factory->Unlock(m_file.get());
  m_factory->Unlock(m_file.get());
  m_file->Close();
}

// An overlong file is reported as 0x7FFFFFFF bytes, so the result fits the 32-bit offsets.
// ReadChain asks for the real length instead, in order to reject such a file.
LONG CFileRelatedCacheObject::FileLength() {
  const ULONGLONG length = m_file->GetLength();
  return length > static_cast<ULONGLONG>(kMaxFileLength) ? static_cast<LONG>(kMaxFileLength)
                                                         : static_cast<LONG>(length);
}

LONG CFileRelatedCacheObject::ReadLong(LONG offset) {
  BYTE bytes[4];
  m_file->ReadAt(static_cast<ULONGLONG>(offset), bytes, 4);
  return GetLong(bytes, 4, 0);
}

void CFileRelatedCacheObject::WriteLong(LONG offset, LONG value) {
  BYTE bytes[4];
  PutLong(bytes, value);
  m_file->WriteAt(static_cast<ULONGLONG>(offset), bytes, 4);
}

// The word at offset 8 counts the bytes given up by moved objects and removed entries. It comes
// from the file and may hold anything, hence the 64-bit sum and the clamp: a stored -50 plus 30
// becomes 0.
void CFileRelatedCacheObject::AddWaste(LONG amount) {
  const LONGLONG waste = static_cast<LONGLONG>(ReadLong(8)) + amount;
  WriteLong(8, static_cast<LONG>(std::clamp<LONGLONG>(waste, 0, kMaxFileLength)));
}

// Brings m_index in line with the file under a read lock. The walk is skipped while the index has
// entries and the factory sees no change; an empty index is read again on each call. A new walk
// replaces the entries, so references into m_index must not be held across this call.
void CFileRelatedCacheObject::ReadIndex() {
  m_factory->Lock(m_file.get(), FALSE);
  if (!m_index.empty() && !m_factory->HasChanged(m_file.get())) return;
  m_factory->MarkRead(m_file.get());
  if (ReadChain()) return;
  // A damaged or hostile chain counts as an empty cache, rebuilt from
  // scratch when the file may be written.
  if (!m_readOnly) {
    Reset();
  } else {
    m_index.clear();
    m_lastEntryName.clear();
    m_cursorActive = false;
  }
}

// Walks the entry chain and checks each object chain on the way, but keeps only the entries. On
// false the index may be half filled, and ReadIndex then empties it. File errors are thrown, not
// returned, so a read failure does not get the cache erased as damaged.
bool CFileRelatedCacheObject::ReadChain() {
  m_index.clear();
  m_cursorActive = false;
  m_lastEntryName.clear();
  const LONGLONG length = static_cast<LONGLONG>(m_file->GetLength());
  if (length < HeaderSize || length > kMaxFileLength) return false;
  // No chain in a sound file has more entries or objects than fit into it,
  // so these budgets end every cycle.
  LONGLONG entriesLeft = (length - HeaderSize) / EntrySize;
  // This budget is shared by all entries, so many entries leading into one long object chain
  // cannot multiply the work.
  LONGLONG objectsLeft = (length - HeaderSize) / ObjectHeaderSize;
  // The header holds an absolute offset, or -1 for an empty cache; the links in entries and
  // objects are relative.
  LONGLONG offset = ReadLong(12);
  LONG previous = kNone;
  while (offset != kNone) {
    if (offset < HeaderSize || offset + EntrySize > length || entriesLeft-- <= 0) return false;
    _TChainInfo entry = ReadEntry(static_cast<LONG>(offset));
    // The file has no backward links. The predecessor is noted here because RemoveEntry has to
    // patch its link.
    entry.prevOffset = previous;
    if (entry.firstObject != kNone) {
      LONGLONG object = offset + EntrySize + entry.firstObject;
      for (;;) {
        if (object < HeaderSize || object + ObjectHeaderSize > length || objectsLeft-- <= 0) return false;
        BYTE header[ObjectHeaderSize];
        m_file->ReadAt(static_cast<ULONGLONG>(object), header, sizeof(header));
        const LONG next = GetLong(header, sizeof(header), 0);
        const LONG objectLength = GetLong(header, sizeof(header), 8);
        // The sum is formed in 64 bits, so a huge length from the file cannot wrap around and pass
        // the check.
        if (objectLength < 0 || object + ObjectHeaderSize + objectLength > length) return false;
        if (next == kNone) break;
        // Links count from the end of the object's header, not of its data. They may be negative,
        // since an object that grew now lies behind its successor.
        object += ObjectHeaderSize + static_cast<LONGLONG>(next);
      }
    }
    // Should a name occur twice, the later entry replaces the earlier one in the index.
    m_index[entry.name] = entry;
    m_lastEntryName = entry.name;
    previous = entry.offset;
    if (entry.next == kNone) break;
    offset += EntrySize + static_cast<LONGLONG>(entry.next);
  }
  return true;
}

// Turns the file into an empty cache and takes the write lock for it. The selected name is kept,
// so a WriteObject whose ReadIndex ended here goes on to add a fresh entry.
void CFileRelatedCacheObject::Reset() {
  if (m_readOnly) return;
  m_factory->Lock(m_file.get(), TRUE);
  m_index.clear();
  m_cursorActive = false;
  m_lastEntryName.clear();
  BYTE header[HeaderSize];
  PutLong(header, HeaderSize);
  PutLong(header + 4, kVersion);
  PutLong(header + 8, 0);
  PutLong(header + 12, kNone);
  // The header goes first: if cutting the file then fails, it already reads as an empty cache.
  m_file->WriteAt(0, header, sizeof(header));
  m_file->SetLength(HeaderSize);
}

CFileRelatedCacheObject::_TChainInfo CFileRelatedCacheObject::ReadEntry(LONG offset) {
  BYTE bytes[EntrySize];
  m_file->ReadAt(static_cast<ULONGLONG>(offset), bytes, sizeof(bytes));
  _TChainInfo entry;
  entry.offset = offset;
  entry.next = GetLong(bytes, sizeof(bytes), 0);
  entry.firstObject = GetLong(bytes, sizeof(bytes), 4);
  std::memcpy(entry.name, bytes + 8, NameSize);
  // The name comes from the file and may lack its terminating zero.
  entry.name[NameSize - 1] = '\0';
  return entry;
}

void CFileRelatedCacheObject::WriteEntry(const _TChainInfo& entry) {
  BYTE bytes[EntrySize] = {};
  PutLong(bytes, entry.next);
  PutLong(bytes + 4, entry.firstObject);
  std::memcpy(bytes + 8, entry.name, NameSize);
  m_file->WriteAt(static_cast<ULONGLONG>(entry.offset), bytes, sizeof(bytes));
}

void CFileRelatedCacheObject::WriteObjectHeader(const _TObjInfo& object) {
  BYTE bytes[ObjectHeaderSize];
  PutLong(bytes, object.next);
  PutLong(bytes + 4, object.key);
  PutLong(bytes + 8, object.length);
  m_file->WriteAt(static_cast<ULONGLONG>(object.offset), bytes, sizeof(bytes));
}

// Puts an entry without objects at the end of the file and links it from the last entry, or from
// the header when it is the first. If the last entry ends at 300 and the file at 500, the link is
// 200. The link is written before the entry, so the caller must hold the write lock. The returned
// reference lasts until the index is rebuilt.
CFileRelatedCacheObject::_TChainInfo& CFileRelatedCacheObject::AppendEntry(const std::string& name) {
  _TChainInfo entry;
  const size_t count = std::min<size_t>(name.size(), NameSize - 1);
  std::memcpy(entry.name, name.data(), count);
  entry.offset = FileLength();
  auto last = m_lastEntryName.empty() ? m_index.end() : m_index.find(m_lastEntryName);
  if (last != m_index.end()) {
    last->second.next = entry.offset - (last->second.offset + EntrySize);
    WriteEntry(last->second);
    entry.prevOffset = last->second.offset;
  } else {
    WriteLong(12, entry.offset);
  }
  WriteEntry(entry);
  m_lastEntryName = entry.name;
  m_cursorActive = false;
  return m_index[entry.name] = entry;
}

// Reads an entry's object chain from the file. With a key it stops at the first match and fills
// found; with a null key it runs to the end and returns false. The list receives each object
// visited, with its absolute offset and its predecessor.
bool CFileRelatedCacheObject::FindObject(const _TChainInfo& entry, const LONG* key, _TObjInfo& found,
                                         std::vector<_TObjInfo>* all) {
  if (entry.firstObject == kNone) return false;
  const LONGLONG length = FileLength();
  LONGLONG objectsLeft = (length - HeaderSize) / ObjectHeaderSize;
  LONGLONG offset = static_cast<LONGLONG>(entry.offset) + EntrySize + entry.firstObject;
  LONG previous = kNone;
  for (;;) {
    // Returning false would mean "no such key" and let WriteObject link a new object into a broken
    // chain, so damage is thrown instead.
    if (offset < HeaderSize || offset + ObjectHeaderSize > length || objectsLeft-- <= 0) throw CacheDamaged();
    BYTE header[ObjectHeaderSize];
    m_file->ReadAt(static_cast<ULONGLONG>(offset), header, sizeof(header));
    _TObjInfo object;
    object.offset = static_cast<LONG>(offset);
    object.prevOffset = previous;
    object.chain = entry;
    object.next = GetLong(header, sizeof(header), 0);
    object.key = GetLong(header, sizeof(header), 4);
    object.length = GetLong(header, sizeof(header), 8);
    if (object.length < 0 || offset + ObjectHeaderSize + object.length > length) throw CacheDamaged();
    if (all) all->push_back(object);
    if (key && object.key == *key) {
      found = object;
      return true;
    }
    if (object.next == kNone) return false;
    previous = object.offset;
    offset += ObjectHeaderSize + static_cast<LONGLONG>(object.next);
  }
}

// Gives an object room for newLength bytes and writes its header; the data is the caller's task.
// New and growing objects go to the end of the file, and growing ones take their old data along.
// The same or a smaller size stays in place. The caller sets prevOffset beforehand, as it decides
// which link is patched.
void CFileRelatedCacheObject::PlaceObject(_TChainInfo& entry, LONG newLength, _TObjInfo& object) {
  const bool isNew = object.offset == kNone;
  if (isNew || newLength > object.length) {
    if (isNew) {
      object.offset = FileLength();
      object.next = kNone;
      m_file->SetLength(static_cast<ULONGLONG>(object.offset) + newLength + ObjectHeaderSize);
    } else {
      std::vector<BYTE> old(static_cast<size_t>(object.length));
      if (!old.empty()) m_file->ReadAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize, old.data(),
                                       static_cast<DWORD>(old.size()));
      // The header stays behind as a dead object: only the data plus one
      // word are counted, as the file format has always done.
      AddWaste(object.length + 4);
      // The link is relative to the old place, so it is made absolute before the offset changes.
      // With a 12-byte header, an object at 1000 with link 500 has its successor at 1512; after a
      // move to 4000 the link becomes 1512 - 4012 = -2500.
      const LONGLONG absoluteNext =
          object.next == kNone ? kNone : static_cast<LONGLONG>(object.offset) + ObjectHeaderSize + object.next;
      object.offset = FileLength();
      m_file->SetLength(static_cast<ULONGLONG>(object.offset) + newLength + ObjectHeaderSize);
      if (!old.empty())
        m_file->WriteAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize, old.data(),
                        static_cast<DWORD>(old.size()));
      object.next = absoluteNext == kNone ? kNone
                                          : static_cast<LONG>(absoluteNext - (object.offset + ObjectHeaderSize));
    }
    if (object.prevOffset == kNone) {
      // The first object hangs on the entry itself, so the entry is rewritten along with the
      // index.
      entry.firstObject = object.offset - (entry.offset + EntrySize);
      WriteEntry(entry);
    } else {
      // The link is the first word of an object header, so this patches the predecessor without
      // touching its key or length.
      WriteLong(object.prevOffset, object.offset - (object.prevOffset + ObjectHeaderSize));
    }
  }
  // Shrinking needs no relinking, because links do not depend on the length of the data. The bytes
  // cut off are not added to the waste.
  object.length = newLength;
  WriteObjectHeader(object);
}

// Takes an entry out of the chain, both in the file and in the index. Its bytes stay where they
// are and count as waste until the file is compacted.
void CFileRelatedCacheObject::RemoveEntry(const std::string& name) {
  auto it = m_index.find(name);
  if (it == m_index.end()) return;
  const _TChainInfo entry = it->second;
  LONGLONG waste = EntrySize;
  std::vector<_TObjInfo> objects;
  _TObjInfo unused;
  // The null key matches nothing, so the search runs through the whole chain and collects its
  // objects.
  FindObject(entry, nullptr, unused, &objects);
  for (const _TObjInfo& object : objects) waste += object.length + ObjectHeaderSize;

  const LONG nextOffset = entry.next == kNone ? kNone : entry.offset + EntrySize + entry.next;
  // The header takes the absolute offset, a preceding entry the distance from its own end: with
  // the predecessor ending at 200 and the successor at 900, the link is 700.
  if (entry.prevOffset == kNone) {
    WriteLong(12, nextOffset);
  } else {
    WriteLong(entry.prevOffset, nextOffset == kNone ? kNone : nextOffset - (entry.prevOffset + EntrySize));
    // The index needs the same link, because AppendEntry and PlaceObject write whole entries back
    // from memory and would restore the old one.
    for (auto& [otherName, other] : m_index)
      if (other.offset == entry.prevOffset) other.next = nextOffset == kNone ? kNone : nextOffset - (other.offset + EntrySize);
  }
  if (m_lastEntryName == name) {
    // The predecessor becomes the new end of the chain. Without one the name stays empty, and
    // AppendEntry will link the next entry from the header.
    m_lastEntryName.clear();
    for (auto& [otherName, other] : m_index)
      if (other.offset == entry.prevOffset) m_lastEntryName = otherName;
  }
  // The successor must know its new predecessor, or its own removal would patch the link of the
  // dead entry.
  if (nextOffset != kNone)
    for (auto& [otherName, other] : m_index)
      if (other.offset == nextOffset) other.prevOffset = entry.prevOffset;
  m_index.erase(it);
  m_cursorActive = false;
  AddWaste(static_cast<LONG>(std::min<LONGLONG>(waste, kMaxFileLength)));
}

// Compacts once more than a quarter of the file is waste: in a file of 1000 bytes, 250 wasted
// bytes are left alone and 251 are not. The product is formed in 64 bits, as the count may be near
// the 32-bit limit.
void CFileRelatedCacheObject::CompactIfWasteful() {
  if (4LL * ReadLong(8) > FileLength()) Compact(false, CString());
}

// Reads the objects in use into memory, empties the file and writes them back without gaps. With
// checkMissing, entries whose files are gone from folder are dropped, and if none is gone the file
// stays as it is. Without it folder is not used and the file is rewritten in any case. Entries
// that have no objects are not carried over.
void CFileRelatedCacheObject::Compact(bool checkMissing, const CString& folder) {
  if (m_readOnly) return;
  m_factory->Lock(m_file.get(), TRUE);
  ReadIndex();
  struct Kept {
    std::string name;
    LONG key;
    std::vector<BYTE> data;
  };
  std::vector<std::pair<std::string, std::vector<_TObjInfo>>> collected;
  bool changed = !checkMissing;
  for (const auto& [name, entry] : m_index) {
    if (checkMissing && !PathExists(folder + name.c_str())) {
      changed = true;
      continue;
    }
    std::vector<_TObjInfo> objects;
    _TObjInfo unused;
    FindObject(entry, nullptr, unused, &objects);
    collected.emplace_back(name, std::move(objects));
  }
  if (!changed) return;
  // A sound file holds every object once, within its length. A hostile one
  // may lead many entries to one large object or forge objects inside
  // another's data: such objects are kept once, and a file that claims more
  // than it holds is damaged.
  std::set<LONG> seen;
  LONGLONG budget = FileLength();
  std::vector<Kept> kept;
  for (const auto& [name, objects] : collected) {
    for (const _TObjInfo& object : objects) {
      if (!seen.insert(object.offset).second) continue;
      // In a file of 1000 bytes with 12-byte headers, two objects claiming 600 bytes each leave
      // 1000 - 612 - 612 = -224, which proves the damage before the memory for the second is
      // requested.
      budget -= ObjectHeaderSize + static_cast<LONGLONG>(object.length);
      if (budget < 0) throw CacheDamaged();
      Kept item{name, object.key, std::vector<BYTE>(static_cast<size_t>(object.length))};
      try {
        if (!item.data.empty())
          m_file->ReadAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize, item.data.data(),
                         static_cast<DWORD>(item.data.size()));
      } catch (CException* error) {
        error->Delete();
        // An object that cannot be read is left out, and the others are still kept.
        continue;
      }
      kept.push_back(std::move(item));
    }
  }
  // From here on the objects exist only in memory, so the checks that can reject the file have to
  // come before this line. A write error further down loses what has not been written back yet.
  Reset();
  std::map<std::string, LONG> lastObject;
  for (const Kept& item : kept) {
    if (!m_index.count(item.name)) AppendEntry(item.name);
    _TChainInfo& entry = m_index[item.name];
    _TObjInfo object;
    object.key = item.key;
    auto last = lastObject.find(item.name);
    // Remembering the last object written for each name supplies the predecessor without walking
    // the new chain again, and keeps the objects in their old order.
    object.prevOffset = last == lastObject.end() ? kNone : last->second;
    PlaceObject(entry, static_cast<LONG>(item.data.size()), object);
    if (!item.data.empty())
      m_file->WriteAt(static_cast<ULONGLONG>(object.offset) + ObjectHeaderSize, item.data.data(),
                      static_cast<DWORD>(item.data.size()));
    lastObject[item.name] = object.offset;
  }
}
