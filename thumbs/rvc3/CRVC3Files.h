#pragma once
// The two cache files of one folder, the global and the local one, asked
// in a lookup order: reads take the first file that answers, writes go to
// the first that takes them. Reference-counted by its users; the cache
// manager deletes pairs that nobody holds.

#include <atomic>
#include <cstdint>

#include "foundation/paths/RvPath.h"
#include "platform/base/WinTypes.h"
#include "thumbs/rvc3/CRVC3File.h"

class CRVC3Files {
 public:
  CRVC3Files(const RvOSAL::RvPath& globalName, const RvOSAL::RvPath& localName, UINT driveType, DWORD serial,
             bool globalFirst, uint16_t divisor, int bufferMode);
  virtual ~CRVC3Files();
  CRVC3Files(const CRVC3Files&) = delete;
  CRVC3Files& operator=(const CRVC3Files&) = delete;

  LONG AddRef();
  // Gives a reference back; the manager deletes the pair later.
  LONG Release();
  LONG GetReferenceCount() const { return m_refs; }
  DWORD GetLastUse() const { return m_lastUse.load(std::memory_order_relaxed); }
  void Touch();
  bool IsUsable() const { return m_usable; }

  int ReadObject(const RvOSAL::RvPath& path, void* buffer, int kind, uint64_t& length, uint64_t skip);
  int GetObjectLength(const RvOSAL::RvPath& path, int kind, uint64_t& length);
  int GetObjectTime(const RvOSAL::RvPath& path, int kind, FILETIME& time);
  int GetObjectSourceSize(const RvOSAL::RvPath& path, int kind, uint64_t& size);
  int WriteObject(const RvOSAL::RvPath& path, const void* data, int kind, uint64_t length, uint64_t sourceSize,
                  const FILETIME* sourceTime, uint64_t position);
  int RemoveEntry(const RvOSAL::RvPath& path);
  int RemoveMissingEntries(const RvOSAL::RvPath& folder);
  int SetDisabled(bool disabled);
  int BeginEnumeration(int kind);
  int NextEntry(RvOSAL::RvPath& key);
  CString GetGlobalPath() const { return m_global.GetPath().GetFullPathString(); }
  CString GetLocalPath() const { return m_local.GetPath().GetFullPathString(); }
  int GetBufferMode() const { return m_bufferMode; }
  void SetBufferMode(int bufferMode);

 private:
  // Opens a file before it is asked, unless it was opened since its last
  // full reset (with creation, for a write).
  void EnsureOpen(int which, bool create);
  CRVC3File& File(int which) { return which == 0 ? m_global : m_local; }
  template <typename Ask>
  int AskInOrder(Ask ask);

  bool m_usable = false;
  int m_order[2];  // 0 the global file, 1 the local one
  CRVC3File m_global;
  CRVC3File m_local;
  // Serialises the opening of the two files; taken before a file's lock.
  CCriticalSection m_openLock;
  bool m_openedWithCreate[2] = {false, false};
  CRVC3File* m_enumerationFile = nullptr;
  int m_bufferMode;
  LONG m_refs = 0;
  // Touched by every worker that reads the cache, with no lock held; only
  // the age matters, so any recent value will do.
  std::atomic<DWORD> m_lastUse{0};
};
