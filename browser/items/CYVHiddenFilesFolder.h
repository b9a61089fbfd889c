#pragma once
// A pseudo folder at the end of a listing that gathers the listing's hidden
// files and folders and can make them visible again. It lives for one
// listing: the refresh clears it and the read of the folder fills it anew.

#include <set>

#include "browser/items/CYVDesktopItem.h"

class CYVHiddenFilesFolder : public CYVDesktopItem {
 public:
  static constexpr UINT kCountTextId = 61563;

  CYVHiddenFilesFolder();

  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  void ClearSeenFlag() override;

  // Takes one reference on a record not gathered yet (same path without
  // regard to case, same volume).
  void AddHiddenRecord(CFileInfo* record);
  // Makes every gathered record visible again in the database (folders) or
  // in the record and its tags; does nothing while the database is closed.
  void UnhideAll();
  int GetCount() const { return m_count; }

 protected:
  ~CYVHiddenFilesFolder() override;

 private:
  struct PathThenVolume {
    bool operator()(const CFileInfo* a, const CFileInfo* b) const;
  };
  void ReleaseAll();

  std::set<CFileInfo*, PathThenVolume> m_records;
  int m_count = 0;
};
