#pragma once
// The persistent thumbnail and preview cache as the Explorer page sets it:
// on or off, one central folder or a cache file per photo folder, and a
// size limit of the central folder. The options routine hands the page the
// cache manager's side of it.

#include "platform/base/CString.h"

class IThumbnailCacheOptions {
 public:
  virtual ~IThumbnailCacheOptions() = default;
  virtual bool IsCacheOn() = 0;
  virtual void SetCacheOn(bool on) = 0;
  virtual bool IsCentral() = 0;
  virtual void SetCentral(bool central) = 0;
  virtual CString GetCentralFolder() = 0;
  virtual void SetCentralFolder(const CString& folder) = 0;
  virtual bool IsLimitOn() = 0;
  virtual void SetLimitOn(bool on) = 0;
  virtual int GetMaxSizeGB() = 0;
  virtual void SetMaxSizeGB(int gigabytes) = 0;
  // The cache files (".rvc3", not folders) in `folder`.
  virtual unsigned CountCacheFiles(const CString& folder) = 0;
  virtual void MoveCacheFiles(const CString& from, const CString& to) = 0;
};
