#pragma once
// The size and the creation, modification and last-access times of a file,
// or the total size and the range of times of a selection, in the user's
// locale.

#include "platform/base/CString.h"

class CFileInfo;
class CFileInfoArray;
class CWnd;

class CCommonFileInfoPage {
 public:
  enum Control { kSize = 5046, kCreated = 5047, kModified = 5048, kAccessed = 5049, kMediaType = 5050 };

  void SetWindow(CWnd* dialog) { m_window = dialog; }
  void LoadFromFile(const CFileInfo* record, const CFileInfoArray* selection);

  CString m_size, m_created, m_modified, m_accessed, m_mediaType;

 private:
  CWnd* m_window = nullptr;
};
