#pragma once
// A media-file record that also carries the file's keyword categories and
// a song's attached picture. The database handler fills the list when it
// reads such a record and gives the file exactly its categories when it
// writes it; the tag writer writes the picture when it was changed.

#include "files/model/CEasyPicViewer.h"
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

  // A copy of `picture`, with its changed mark.
  void SetPicture(const CEasyPicViewer& picture) { m_picture = picture; }
  const CEasyPicViewer& GetPicture() const { return m_picture; }
  CEasyPicViewer& GetPicture() { return m_picture; }

 private:
  IRecordCategoryList* m_categories = nullptr;
  CEasyPicViewer m_picture;
};
