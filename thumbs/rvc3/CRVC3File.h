#pragma once
// One RVC3 cache file: per-file derived data (thumbnails, previews, face
// data, folder sources) of the media files of one folder, found by a key
// made from the media file's path. The file is a 28-byte header, an index
// area of entry records and a data area of objects; an in-place change
// marks the header dirty first, so a file left dirty by a crash is never
// trusted but rebuilt.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/paths/RvPath.h"
#include "platform/base/WinTypes.h"
#include "platform/kernel/CCriticalSection.h"

class CRVC3File {
 public:
  class CCache;

  // Result codes of the cache file operations.
  enum Result {
    kOk = 1,
    kNotUsable = 2,
    kNotOpen = 3,
    kReadOnly = 4,
    kNoEntry = 5,
    kNoObject = 6,
    kCannotDecode = 7,
    kNoMoreEntries = 8,
    kDisabled = 10,
    kFilesInUse = 11,
    kObjectTooShort = 13,
  };
  // Object kinds.
  enum Kind { kThumbnail = 1, kFaceData = 4, kFolderSource = 5, kPhotoPreview = 6 };

  static constexpr uint32_t kHeaderSize = 28;
  static constexpr uint32_t kFormatVersion = 4;
  static constexpr uint32_t kLocalIndexArea = 65536;
  static constexpr uint32_t kGlobalIndexArea = 92160;

  struct CRVC3ObjectListItem {
    int kind = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
    uint64_t allocated = 0;
    uint64_t sourceSize = 0;
    FILETIME sourceTime{};
  };

  class CRVC3FileListItem {
   public:
    virtual ~CRVC3FileListItem() = default;
    CRVC3ObjectListItem* Find(int kind);
    CCriticalSection lock;
    std::vector<CRVC3ObjectListItem> objects;
    RvOSAL::RvPath key;
  };

  CRVC3File();
  virtual ~CRVC3File();
  CRVC3File(const CRVC3File&) = delete;
  CRVC3File& operator=(const CRVC3File&) = delete;

  void SetUp(const RvOSAL::RvPath& path, UINT driveType, DWORD serial, bool global, uint16_t divisor, int bufferMode);
  bool Open(bool create);
  int ReadObject(const RvOSAL::RvPath& path, void* buffer, int kind, uint64_t& length, uint64_t skip);
  int GetObjectLength(const RvOSAL::RvPath& path, int kind, uint64_t& length);
  int GetObjectTime(const RvOSAL::RvPath& path, int kind, FILETIME& time);
  int GetObjectSourceSize(const RvOSAL::RvPath& path, int kind, uint64_t& size);
  int WriteObject(const RvOSAL::RvPath& path, const void* data, int kind, uint64_t length, uint64_t sourceSize,
                  const FILETIME* sourceTime, uint64_t position);
  int RemoveEntry(const RvOSAL::RvPath& path);
  // Removes the entries whose media file in `folder` no longer exists.
  int RemoveMissingEntries(const RvOSAL::RvPath& folder);
  int BeginEnumeration(int kind);
  // The key of the next entry, as a path.
  int NextEntry(RvOSAL::RvPath& key);
  int SetDisabled(bool disabled);
  int GetStatus() const { return m_disabled ? kDisabled : kOk; }
  // False when the index is not saved (a full disk): the file then holds
  // the last saved index, or its mark.
  bool SaveIndex();
  void Reset(bool deleteFile, bool full);
  void Rewrite();
  const RvOSAL::RvPath& GetPath() const { return m_path; }
  bool IsOpenedOnce() const { return m_openedOnce; }
  bool IsUsable() const;
  bool IsDisabled() const { return m_disabled; }
  void SetBufferMode(int bufferMode) { m_bufferMode = bufferMode; }

  uint64_t GetEndOfData() const { return m_endOfData; }
  uint64_t GetUnusedBytes() const { return m_unused; }
  uint32_t GetIndexAreaSize() const { return m_indexAreaSize; }

 private:
  int Check() const;
  RvOSAL::RvPath MakeKey(const RvOSAL::RvPath& path) const;
  static std::string Fold(const RvOSAL::RvPath& key);
  CRVC3FileListItem* Find(const RvOSAL::RvPath& key) const;
  // The object of `kind` stored for `path`, or kNoEntry/kNoObject in `code`.
  // The caller holds m_lock.
  const CRVC3ObjectListItem* FindObject(const RvOSAL::RvPath& path, int kind, int& code) const;
  CRVC3FileListItem* Insert(const RvOSAL::RvPath& key);
  void ClearIndex();
  bool Load();
  void ParseIndex(const std::vector<uint8_t>& area);
  void SetIndexDirty(bool dirty);
  uint64_t AllocateThumbnailSpace(uint64_t size);
  // The thumbnail at the greatest offset (the first of the entries' order
  // among equal ones), or null; remembered between calls, since looking
  // through every entry for each new thumbnail made filling a folder's
  // cache grow with the square of its photos.
  const CRVC3ObjectListItem* HighestThumbnail();
  // A thumbnail of `entry` now stands at `offset`.
  void NoteThumbnailPlaced(CRVC3FileListItem* entry, uint64_t offset);
  void ForgetHighestThumbnail() { m_highest.known = false; }
  uint64_t MoveObjectToEnd(uint64_t offset);
  bool CopyObject(CRVC3ObjectListItem& object, uint64_t destination);
  // False when nothing in the data area can make room.
  bool IncreaseIndexSize();
  void ResetSizes();
  std::vector<uint8_t> BuildIndex() const;
  // Whether the index last saved names any of these bytes: they are kept
  // as they are until the next save, so a file left with its mark (a crash,
  // a full disk) still holds what its saved index says.
  bool NamedBySavedIndex(uint64_t offset, uint64_t length) const;
  void RememberSavedIndex();
  // A file left marked: keeps the entries whose records read back whole
  // and whose bytes no other object or the index claims.
  void DropDoubtfulEntries();

  bool m_indexDirty = false;
  bool m_headerChanged = false;
  bool m_disabled = false;
  bool m_global = false;
  bool m_openedOnce = false;
  double m_rewriteThreshold = 0.3;
  std::unique_ptr<CCache> m_file;
  RvOSAL::RvPath m_path;
  UINT m_driveType = 0;
  DWORD m_serial = 0;
  uint16_t m_divisor = 1;
  int m_bufferMode = 0;
  mutable CCriticalSection m_lock;
  // The entries in the order they were made or loaded, and by folded key.
  std::vector<std::unique_ptr<CRVC3FileListItem>> m_entries;
  std::map<std::string, CRVC3FileListItem*> m_index;
  std::vector<CRVC3FileListItem*> m_enumeration;
  size_t m_cursor = 0;
  uint64_t m_endOfData = kHeaderSize + kLocalIndexArea;
  uint64_t m_unused = 0;
  uint32_t m_entryCount = 0;
  uint32_t m_indexAreaSize = kLocalIndexArea;
  // What HighestThumbnail found, with the entry's folded key: an entry
  // removed since is no longer in m_index under it. `entry` null: none.
  struct Highest {
    bool known = false;
    CRVC3FileListItem* entry = nullptr;
    uint64_t offset = 0;
    std::string folded;
  } m_highest;
  // The objects' places in the index last saved (offset, end), by offset.
  std::vector<std::pair<uint64_t, uint64_t>> m_savedPlaces;
};

// Removes the compaction temporaries of `cacheFile` (drive form) whose
// writer is gone.
void RemoveAbandonedRewrites(const CString& cacheFile);
