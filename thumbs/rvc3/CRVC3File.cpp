/*
 * Stores objects, byte runs with a kind, a source size and a source time, in one file made of a
 * header, an index area and the data behind it. SetUp and Open come first; Open loads the index
 * into m_entries, which m_index searches by folded key. Writes put bytes into the file at once but
 * change the index in memory only, until SaveIndex writes it out. Between saves m_savedPlaces
 * lists the bytes the index on disk still names, and new data keeps off them, so a program that
 * stops early leaves a readable file. Lost space adds up in m_unused until Rewrite copies the live
 * objects into a new file.
 */
#include "thumbs/rvc3/CRVC3File.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <utility>

#include "foundation/usage/CCRMInt.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/Utf8.h"
#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplacingFile.h"
#include "platform/kernel/CSingleLock.h"
#include "platform/kernel/Errors.h"
#include "thumbs/rvc3/CRVC3FileCache.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/RVC3Usage.h"

namespace {

// 4 bytes of length, 2 of kind, then five 8-byte fields: offset, length, allocated, source size
// and time, 4 + 2 + 40 = 46.
constexpr uint32_t kObjectRecordLength = 46;
// Value of the file's first byte while its index is being written; 0 is the finished state, and
// Load rejects other values.
constexpr BYTE kDirtyMark = 1;
// A compaction's temporary: "<cache file>.~<pid>.<random>.tmp".
constexpr const char* kRewriteMarker = ".~";
constexpr const char* kRewriteEnd = ".tmp";
// Index area bytes read at most: far above any real index.
constexpr uint64_t kLargestIndexArea = 256ULL << 20;

uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
  uint16_t v = 0;
  le::Get(b.data(), b.size(), at, v);
  return v;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  le::Get(b.data(), b.size(), at, v);
  return v;
}

uint64_t Get64(const std::vector<uint8_t>& b, size_t at) {
  uint64_t v = 0;
  le::Get(b.data(), b.size(), at, v);
  return v;
}

// Must agree with BuildIndex to the byte, as SaveIndex sizes the index area from it. The key is
// stored twice, as n bytes and as n 16-bit units, both with a terminator: "a.jpg" with one object
// has n = 6 and takes 4 + 2 + 6 + 2 + 46 + 2 + 12 = 74, which is 13 + 3 * 5 + 46.
uint64_t RecordLength(const CRVC3File::CRVC3FileListItem& entry) {
  const uint64_t n = static_cast<uint64_t>(entry.key.GetFullPathString().GetLength()) + 1;
  return 13 + 3 * (n - 1) + kObjectRecordLength * entry.objects.size();
}

}  // namespace

void RemoveAbandonedRewrites(const CString& cacheFile) {
  const std::string path = cacheFile.GetString();
  const size_t step = path.find_last_of("\\/");
  if (step == std::string::npos) return;
  std::string folder = path.substr(0, step + 1);
  // A path that starts with '/' is used as it is; another one has to convert, or nothing is
  // removed.
  if (folder[0] != '/' && !platform::ToLinuxPath(path.substr(0, step + 1), folder)) return;
  // Names of compactions from before they carried the writer's id go too.
  platform::RemoveAbandonedTemporaries(folder, path.substr(step + 1) + kRewriteMarker, kRewriteEnd, true);
}

namespace {

void RVC3FileLog(const char* text) {
  std::string line = "RVC3: ";
  line += text;
  line += '\n';
  OutputDebugString(line.c_str());
}

// Reads the fields of one record while they lie inside the area and the
// record's own length.
class RecordReader {
 public:
  RecordReader(const std::vector<uint8_t>& area, size_t start) : m_area(area), m_start(start) {
    m_ok = start + 4 <= area.size();
    if (m_ok) m_length = Get32(area, start);
    m_used = 4;
  }
  // The 4 length bytes count as used from the start, so Has(0) is already false for a record that
  // claims fewer than 4 bytes. ParseIndex stops on that.
  bool Has(size_t bytes) const {
    return m_ok && m_start + m_used + bytes <= m_area.size() && m_used + bytes <= m_length;
  }
  size_t At() const { return m_start + m_used; }
  void Skip(size_t bytes) { m_used += bytes; }
  uint32_t Length() const { return m_length; }
  // Where the next record starts.
  size_t End() const { return m_start + std::max<size_t>(m_length, m_used); }

 private:
  const std::vector<uint8_t>& m_area;
  size_t m_start;
  uint32_t m_length = 0;
  size_t m_used = 0;
  bool m_ok;
};

}  // namespace

CRVC3File::CRVC3ObjectListItem* CRVC3File::CRVC3FileListItem::Find(int kind) {
  for (auto& object : objects)
    if (object.kind == kind) return &object;
  return nullptr;
}

CRVC3File::CRVC3File() : m_file(std::make_unique<CCache>()) {}

// Saves only an index marked dirty. Changes noted in m_headerChanged alone need a SaveIndex call
// before the object goes.
CRVC3File::~CRVC3File() {
  if (m_indexDirty) {
    SaveIndex();
    Reset(false, true);
  }
  ClearIndex();
}

void CRVC3File::SetUp(const RvOSAL::RvPath& path, UINT driveType, DWORD serial, bool global, uint16_t divisor,
                      int bufferMode) {
  m_path = path;
  m_driveType = driveType;
  m_serial = serial;
  m_global = global;
  m_divisor = divisor;
  m_bufferMode = bufferMode;
  ResetSizes();
  m_file->SetPath(path, divisor, bufferMode);
}

// The layout of a file with nothing in it: data starts right behind the header and the reserved
// index area, which is sized by whether the file is global.
void CRVC3File::ResetSizes() {
  m_indexAreaSize = m_global ? kGlobalIndexArea : kLocalIndexArea;
  m_endOfData = kHeaderSize + m_indexAreaSize;
  m_unused = 0;
  m_entryCount = 0;
}

bool CRVC3File::IsUsable() const { return m_file->IsUsable(); }

// Answers 0, not kOk, when work may go on, so callers can return a nonzero code straight away.
int CRVC3File::Check() const {
  if (!m_file->IsUsable()) return kNotUsable;
  if (m_disabled) return kDisabled;
  return 0;
}

// A global file serves many folders and keys by the path without its drive; a local one keys by
// the bare file name. Applying this to a key must give the same key again, since Rewrite passes
// keys as paths.
RvOSAL::RvPath CRVC3File::MakeKey(const RvOSAL::RvPath& path) const {
  return RvOSAL::RvPath(m_global ? path.GetPathWithoutDrive() : path.GetFileName());
}

// Makes spellings that differ in case or in canonical form find one entry. The entry itself keeps
// the spelling it was inserted with.
std::string CRVC3File::Fold(const RvOSAL::RvPath& key) {
  RvOSAL::RvPath canonical(key);
  canonical.Canonicalize();
  return utf8::ToLower(std::string(canonical.GetFullPathString().GetString()));
}

CRVC3File::CRVC3FileListItem* CRVC3File::Find(const RvOSAL::RvPath& key) const {
  const auto it = m_index.find(Fold(key));
  return it == m_index.end() ? nullptr : it->second;
}

CRVC3File::CRVC3FileListItem* CRVC3File::Insert(const RvOSAL::RvPath& key) {
  auto entry = std::make_unique<CRVC3FileListItem>();
  entry->key = key;
  CRVC3FileListItem* raw = entry.get();
  const std::string folded = Fold(key);
  auto it = m_index.find(folded);
  if (it != m_index.end()) {
    // A later record of the same key takes the earlier one's place.
    CRVC3FileListItem* old = it->second;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == old; }),
                    m_entries.end());
  }
  // m_entries owns the entries through unique_ptr, so their addresses hold while the vector grows.
  // m_index, m_enumeration and m_highest keep bare pointers to them.
  m_entries.push_back(std::move(entry));
  m_index[folded] = raw;
  return raw;
}

void CRVC3File::ClearIndex() {
  ForgetHighestThumbnail();
  m_savedPlaces.clear();
  m_index.clear();
  m_enumeration.clear();
  m_cursor = 0;
  m_entries.clear();
}

// False from Load means the file was rejected; the index and sizes then go back to those of an
// empty file. A disabled file loads without error but still makes this answer false.
bool CRVC3File::Open(bool create) {
  // Opening closes the handle that another thread may be loading from or
  // reading through; the whole of it runs under the file lock.
  CSingleLock lock(&m_lock, TRUE);
  m_file->Open(m_global, create);
  bool loaded = true;
  if (m_file->IsOpen()) loaded = Load();
  if (!loaded) {
    ClearIndex();
    ResetSizes();
  }
  m_openedOnce = true;
  return m_file->IsOpen() && m_file->IsUsable() && !m_disabled;
}

// Open already holds m_lock, so the lock has to allow the same thread in twice.
bool CRVC3File::Load() {
  CSingleLock lock(&m_lock, TRUE);
  // A file just created has no header to read, and the sizes from SetUp already describe it.
  if (m_file->WasEmpty() || !m_file->IsUsable() || !m_file->IsOpen()) return true;
  ClearIndex();
  const uint64_t fileLength = m_file->GetLength();
  std::vector<uint8_t> header(kHeaderSize, 0);
  // A header cut short describes nothing that can be trusted.
  bool rejected = fileLength < kHeaderSize || m_file->Read(header.data(), kHeaderSize, 0) != kHeaderSize;
  const uint16_t headerSize = rejected ? 0 : Get16(header, 1);
  const uint32_t version = rejected ? 0 : Get32(header, 3);
  // A file left marked by a save that did not finish is read with care.
  const bool marked = !rejected && header[0] == kDirtyMark;
  if ((header[0] != 0 && !marked) || version == 1 || headerSize < kHeaderSize || headerSize > fileLength)
    rejected = true;
  // In version 2 files byte 27 is not taken as the disabled flag.
  const bool disabled = header[27] != 0 && version != 2;
  // A file cut short (an interrupted copy) ends inside its own index area:
  // what it appended next would lie where the next index save writes.
  if (!rejected && !disabled && Get32(header, 7) > fileLength - headerSize) rejected = true;
  if (rejected) {
    const bool readOnly = m_file->IsReadOnly();
    RVC3FileLog("a cache file left unsaved, cut short or of an old format is rebuilt");
    lock.Unlock();
    // Deletes the file but leaves the state flags alone, as this is not a full reset; SetUp then
    // prepares the same path for a new start.
    Reset(true, false);
    SetUp(m_path, m_driveType, m_serial, m_global, m_divisor, m_bufferMode);
    // A read-only file cannot be rebuilt, so it is made unusable and Check turns later calls away.
    if (readOnly)
      m_file->SetUsable(false);
    else
      m_file->Open(m_global, false);
    return false;
  }
  if (disabled) {
    m_disabled = true;
    m_entryCount = 0;
    m_unused = 0;
    m_indexAreaSize = kHeaderSize;
    return true;
  }
  m_indexAreaSize = Get32(header, 7);
  m_entryCount = Get32(header, 15);
  m_unused = Get64(header, 19);
  // Taken from the real length and not from the records, so appended data lands behind every byte
  // present, named or not. The failures below answer true with an empty index and keep this value.
  m_endOfData = fileLength;
  ++GetRVC3Counter(RVC3Counter::FilesCountCounter);
  GetRVC3Counter(RVC3Counter::FilesSum) += m_entryCount;
  if (m_indexAreaSize > fileLength - headerSize || m_indexAreaSize > kLargestIndexArea) return true;
  std::vector<uint8_t> area;
  try {
    area.resize(m_indexAreaSize);
  } catch (const std::bad_alloc&) {
    return true;
  }
  if (m_file->Read(area.data(), area.size(), headerSize) != area.size()) return true;
  ParseIndex(area);
  // Until the next save, the file's index names even the entries dropped
  // below: their bytes are kept too.
  RememberSavedIndex();
  if (marked) {
    RVC3FileLog("a cache file left unsaved keeps the entries it still holds");
    DropDoubtfulEntries();
    // Set directly and not through SetIndexDirty, as the file already carries the mark. Both flags
    // make sure the thinned-out index gets saved, at the latest by the destructor.
    m_indexDirty = true;
    m_headerChanged = true;
  }
  return true;
}

// Tells whether [offset, offset + length) shares a byte with a place the index on disk names.
// Places are sorted by start, so the first one starting at or after offset and the one before it
// decide. With places 100-150 and 200-260, a request for 150-200 is free, while 140-150 hits the
// first place through its end.
bool CRVC3File::NamedBySavedIndex(uint64_t offset, uint64_t length) const {
  // An end that would wrap past 64 bits is held at the maximum.
  const uint64_t end = length > UINT64_MAX - offset ? UINT64_MAX : offset + length;
  auto it = std::lower_bound(m_savedPlaces.begin(), m_savedPlaces.end(), std::make_pair(offset, uint64_t{0}));
  if (it != m_savedPlaces.end() && it->first < end) return true;
  return it != m_savedPlaces.begin() && std::prev(it)->second > offset;
}

// Call only while m_entries matches what is on disk: after parsing and after a finished save.
// Called earlier, it would free bytes that the old index still needs.
void CRVC3File::RememberSavedIndex() {
  m_savedPlaces.clear();
  for (const auto& entry : m_entries)
    for (const auto& object : entry->objects)
      if (object.allocated || object.length)
        m_savedPlaces.emplace_back(object.offset, object.offset + std::max(object.allocated, object.length));
  std::sort(m_savedPlaces.begin(), m_savedPlaces.end());
}

// Runs on a freshly parsed index, before there is an enumeration that could point at the entries
// removed here. Objects with neither length nor allocation occupy nothing and cast no doubt.
void CRVC3File::DropDoubtfulEntries() {
  // A record cut by the save may name bytes of another object or of the
  // index itself; every entry that shares a byte with another goes.
  struct Place {
    uint64_t offset, end;
    CRVC3FileListItem* entry;
  };
  std::vector<Place> places;
  std::set<CRVC3FileListItem*> doubtful;
  const uint64_t indexEnd = kHeaderSize + static_cast<uint64_t>(m_indexAreaSize);
  for (const auto& entry : m_entries)
    for (const auto& object : entry->objects) {
      const uint64_t end = object.offset + std::max(object.allocated, object.length);
      if (object.offset < indexEnd && (object.length || object.allocated)) doubtful.insert(entry.get());
      if (object.length || object.allocated) places.push_back({object.offset, end, entry.get()});
    }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.offset < b.offset; });
  uint64_t reach = 0;
  CRVC3FileListItem* reacher = nullptr;
  // Sweeps upward, keeping the furthest end so far and its owner, because a long object can
  // overlap more than its direct neighbour. With A at 1000-1500, B at 1200-1300 and C at
  // 1400-1600, B clashes with A, and C clashes with A too although B ended before it.
  for (const Place& place : places) {
    if (reacher && place.offset < reach) {
      doubtful.insert(place.entry);
      doubtful.insert(reacher);
    }
    if (place.end > reach) reach = place.end, reacher = place.entry;
  }
  for (CRVC3FileListItem* entry : doubtful) {
    // The key has to be folded before the next statement destroys the entry.
    m_index.erase(Fold(entry->key));
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == entry; }),
                    m_entries.end());
  }
  m_entryCount = static_cast<uint32_t>(m_entries.size());
}

// Reads what BuildIndex writes, in the same field order. A field that does not fit keeps its
// default, and a record too short for its own length ends the parsing with the entries read so
// far. The header's entry count is an upper limit, not a promise.
void CRVC3File::ParseIndex(const std::vector<uint8_t>& area) {
  size_t position = 0;
  for (uint32_t i = 0; i < m_entryCount && position < area.size(); ++i) {
    RecordReader record(area, position);
    if (!record.Has(0)) break;
    RvOSAL::RvPath key;
    std::vector<CRVC3ObjectListItem> objects;
    if (record.Has(2)) {
      const uint16_t n = Get16(area, record.At());
      record.Skip(2);
      if (record.Has(n)) {
        const char* text = reinterpret_cast<const char*>(&area[record.At()]);
        // n counts the terminator, so the text ends at the first zero byte within n.
        key = RvOSAL::RvPath(CString(text, static_cast<int>(strnlen(text, n))));
        record.Skip(n);
      }
      uint16_t count = 0;
      if (record.Has(2)) {
        count = Get16(area, record.At());
        record.Skip(2);
      }
      for (uint16_t o = 0; o < count && record.Has(4); ++o) {
        // An object is a record of its own with its own length: a shorter one yields the fields it
        // has, a longer one has its extra bytes skipped by End().
        RecordReader object(area, record.At());
        CRVC3ObjectListItem item;
        if (object.Has(2)) item.kind = Get16(area, object.At()), object.Skip(2);
        if (object.Has(8)) item.offset = Get64(area, object.At()), object.Skip(8);
        if (object.Has(8)) item.length = Get64(area, object.At()), object.Skip(8);
        if (object.Has(8)) item.allocated = Get64(area, object.At()), object.Skip(8);
        if (object.Has(8)) item.sourceSize = Get64(area, object.At()), object.Skip(8);
        if (object.Has(8)) {
          const uint64_t time = Get64(area, object.At());
          item.sourceTime.dwLowDateTime = static_cast<DWORD>(time);
          item.sourceTime.dwHighDateTime = static_cast<DWORD>(time >> 32);
          object.Skip(8);
        }
        record.Skip(object.End() - record.At());
        // An object the file does not hold would make every reader of it
        // ask for memory it cannot have.
        const bool held = item.offset <= m_endOfData && item.length <= m_endOfData - item.offset;
        if (!held) RVC3FileLog("an object past the end of its cache file is dropped");
        // The first object of a kind stays and later ones are dropped, the opposite of what Insert
        // does with repeated keys.
        if (held && !std::any_of(objects.begin(), objects.end(), [&](const auto& x) { return x.kind == item.kind; }))
          objects.push_back(item);
      }
      if (record.Has(2)) {
        const uint16_t units = Get16(area, record.At());
        record.Skip(2);
        if (record.Has(2ULL * units)) {
          std::u16string wide;
          for (uint16_t u = 0; u < units; ++u) {
            const char16_t unit = Get16(area, record.At() + 2ULL * u);
            if (unit == 0) break;
            wide.push_back(unit);
          }
          if (!wide.empty()) {
            const RvOSAL::RvPath wideKey(CString(utf8::FromUtf16(wide.data(), wide.size()).c_str()));
            // The two spellings of one key differ only in a record that a
            // save left half written.
            if (!key.IsEmpty() && Fold(key) != Fold(wideKey)) objects.clear();
            // The wide spelling wins whenever it is not empty.
            key = wideKey;
          }
          record.Skip(2ULL * units);
        }
      }
    }
    CRVC3FileListItem* entry = Insert(key);
    entry->objects = std::move(objects);
    position = record.End();
  }
  ForgetHighestThumbnail();
}

// Writes the one-byte mark at the start of the file, and only on a change. Code that sets
// m_indexDirty directly leaves the file's byte as it is.
void CRVC3File::SetIndexDirty(bool dirty) {
  if (dirty == m_indexDirty) return;
  m_indexDirty = dirty;
  const BYTE mark = dirty ? kDirtyMark : 0;
  m_file->Write(&mark, 1, 0);
}

// Tells a missing entry from an entry without this kind. The pointer leads into an entry's vector,
// so callers hold m_lock for as long as they use it.
const CRVC3File::CRVC3ObjectListItem* CRVC3File::FindObject(const RvOSAL::RvPath& path, int kind, int& code) const {
  CRVC3FileListItem* entry = Find(MakeKey(path));
  const CRVC3ObjectListItem* object = entry ? entry->Find(kind) : nullptr;
  code = !entry ? kNoEntry : !object ? kNoObject : kOk;
  return object;
}

// Fills the buffer with the object from `skip` to its end, so the buffer needs room for that many
// bytes; GetObjectLength gives the full length. For an object of 1000 bytes, skip 4 reads 996, and
// a skip of 1200 counts as 0 and reads the whole object.
int CRVC3File::ReadObject(const RvOSAL::RvPath& path, void* buffer, int kind, uint64_t& length, uint64_t skip) {
  if (const int code = Check()) return code;
  CSingleLock lock(&m_lock, TRUE);
  int code = kOk;
  const CRVC3ObjectListItem* object = FindObject(path, kind, code);
  if (!object) return code;
  if (skip > object->length) skip = 0;
  const uint64_t wanted = object->length - skip;
  const uint64_t got = wanted ? m_file->Read(buffer, wanted, object->offset + skip) : 0;
  // Reports a short read only: after a full one `length` is as the caller passed it.
  if (got != wanted) length = got;
  return kOk;
}

int CRVC3File::GetObjectLength(const RvOSAL::RvPath& path, int kind, uint64_t& length) {
  length = 0;
  if (const int code = Check()) return code;
  CSingleLock lock(&m_lock, TRUE);
  int code = kOk;
  const CRVC3ObjectListItem* object = FindObject(path, kind, code);
  if (!object) return code;
  length = object->length;
  return kOk;
}

// Unlike the length and source size calls, this leaves the output untouched on failure.
int CRVC3File::GetObjectTime(const RvOSAL::RvPath& path, int kind, FILETIME& time) {
  if (const int code = Check()) return code;
  CSingleLock lock(&m_lock, TRUE);
  int code = kOk;
  const CRVC3ObjectListItem* object = FindObject(path, kind, code);
  if (!object) return code;
  time = object->sourceTime;
  return kOk;
}

int CRVC3File::GetObjectSourceSize(const RvOSAL::RvPath& path, int kind, uint64_t& size) {
  size = 0;
  if (const int code = Check()) return code;
  CSingleLock lock(&m_lock, TRUE);
  int code = kOk;
  const CRVC3ObjectListItem* object = FindObject(path, kind, code);
  if (!object) return code;
  size = object->sourceSize;
  return kOk;
}

// The object becomes position + length bytes long, with the data placed at `position`. It stays
// where it is when its allocation is large enough and the saved index does not name it; otherwise
// a thumbnail goes behind the highest thumbnail if room can be had, and other kinds go to the end
// of the file.
int CRVC3File::WriteObject(const RvOSAL::RvPath& path, const void* data, int kind, uint64_t length,
                           uint64_t sourceSize, const FILETIME* sourceTime, uint64_t position) {
  if (const int code = Check()) return code;
  const RvOSAL::RvPath key = MakeKey(path);
  if (m_file->IsReadOnly()) return kReadOnly;
  if (!m_file->IsOpen()) return kNotOpen;
  CSingleLock lock(&m_lock, TRUE);
  CRVC3FileListItem* entry = Find(key);
  CRVC3ObjectListItem* old = entry ? entry->Find(kind) : nullptr;
  const uint64_t size = position + length;
  const bool inPlace = old && old->allocated >= size && !NamedBySavedIndex(old->offset, old->allocated);
  uint64_t offset = 0;
  if (inPlace)
    offset = old->offset;
  else
    offset = kind == kThumbnail ? AllocateThumbnailSpace(size) : m_endOfData;
  // Bytes the saved index names stay as they are until the next save.
  if (!inPlace && offset != m_endOfData && NamedBySavedIndex(offset, size)) offset = m_endOfData;
  const bool appended = !inPlace && offset == m_endOfData;
  // The bytes go out before the entry changes, so a failed write leaves the old value in the index
  // and m_endOfData where it was.
  if (!m_file->Write(data, length, offset + position)) return kNotOpen;
  if (appended) m_endOfData += size;
  if (!entry) entry = Insert(key);
  old = entry->Find(kind);
  if (old) {
    // The old place, or what the new value leaves of it, is lost space.
    m_unused += inPlace ? old->allocated - size : old->allocated;
  } else {
    // push_back may move the entry's objects, so `old` is taken anew from the vector. Pointers to
    // objects of this entry from before are void.
    entry->objects.push_back({});
    old = &entry->objects.back();
  }
  old->kind = kind;
  old->offset = offset;
  if (kind == kThumbnail) NoteThumbnailPlaced(entry, offset);
  old->length = size;
  old->allocated = size;
  old->sourceSize = sourceSize;
  old->sourceTime = sourceTime ? *sourceTime : FILETIME{};
  // The file itself is not marked dirty: its saved index still names only untouched bytes. The new
  // object is lost, though, if no SaveIndex follows.
  m_headerChanged = true;
  return kOk;
}

// Finds the thumbnail with the largest offset, from m_highest when that still holds. Known with a
// null entry means that there are no thumbnails, which saves the search as well.
const CRVC3File::CRVC3ObjectListItem* CRVC3File::HighestThumbnail() {
  if (m_highest.known) {
    if (!m_highest.entry) return nullptr;
    // The entry may have been destroyed since, so it is looked up by key and compared by address
    // before the pointer is followed.
    const auto it = m_index.find(m_highest.folded);
    const CRVC3ObjectListItem* object =
        it != m_index.end() && it->second == m_highest.entry ? m_highest.entry->Find(kThumbnail) : nullptr;
    if (object && object->offset == m_highest.offset) return object;
  }
  const CRVC3ObjectListItem* last = nullptr;
  CRVC3FileListItem* owner = nullptr;
  // Only a strictly larger offset replaces the candidate, so among equals the first in entry order
  // counts.
  for (const auto& entry : m_entries)
    for (const auto& object : entry->objects)
      if (object.kind == kThumbnail && (!last || object.offset > last->offset)) last = &object, owner = entry.get();
  m_highest = Highest{true, owner, last ? last->offset : 0, owner ? Fold(owner->key) : std::string()};
  return last;
}

// Keeps m_highest current after a write without going through the entries again. When it is not
// known there is nothing to keep up, and the next HighestThumbnail searches.
void CRVC3File::NoteThumbnailPlaced(CRVC3FileListItem* entry, uint64_t offset) {
  if (!m_highest.known) return;
  if (!m_highest.entry || offset > m_highest.offset) {
    m_highest = Highest{true, entry, offset, Fold(entry->key)};
  } else if (entry == m_highest.entry ? offset != m_highest.offset : offset == m_highest.offset) {
    // The highest moved down, or another stands level with it: which one
    // counts is the entries' order, found by looking again.
    ForgetHighestThumbnail();
  }
}

// Keeps thumbnails close together by offering the place right behind the highest one. Answers
// m_endOfData when that place cannot be had; callers must compare with m_endOfData after the call,
// as the moves made here can raise it.
uint64_t CRVC3File::AllocateThumbnailSpace(uint64_t size) {
  const CRVC3ObjectListItem* last = HighestThumbnail();
  if (!last) return m_endOfData;
  const uint64_t b = last->offset, c = last->length;
  if (b + c >= m_endOfData) return m_endOfData;
  auto firstAfter = [&](uint64_t below) -> CRVC3ObjectListItem* {
    CRVC3ObjectListItem* first = nullptr;
    for (auto& entry : m_entries)
      for (auto& object : entry->objects)
        if (object.offset > b && object.offset < below && (!first || object.offset < first->offset)) first = &object;
    return first;
  };
  const CRVC3ObjectListItem* next = firstAfter(UINT64_MAX);
  const uint64_t e = next ? next->offset : m_endOfData;
  // With the highest thumbnail at 1000, 200 long, and the next object at 1500, 250 bytes fit at
  // 1200 as 1450 <= 1500; 400 bytes would reach 1600 and need objects moved away.
  if (b + c + size <= e) return b + c;
  // Room made by moving objects away would overwrite what the saved index
  // still names there.
  if (NamedBySavedIndex(b + c, size)) return m_endOfData;
  m_headerChanged = true;
  // Only objects that stood before the moves can make room; each is moved
  // once, so the loop ends.
  const uint64_t originalEnd = m_endOfData;
  uint64_t moved = 0;
  while (moved < size) {
    CRVC3ObjectListItem* object = firstAfter(originalEnd);
    if (!object) break;
    // Nothing has to be copied, only the offset changes. MoveObjectToEnd cannot be used here,
    // since its answer 0 stands for failure.
    if (object->length == 0) {
      object->offset = m_endOfData;
      ForgetHighestThumbnail();
      continue;
    }
    const uint64_t length = MoveObjectToEnd(object->offset);
    if (length == 0) break;
    moved += length;
    // The place left behind counts as lost for now; what the new thumbnail takes of it is
    // subtracted below.
    m_unused += length;
  }
  // Moves already made stay: the objects are valid at their new places, and the thumbnail is
  // appended after them.
  if (moved < size) return m_endOfData;
  // Held at zero, as m_unused is unsigned and comes from the file's header.
  m_unused -= std::min(m_unused, size);
  return b + c;
}

uint64_t CRVC3File::MoveObjectToEnd(uint64_t offset) {
  for (auto& entry : m_entries)
    for (auto& object : entry->objects)
      if (object.offset == offset) {
        if (!CopyObject(object, m_endOfData)) return 0;
        m_headerChanged = true;
        return object.length;
      }
  return 0;
}

// Copies the bytes through memory and changes the offset only after the write went through, so a
// failure leaves the object readable at its old place. The old bytes stay as they are; counting
// them as unused is up to the caller.
bool CRVC3File::CopyObject(CRVC3ObjectListItem& object, uint64_t destination) {
  const uint64_t fileLength = m_file->GetLength();
  // Compared as a remainder so that a huge length cannot wrap: offset 4900 and length 200 in a
  // file of 5000 fail, since 200 > 100.
  if (object.offset > fileLength || object.length > fileLength - object.offset) return false;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(object.length));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (m_file->Read(bytes.data(), bytes.size(), object.offset) != bytes.size()) return false;
  if (!m_file->Write(bytes.data(), bytes.size(), destination)) return false;
  if (destination == m_endOfData) m_endOfData += object.length;
  object.offset = destination;
  ForgetHighestThumbnail();
  return true;
}

// Gives the index area more room by moving the lowest object away and extending the area to the
// next object. With objects at 10000 and 14000, the first moves and the area then ends at 14000.
// Answers false when there is no object or the copy fails.
bool CRVC3File::IncreaseIndexSize() {
  CRVC3ObjectListItem* lowest = nullptr;
  for (auto& entry : m_entries)
    for (auto& object : entry->objects)
      if (!lowest || object.offset < lowest->offset) lowest = &object;
  if (!lowest) return false;
  const uint64_t oldOffset = lowest->offset;
  if (lowest->length == 0) {
    lowest->offset = m_endOfData;
    ForgetHighestThumbnail();
  } else {
    uint64_t destination = m_endOfData;
    if (lowest->kind == kThumbnail) destination = AllocateThumbnailSpace(lowest->length);
    // A place at or below the old one would not free the front of the file, and one the saved
    // index names must not be overwritten; both fall back to the end.
    if (destination <= oldOffset || (destination != m_endOfData && NamedBySavedIndex(destination, lowest->length)))
      destination = m_endOfData;
    if (!CopyObject(*lowest, destination)) return false;
    m_unused += lowest->length;
  }
  // The moved object is looked at too, so the area also stops short of its new place.
  uint64_t next = m_endOfData;
  for (const auto& entry : m_entries)
    for (const auto& object : entry->objects)
      if (object.offset > oldOffset && object.offset < next) next = object.offset;
  m_indexAreaSize = static_cast<uint32_t>(next - kHeaderSize);
  return true;
}

// Produces exactly RecordLength bytes for an entry, in the order ParseIndex reads them. Numbers
// are little-endian.
std::vector<uint8_t> CRVC3File::BuildIndex() const {
  std::vector<uint8_t> out;
  for (const auto& entry : m_entries) {
    const CString& text = entry->key.GetFullPathString();
    const uint16_t n = static_cast<uint16_t>(text.GetLength() + 1);
    le::Put(out, static_cast<uint32_t>(RecordLength(*entry)));
    le::Put(out, n);
    out.insert(out.end(), text.GetString(), text.GetString() + n - 1);
    out.push_back(0);
    le::Put(out, static_cast<uint16_t>(entry->objects.size()));
    for (const auto& object : entry->objects) {
      le::Put(out, kObjectRecordLength);
      le::Put(out, static_cast<uint16_t>(object.kind));
      le::Put(out, object.offset);
      le::Put(out, object.length);
      le::Put(out, object.allocated);
      le::Put(out, object.sourceSize);
      le::Put(out, object.sourceTime.dwLowDateTime);
      le::Put(out, object.sourceTime.dwHighDateTime);
    }
    // Exactly n units; a key with multi-byte characters has fewer, and the
    // rest are zero.
    std::u16string wide = utf8::ToUtf16(text.GetString());
    // "é.jpg" is 6 bytes long, so n is 7, but it has only 5 units; two zero units fill it up, and
    // ParseIndex stops at the first.
    wide.resize(n, u'\0');
    wide[n - 1] = 0;
    le::Put(out, n);
    for (char16_t unit : wide) le::Put(out, static_cast<uint16_t>(unit));
  }
  return out;
}

// Makes room for the index, writes header and records in one go under the dirty mark, and compacts
// the file afterwards if too much of it is lost. True also stands for nothing to save; false
// leaves m_headerChanged as it was, so that a later call tries again.
bool CRVC3File::SaveIndex() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_file->IsUsable() || !m_file->IsOpen() || m_file->IsReadOnly()) return false;
  if (!m_indexDirty && !m_headerChanged) return true;
  // An index without entries is not written: the file is deleted and this object is back in its
  // unopened state.
  if (m_entries.empty()) {
    lock.Unlock();
    Reset(true, true);
    return true;
  }
  // Bytes the index needs, the header included; it is also stored in the header, at byte 11.
  uint64_t d = kHeaderSize;
  for (const auto& entry : m_entries) d += RecordLength(*entry);
  // Kept from before any growth: if the area grows, moved objects' old places get overwritten and
  // the old index cannot be put back.
  const uint32_t areaBefore = m_indexAreaSize;
  std::vector<uint8_t> header(kHeaderSize, 0);
  // Read before the new header replaces it, for the length of the index saved last.
  const bool headerRead = m_file->Read(header.data(), kHeaderSize, 0) == kHeaderSize;
  bool rewriteDue = false;
  if (!m_disabled) {
    const uint64_t data = m_endOfData > m_indexAreaSize + kHeaderSize ? m_endOfData - m_indexAreaSize - kHeaderSize : 0;
    // Compares lost bytes with the data area times the threshold: at a threshold of 0.5, 1000 data
    // bytes with 501 unused would be due. The compaction itself waits until the index is written.
    if (static_cast<double>(data) * m_rewriteThreshold < static_cast<double>(m_unused)) {
      rewriteDue = true;
      ++GetRVC3Counter(RVC3Counter::RewriteCacheFileUnused);
    }
    // Each growth moves the first object away; the bound keeps a damaged
    // index from looping.
    size_t rounds = 0;
    while (d > m_indexAreaSize + kHeaderSize) {
      if (++rounds > 4 * m_entries.size() * 8 + 16) return false;
      ++GetRVC3Counter(RVC3Counter::IncreaseIndexSize);
      if (!IncreaseIndexSize()) {
        bool anyObject = false;
        for (const auto& entry : m_entries) anyObject = anyObject || !entry->objects.empty();
        if (anyObject) return false;  // nothing could be moved: the index stays unsaved
        // Entries without objects leave nothing in the way, so the area simply takes the size
        // needed and the end of data moves behind it.
        m_indexAreaSize = static_cast<uint32_t>(d - kHeaderSize);
        m_endOfData = std::max<uint64_t>(m_endOfData, d);
      }
    }
  }
  std::vector<uint8_t> buffer;
  buffer.push_back(0);
  le::Put(buffer, static_cast<uint16_t>(kHeaderSize));
  le::Put(buffer, kFormatVersion);
  le::Put(buffer, m_disabled ? kHeaderSize : m_indexAreaSize);
  le::Put(buffer, static_cast<uint32_t>(m_disabled ? kHeaderSize : d));
  le::Put(buffer, static_cast<uint32_t>(m_disabled ? 0 : m_entries.size()));
  le::Put(buffer, m_unused);
  buffer.push_back(0);
  if (!m_disabled) {
    const std::vector<uint8_t> records = BuildIndex();
    buffer.insert(buffer.end(), records.begin(), records.end());
    // A save cut short must not leave a clean mark on half an index: the
    // index goes out marked dirty, and the mark is cleared after it.
    // A save that fails (a full disk) puts the last saved index back, which
    // still tells the truth: nothing it names was overwritten since.
    // A grown index has overwritten the places of objects it moved, which
    // the old one names: then only the mark can tell.
    const uint64_t savedLength = Get32(header, 11);
    const bool sane = headerRead && m_indexAreaSize == areaBefore && savedLength >= kHeaderSize &&
                      savedLength <= kHeaderSize + static_cast<uint64_t>(areaBefore);
    std::vector<uint8_t> saved(sane ? static_cast<size_t>(savedLength) : 0, 0);
    const bool keptOld = sane && m_file->Read(saved.data(), saved.size(), 0) == saved.size();
    // The mark reaches the file before the first index byte changes, so a stop at any point of the
    // write below is seen by the next Load.
    SetIndexDirty(true);
    buffer[0] = kDirtyMark;
    if (!m_file->Write(buffer.data(), buffer.size(), 0)) {
      RVC3FileLog("the index of a cache file could not be saved");
      // A file with no sane saved index (a new one, as a compaction's)
      // keeps only its mark.
      if (keptOld) {
        saved[0] = kDirtyMark;
        // The mark goes only once the old index is back in full. Otherwise m_indexDirty stays set.
        if (m_file->Write(saved.data(), saved.size(), 0)) SetIndexDirty(false);
      }
      return false;
    }
    SetIndexDirty(false);
    // From here on, places given up since the last save are no longer named on disk and may be
    // written again.
    RememberSavedIndex();
  } else {
    const bool create = m_file->IsCreate();
    bool wasEmpty = false;
    m_file->Close(wasEmpty);
    DeleteFile(m_path.GetFullPathString());
    m_file->Open(m_global, create);
  }
  m_indexDirty = false;
  m_headerChanged = false;
  if (rewriteDue) {
    // Rewrite comes last and ends with a full Reset, so after it this object is closed and empty,
    // and has to be opened again before further use.
    lock.Unlock();
    Rewrite();
  }
  return true;
}

// Closes the file and forgets the index without saving; changes that matter need SaveIndex first.
// The file is deleted on request, and also when Close reports it as empty. `full` clears the state
// flags too, which Load's rebuild leaves alone.
void CRVC3File::Reset(bool deleteFile, bool full) {
  CSingleLock lock(&m_lock, TRUE);
  bool wasEmpty = false;
  m_file->Close(wasEmpty);
  if (deleteFile || wasEmpty) DeleteFile(m_path.GetFullPathString());
  if (full) {
    m_indexDirty = false;
    m_headerChanged = false;
    m_disabled = false;
    m_openedOnce = false;
  }
  ResetSizes();
  ClearIndex();
}

// Copies the live objects into a temporary cache file and puts that in this one's place. It reads
// offsets from m_entries, so the index must still be loaded. If a step fails, the temporary is not
// committed.
void CRVC3File::Rewrite() {
  // A new name of its own, so that no file of the user's is opened or lost;
  // it carries this program's id, and the compactions of programs killed
  // on the way are removed first.
  RemoveAbandonedRewrites(m_path.GetFullPathString());
  platform::ReplacingFile replacement;
  if (!replacement.Create(m_path.GetFullPathString(), false)) return;
  const CString temporaryName = replacement.GetTemporaryPath().c_str();
  bool ok = true;
  {
    // The inner block makes sure that the temporary is closed and destroyed before Commit.
    CRVC3File temporary;
    temporary.SetUp(RvOSAL::RvPath(temporaryName), m_driveType, m_serial, m_global, m_divisor, m_bufferMode);
    ok = temporary.Open(true) && !m_disabled;
    // Going kind by kind puts objects of one kind next to each other. Kinds outside 1 to 6 are not
    // carried over.
    for (int kind = 1; ok && kind <= 6; ++kind) {
      CSingleLock lock(&m_lock, TRUE);
      for (const auto& entry : m_entries) {
        const CRVC3ObjectListItem* object = entry->Find(kind);
        if (!object) continue;
        // An object the file does not hold (a damaged index) is dropped.
        const uint64_t fileLength = m_file->GetLength();
        if (object->offset > fileLength || object->length > fileLength - object->offset) continue;
        std::vector<uint8_t> bytes;
        try {
          bytes.resize(static_cast<size_t>(object->length));
        } catch (const std::bad_alloc&) {
          ok = false;
          break;
        }
        if (m_file->Read(bytes.data(), bytes.size(), object->offset) != bytes.size()) {
          ok = false;
          break;
        }
        // The key is its own media path for either kind of file.
        if (temporary.WriteObject(entry->key, bytes.data(), kind, bytes.size(), object->sourceSize,
                                  &object->sourceTime, 0) != kOk) {
          ok = false;
          break;
        }
      }
    }
    // A compacted file whose index could not be saved (a full disk) names
    // nothing: it must never take the place of the file that does.
    ok = temporary.SaveIndex() && ok;
    // Closes the file and clears the dirty flag, so the destructor does not save a second time.
    temporary.Reset(false, true);
  }
  // The old file has to be closed before it can be replaced; this happens after a failed copy as
  // well.
  Reset(false, true);
  if (ok) replacement.Commit();
}

// Takes the entry out of the index in memory; its bytes stay in the file and count as unused. The
// entry on disk goes with the next SaveIndex.
int CRVC3File::RemoveEntry(const RvOSAL::RvPath& path) {
  if (const int code = Check()) return code;
  const RvOSAL::RvPath key = MakeKey(path);
  CSingleLock lock(&m_lock, TRUE);
  m_headerChanged = true;
  CRVC3FileListItem* entry = Find(key);
  if (!entry) return kNoEntry;
  for (const auto& object : entry->objects) m_unused += object.allocated;
  m_index.erase(Fold(key));
  // Has to happen before the entry is destroyed below, or a running enumeration would follow a
  // dead pointer. m_highest may keep the old pointer, as HighestThumbnail checks it by key.
  m_enumeration.erase(std::remove(m_enumeration.begin(), m_enumeration.end(), entry), m_enumeration.end());
  m_cursor = std::min(m_cursor, m_enumeration.size());
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == entry; }),
                  m_entries.end());
  return kOk;
}

// Drops the entries whose media file is not found and saves the index. For a global file only the
// drive of `folder` counts: its keys are paths without a drive, and the whole file is checked
// against that drive, not just the one folder.
int CRVC3File::RemoveMissingEntries(const RvOSAL::RvPath& folder) {
  if (const int code = Check()) return code;
  std::vector<RvOSAL::RvPath> missing;
  {
    CSingleLock lock(&m_lock, TRUE);
    CString base = m_global ? folder.GetDriveString() : folder.GetFolder();
    if (!m_global && !base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += "\\";
    for (const auto& entry : m_entries) {
      const CString full = base + (m_global ? entry->key.GetFullPathString() : entry->key.GetFileName());
      // Whatever keeps the attributes from being read counts as missing.
      if (GetFileAttributes(full) == INVALID_FILE_ATTRIBUTES) missing.push_back(RvOSAL::RvPath(full));
    }
  }
  // Done after the loop, because RemoveEntry erases from the m_entries that the loop walks.
  for (const auto& path : missing) RemoveEntry(path);
  SaveIndex();
  CRVC3Manager::GetInstance()->CleanGlobalFolder();
  return kOk;
}

// Takes a snapshot of the entries, ordered by the offset of their object of this kind, so that
// reading them in turn moves forward through the file. Entries added later are not in it, and
// ClearIndex empties it.
int CRVC3File::BeginEnumeration(int kind) {
  if (const int code = Check()) return code;
  CSingleLock lock(&m_lock, TRUE);
  auto offsetOf = [kind](CRVC3FileListItem* entry) {
    const CRVC3ObjectListItem* object = entry->Find(kind);
    // An entry without this kind is still listed, and comes first with offset 0.
    return object ? object->offset : 0;
  };
  m_enumeration.clear();
  // Among equal offsets a later entry goes first.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) m_enumeration.push_back(it->get());
  // The sort must be stable to keep the reversed order among equals: A and C at 300 and B without
  // an object, inserted as A, B, C, come out as B, C, A.
  std::stable_sort(m_enumeration.begin(), m_enumeration.end(),
                   [&](CRVC3FileListItem* a, CRVC3FileListItem* b) { return offsetOf(a) < offsetOf(b); });
  m_cursor = 0;
  return m_enumeration.empty() ? kNoMoreEntries : kOk;
}

// Hands out a copy of the key, so the caller holds nothing that a later removal could destroy. A
// disabled file answers kNotUsable here, not kDisabled.
int CRVC3File::NextEntry(RvOSAL::RvPath& key) {
  key = RvOSAL::RvPath();
  if (Check()) return kNotUsable;
  CSingleLock lock(&m_lock, TRUE);
  if (m_cursor >= m_enumeration.size()) return kNoMoreEntries;
  key = m_enumeration[m_cursor++]->key;
  return kOk;
}

// Takes effect in memory at once, as Check then turns calls away; nothing is written until
// SaveIndex.
int CRVC3File::SetDisabled(bool disabled) {
  m_disabled = disabled;
  m_headerChanged = true;
  return kOk;
}
