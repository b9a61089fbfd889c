#include "faces/binding/CCBFileStream.h"

#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"

CCBFileStream::CCBFileStream(const char* path, bool create) { Open(path, create); }

CCBFileStream::~CCBFileStream() { Close(); }

bool CCBFileStream::Open(const char* path, bool create) {
  Close();
  m_path = path ? path : "";
  if (m_path.empty()) return false;
  // A file only read is opened for reading, so that a database on a
  // read-only folder still loads.
  m_handle = create ? CreateFile(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)
                    : CreateFile(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_handle == INVALID_HANDLE_VALUE) return false;
  if (create) {
    // Face data tells who is in the user's photos: the user's alone.
    platform::SetFilePermissions(m_path, 0600);
    m_size = 0;
  } else {
    LARGE_INTEGER size{};
    // The libraries count in 32 bits; a larger file is no face data.
    if (!GetFileSizeEx(m_handle, &size) || size.QuadPart > 0x7FFFFFFF) {
      Close();
      m_path = path;
      return false;
    }
    m_size = static_cast<DWORD>(size.QuadPart);
  }
  return true;
}

void CCBFileStream::Close() {
  if (m_handle == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_handle);
  m_handle = INVALID_HANDLE_VALUE;
  m_path.clear();
  m_size = 0;
}

EGXRReturn CCBFileStream::Read(unsigned char* buffer, int& length) {
  if (!IsOpen() || length < 0) return GXR_Error;
  const DWORD wanted = static_cast<DWORD>(length);
  length = 0;
  DWORD done = 0;
  if (!ReadFile(m_handle, buffer, wanted, &done, nullptr)) return GXR_Error;
  length = static_cast<int>(done);
  return GXR_Ok;
}

EGXRReturn CCBFileStream::Write(const unsigned char* data, int length) {
  if (!IsOpen() || length < 0) return GXR_Error;
  DWORD done = 0;
  return WriteFile(m_handle, data, static_cast<DWORD>(length), &done, nullptr) && done == static_cast<DWORD>(length)
             ? GXR_Ok
             : GXR_Error;
}
