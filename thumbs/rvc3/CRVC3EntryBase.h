#pragma once
// One media file's (or folder's) entry of one kind in its folder's RVC3
// cache files. Binds to the folder's pair through the cache manager when
// made and gives it back when destroyed; every operation answers 2 without
// a pair.

#include <cstdint>

#include "foundation/paths/RvPath.h"
#include "platform/base/WinTypes.h"

class CRVC3Files;

class CRVC3EntryBase {
 public:
  // Unbound: no path, kind 0, no pair; a directory rebinds it.
  CRVC3EntryBase() = default;
  CRVC3EntryBase(const RvOSAL::RvPath& path, int kind, UINT driveType, DWORD serial);
  virtual ~CRVC3EntryBase();
  CRVC3EntryBase(const CRVC3EntryBase&) = delete;
  CRVC3EntryBase& operator=(const CRVC3EntryBase&) = delete;

  int GetLength(uint64_t& length);
  int GetTime(FILETIME& time);
  int GetSourceSize(uint64_t& size);
  int Read(void* buffer, uint64_t& length, uint64_t skip);
  int Write(const void* data, uint64_t length, uint64_t sourceSize, const FILETIME* sourceTime, uint64_t position);
  // Stands for another entry from now on; takes `files` with the reference
  // the caller added.
  void Rebind(const RvOSAL::RvPath& path, int kind, UINT driveType, DWORD serial, CRVC3Files* files);

  const RvOSAL::RvPath& GetPath() const { return m_path; }
  int GetKind() const { return m_kind; }
  bool HasFiles() const { return m_files != nullptr; }

 protected:
  CRVC3Files* GetFiles() const { return m_files; }
  UINT GetDriveType() const { return m_driveType; }
  DWORD GetSerial() const { return m_serial; }

 private:
  int m_kind = 0;
  CRVC3Files* m_files = nullptr;
  UINT m_driveType = 0;
  DWORD m_serial = 0;
  RvOSAL::RvPath m_path;
};
