#pragma once
// A media-file record that also carries the file's keyword categories. The
// database handler fills the list when it reads such a record and gives
// the file exactly its categories when it writes it.

#include "files/model/CFileInfo.h"
#include "files/model/IRecordCategoryList.h"

class CFileInfoEx : public CFileInfo {
 public:
  CFileInfoEx() = default;
  // The record's parts, without categories.
  explicit CFileInfoEx(const CFileInfo& record) : CFileInfo(record) {}
  CFileInfoEx(const CFileInfoEx& other);
  // Copies the record and shares the other's list.
  CFileInfoEx& operator=(const CFileInfoEx& other);
  ~CFileInfoEx() override;

  // Takes a reference on `list` (null: none) and lets go of the former.
  void SetCategoryList(IRecordCategoryList* list);
  // No new reference.
  IRecordCategoryList* GetCategoryList() const { return m_categories; }

 private:
  IRecordCategoryList* m_categories = nullptr;
};
