#include "files/model/CFileInfoEx.h"

CFileInfoEx::CFileInfoEx(const CFileInfoEx& other) : CFileInfo(other), m_picture(other.m_picture) {
  SetCategoryList(other.m_categories);
}

CFileInfoEx& CFileInfoEx::operator=(const CFileInfoEx& other) {
  if (this == &other) return *this;
  CopyFrom(other);
  SetCategoryList(other.m_categories);
  m_picture = other.m_picture;
  return *this;
}

CFileInfoEx::~CFileInfoEx() {
  if (m_categories) m_categories->Release();
}

void CFileInfoEx::SetCategoryList(IRecordCategoryList* list) {
  // The new list is held before the old one goes, which may be the same.
  if (list) list->AddRef();
  if (m_categories) m_categories->Release();
  m_categories = list;
}
