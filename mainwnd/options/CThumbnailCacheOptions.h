#pragma once
// The Explorer page's view of the process's RVC3 cache manager (made on
// first use). Cache files are moved to a new central folder one by one,
// without replacing a file of the same name there.

#include "ui/options/IThumbnailCacheOptions.h"

class CThumbnailCacheOptions : public IThumbnailCacheOptions {
 public:
  bool IsCacheOn() override;
  void SetCacheOn(bool on) override;
  bool IsCentral() override;
  void SetCentral(bool central) override;
  CString GetCentralFolder() override;
  void SetCentralFolder(const CString& folder) override;
  bool IsLimitOn() override;
  void SetLimitOn(bool on) override;
  int GetMaxSizeGB() override;
  void SetMaxSizeGB(int gigabytes) override;
  unsigned CountCacheFiles(const CString& folder) override;
  void MoveCacheFiles(const CString& from, const CString& to) override;
};
