#include "foundation/paths/RvFileFind.h"

#include <cstring>

#include "platform/base/WinError.h"

namespace RvOSAL {

RvFileFind::RvFileFind() = default;

RvFileFind::RvFileFind(const RvPath& path, LPCSTR mask) { FindFirst(path, mask); }

RvFileFind::RvFileFind(LPCSTR path, LPCSTR mask) { FindFirst(RvPath(path), mask); }

RvFileFind::~RvFileFind() { Close(); }

void RvFileFind::Close() {
  if (m_handle == INVALID_HANDLE_VALUE) return;
  FindClose(m_handle);
  m_handle = INVALID_HANDLE_VALUE;
  m_data = WIN32_FIND_DATA{};
  m_found = false;
}

bool RvFileFind::Start(const CString& pattern, const RvPath& folder) {
  m_folder = folder;
  m_handle = FindFirstFile(pattern, &m_data);
  if (m_handle == INVALID_HANDLE_VALUE) {
    m_lastError = ::GetLastError();
    m_data = WIN32_FIND_DATA{};
    m_found = false;
    return false;
  }
  m_lastError = 0;
  m_found = true;
  return true;
}

bool RvFileFind::FindFirst(const RvPath& path, LPCSTR mask) {
  Close();
  if (path.IsFolder()) return Start(path.GetFullPathString() + (mask ? mask : "*"), path);
  return Start(path.GetFullPathString(), RvPath(path.GetFolder()));
}

bool RvFileFind::FindNext() {
  if (m_handle == INVALID_HANDLE_VALUE) return false;
  if (!FindNextFile(m_handle, &m_data)) {
    m_found = false;
    return false;
  }
  return true;
}

bool RvFileFind::IsFound() const { return m_handle != INVALID_HANDLE_VALUE && m_found; }

bool RvFileFind::IsDots() const {
  return std::strcmp(m_data.cFileName, ".") == 0 || std::strcmp(m_data.cFileName, "..") == 0;
}

bool RvFileFind::IsDirectory() const {
  return m_handle != INVALID_HANDLE_VALUE && (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

ULONGLONG RvFileFind::GetFileSize() const {
  if (m_handle == INVALID_HANDLE_VALUE) return 0;
  return (static_cast<ULONGLONG>(m_data.nFileSizeHigh) << 32) | m_data.nFileSizeLow;
}

RvPath RvFileFind::GetFoundPath() const {
  RvPath found(m_folder);
  if (IsDirectory()) {
    found.AppendFolderText(m_data.cFileName);
    return found;
  }
  RvPath::Combine(m_folder, RvPath(m_data.cFileName), found);
  return found;
}

RvPath RvFileFind::GetFoundRelativePath() const {
  RvPath relative;
  if (IsDirectory()) {
    relative.SetDirectory(CString(m_data.cFileName));
    return relative;
  }
  RvPath::Combine(RvPath(), RvPath(m_data.cFileName), relative);
  return relative;
}

}  // namespace RvOSAL
