#pragma once
// The row of a place of the shell's namespace that is known by its
// identifier in a shell folder rather than by a path (the desktop, the home
// folder, the drive list). A file-system place gets a record of its folder;
// the drive list has none and shows the folder's name for it.

#include <memory>

#include "browser/items/CYVFileItem.h"

class CShellItemId;
class IShellPlaceFolder;

class CYVShellItem : public CYVFileItem {
 public:
  // Takes over the identifier from `holder`, which is left empty.
  CYVShellItem(IShellPlaceFolder* folder, std::unique_ptr<CShellItemId>& holder);

  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  void SetFileInfo(CFileInfo* record) override;

  const CString& GetParsingPath() const { return m_parsingPath; }
  const CShellItemId* GetItemId() const { return m_item.get(); }

 protected:
  ~CYVShellItem() override;

 private:
  bool GetShellName(DWORD form, CString& name) const;

  IShellPlaceFolder* m_folder;
  std::unique_ptr<CShellItemId> m_item;
  CString m_parsingPath;
};
