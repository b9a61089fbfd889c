#pragma once
// A file as the face libraries' stream, for one load: opened at
// construction, closed at destruction or by Close. The size is the file's
// at opening and does not follow writes.

#include <string>

#include "libs/lentix/IGXR_CBStream.h"
#include "platform/base/WinTypes.h"

class CCBFileStream : public IGXR_CBStream {
 public:
  // With `create` the file is made anew (only the user may read it).
  CCBFileStream(const char* path, bool create);
  ~CCBFileStream() override;
  CCBFileStream(const CCBFileStream&) = delete;
  CCBFileStream& operator=(const CCBFileStream&) = delete;

  bool Open(const char* path, bool create);
  void Close();
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

  EGXRReturn Read(unsigned char* buffer, int& length) override;
  EGXRReturn Write(const unsigned char* data, int length) override;
  int GetSize() override { return IsOpen() ? static_cast<int>(m_size) : 0; }

 private:
  std::string m_path;
  DWORD m_size = 0;
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};
