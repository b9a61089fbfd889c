/*
 * Splits a cache into two abstract halves and joins them again in one interface. The data half
 * takes keys but no path, so a file has to be selected through the control half before objects are
 * read or written.
 */
#pragma once
// The per-folder cache as its users see it: selecting a file of a folder
// (control) and reading and writing that file's keyed data objects (data).

#include "platform/base/WinTypes.h"

class CString;

class IFileRelatedCacheObjectControl {
 public:
  virtual BOOL SelectFile(const char* path, const DWORD* volumeSerial = nullptr) = 0;
  virtual BOOL IsOpen() = 0;
  virtual BOOL RemoveFile(const char* path, const DWORD* volumeSerial = nullptr) = 0;
  virtual void CleanFolder(const char* folder) = 0;
  virtual BOOL SelectFirstFile(const char* folder, const DWORD* volumeSerial, CString& name) = 0;
  virtual BOOL SelectNextFile(CString* name) = 0;
  virtual ~IFileRelatedCacheObjectControl() = default;
  virtual void GetCacheFileName(const char* path, const DWORD* volumeSerial, CString& cacheFile, CString& name,
                                CString* folder) = 0;
  virtual BOOL GetMediumCacheFile(CString& path, const char* mediumName) = 0;
};

class IFileRelatedCacheObjectData {
 public:
  virtual BOOL IsEntryMissing() = 0;
  virtual BOOL IsOpen() = 0;
  virtual BOOL WriteObject(LONG key, const void* data, DWORD length, DWORD offset, DWORD totalSize) = 0;
  virtual BOOL ReadObject(LONG key, void* buffer, DWORD length, DWORD offset) = 0;
  virtual DWORD GetObjectSize(LONG key) = 0;

 protected:
  // Protected and not virtual: a cache cannot be deleted through the data half, only through the
  // control half's virtual destructor.
  ~IFileRelatedCacheObjectData() = default;
};

// Both halves declare IsOpen; the using-declaration keeps an unqualified call from being
// ambiguous, and one override serves both.
class IFileRelatedCacheObject : public IFileRelatedCacheObjectControl, public IFileRelatedCacheObjectData {
 public:
  using IFileRelatedCacheObjectControl::IsOpen;
};
