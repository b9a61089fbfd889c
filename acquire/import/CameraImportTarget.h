#pragma once
// The per-photo choices of one import (author, the camera's dates,
// categories) and their place in the "CameraImport" settings: the import
// window loads them when it opens and saves them when it closes.

#include <string>

#include "platform/base/CString.h"

class CCategoryList;

class CameraImportTarget {
 public:
  CameraImportTarget() = default;
  ~CameraImportTarget();
  CameraImportTarget(const CameraImportTarget&) = delete;
  CameraImportTarget& operator=(const CameraImportTarget&) = delete;

  // Missing categories are made in the media database (which must be open).
  void LoadImportOptions();
  void SaveImportOptions() const;

  // An empty author leaves every file's own.
  CString author;
  bool hasAuthor = false;
  bool fileDateFromExif = true;
  bool ignoreExifDate = false;

  CCategoryList* GetCategories() const { return m_categories; }
  // Takes a reference on `list` (null: none) and lets go of the former.
  void SetCategories(CCategoryList* list);

 private:
  CCategoryList* m_categories = nullptr;
};
