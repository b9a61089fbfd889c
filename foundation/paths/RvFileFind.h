#pragma once
// Walks the entries of a folder that match a mask, over the platform's file
// search.

#include "foundation/paths/RvPath.h"
#include "platform/files/FileApi.h"

namespace RvOSAL {

class RvFileFind {
 public:
  RvFileFind();
  explicit RvFileFind(const RvPath& path, LPCSTR mask = nullptr);
  explicit RvFileFind(LPCSTR path, LPCSTR mask = nullptr);
  RvFileFind(const RvFileFind&) = delete;
  RvFileFind& operator=(const RvFileFind&) = delete;
  virtual ~RvFileFind();

  virtual void Close();
  // A folder path searches the folder for `mask` ("*" when null); any other
  // path is itself the pattern.
  virtual bool FindFirst(const RvPath& path, LPCSTR mask = nullptr);
  bool FindFirst(LPCSTR path, LPCSTR mask = nullptr) { return FindFirst(RvPath(path), mask); }
  virtual bool FindNext();
  virtual bool IsFound() const;

  void GetFindData(WIN32_FIND_DATA& data) const { data = m_data; }
  bool IsDots() const;
  bool IsDirectory() const;
  ULONGLONG GetFileSize() const;
  FILETIME GetLastAccessTime() const { return m_data.ftLastAccessTime; }
  FILETIME GetLastWriteTime() const { return m_data.ftLastWriteTime; }
  DWORD GetLastError() const { return m_lastError; }
  // The entry as a full path; a folder ends in a backslash.
  RvPath GetFoundPath() const;
  // The entry without drive or folder: "name\" or "name.ext".
  RvPath GetFoundRelativePath() const;
  // The folder being searched.
  const RvPath& GetSearchFolder() const { return m_folder; }

 protected:
  bool Start(const CString& pattern, const RvPath& folder);

  HANDLE m_handle = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATA m_data{};
  RvPath m_folder;
  bool m_found = true;
  DWORD m_lastError = 0;
};

}  // namespace RvOSAL
