#pragma once
// A file to rename that is nothing but a counted record and an index.

#include "fileinfo/rename/CRenameCB.h"

class CRenameFileItem : public CRenameCB {
 public:
  CRenameFileItem(CFileInfo* record, int index);
  CRenameFileItem(const CRenameFileItem&) = delete;
  CRenameFileItem& operator=(const CRenameFileItem&) = delete;

  CFileInfo* GetFileInfo() override { return m_record; }
  void SetFileInfoRef(CFileInfo** record) override;
  void SetFileInfo(CFileInfo* record) override;
  int* GetIndex() override { return &m_index; }
  // Deletes the item.
  void Release() override;

 private:
  virtual ~CRenameFileItem();

  CFileInfo* m_record = nullptr;
  int m_index;
};
