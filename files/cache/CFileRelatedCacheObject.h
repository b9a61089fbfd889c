#pragma once
// The hidden per-folder cache file "RVFileRelatedCache.RVC2": for each file
// of the folder an index entry with its name, and under it a chain of data
// objects identified by the caller's 32-bit keys.
//
// On disk (all values 32-bit little-endian signed):
//   header  16 bytes: 16, 1, waste, offset of the first entry or -1
//   entry  268 bytes: next (relative to entry end) or -1,
//                     first object (relative to entry end) or -1, name[260]
//   object  12 bytes + data: next (relative to header end) or -1, key, length
// Space given up is counted as waste and reclaimed by compacting the file
// once four times the waste exceeds the file's length.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/cache/IFileRelatedCacheObject.h"
#include "platform/base/CString.h"

class CFileRelatedCacheFile;
class IFileRelatedCacheObjectFileAccessFactory;

class CFileRelatedCacheObject : public IFileRelatedCacheObject {
 public:
  static constexpr LONG HeaderSize = 16;
  static constexpr LONG EntrySize = 268;
  static constexpr LONG ObjectHeaderSize = 12;
  static constexpr int NameSize = 260;

  struct _TChainInfo {
    LONG offset = -1;
    LONG prevOffset = -1;
    LONG next = -1;
    LONG firstObject = -1;
    char name[NameSize] = {};
  };
  struct _TObjInfo {
    LONG offset = -1;
    LONG prevOffset = -1;
    _TChainInfo chain;
    LONG next = -1;
    LONG key = 0;
    LONG length = 0;
  };

  explicit CFileRelatedCacheObject(IFileRelatedCacheObjectFileAccessFactory* factory);
  ~CFileRelatedCacheObject() override;
  CFileRelatedCacheObject(const CFileRelatedCacheObject&) = delete;
  CFileRelatedCacheObject& operator=(const CFileRelatedCacheObject&) = delete;

  BOOL SelectFile(const char* path, const DWORD* volumeSerial = nullptr) override;
  BOOL IsOpen() override;
  BOOL RemoveFile(const char* path, const DWORD* volumeSerial = nullptr) override;
  void CleanFolder(const char* folder) override;
  BOOL SelectFirstFile(const char* folder, const DWORD* volumeSerial, CString& name) override;
  BOOL SelectNextFile(CString* name) override;
  void GetCacheFileName(const char* path, const DWORD* volumeSerial, CString& cacheFile, CString& name,
                        CString* folder) override;
  // No cache class keeps media caches elsewhere: always 0.
  BOOL GetMediumCacheFile(CString& path, const char* mediumName) override;

  BOOL IsEntryMissing() override { return m_entryMissing; }
  BOOL WriteObject(LONG key, const void* data, DWORD length, DWORD offset, DWORD totalSize) override;
  BOOL ReadObject(LONG key, void* buffer, DWORD length, DWORD offset) override;
  DWORD GetObjectSize(LONG key) override;

  BOOL IsReadOnly() const { return m_readOnly; }
  // Lets the cache file go; the next selection opens it again.
  void Close();

 private:
  // Runs one public operation: a file error or a damaged file ends it with 0,
  // and the factory's lock is always released afterwards.
  DWORD Guarded(const std::function<DWORD()>& body);
  // After damage: an empty cache (an empty index when it cannot be written).
  void StartAfresh();

  CFileRelatedCacheFile& File();
  void OpenCacheFile(const CString& path);
  void CloseCacheFile();
  void ReadIndex();
  bool ReadChain();
  bool NextFile(CString* name);
  void Reset();
  LONG ReadLong(LONG offset);
  void WriteLong(LONG offset, LONG value);
  void AddWaste(LONG amount);
  _TChainInfo ReadEntry(LONG offset);
  void WriteEntry(const _TChainInfo& entry);
  void WriteObjectHeader(const _TObjInfo& object);
  _TChainInfo& AppendEntry(const std::string& name);
  // Walks the entry's objects; with a key, stops at the first object that
  // has it. `all` collects every object met.
  bool FindObject(const _TChainInfo& entry, const LONG* key, _TObjInfo& found, std::vector<_TObjInfo>* all);
  // The object of `key` under the selected file's entry.
  bool FindSelectedObject(LONG key, _TObjInfo& object);
  void PlaceObject(_TChainInfo& entry, LONG newLength, _TObjInfo& object);
  void RemoveEntry(const std::string& name);
  void Compact(bool checkMissing, const CString& folder);
  void CompactIfWasteful();
  LONG FileLength();

  IFileRelatedCacheObjectFileAccessFactory* m_factory;  // not owned
  std::unique_ptr<CFileRelatedCacheFile> m_file;
  std::map<std::string, _TChainInfo> m_index;
  std::string m_lastEntryName;
  std::string m_selectedName;
  CString m_cachePath;
  BOOL m_entryMissing = FALSE;
  // The entry SelectNextFile hands out next; m_cursorActive is false when no
  // enumeration runs.
  bool m_cursorActive = false;
  std::map<std::string, _TChainInfo>::iterator m_cursor;
  BOOL m_readOnly = FALSE;
};
