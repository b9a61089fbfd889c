#pragma once
// The file an encoder writes: a temporary file beside the target, renamed
// over it only once the encoder has finished it. A failed or abandoned
// encoding removes the temporary file, so no partial file is ever left
// under the target's name.

#include <string>

#include "platform/base/WinTypes.h"

class CEncoderOutputFile {
 public:
  CEncoderOutputFile() = default;
  ~CEncoderOutputFile() { Discard(); }
  CEncoderOutputFile(const CEncoderOutputFile&) = delete;
  CEncoderOutputFile& operator=(const CEncoderOutputFile&) = delete;

  // Makes the temporary file; with `openHandle` it is open for writing,
  // else only its name is reserved for a writer of its own.
  bool Create(LPCSTR target, bool openHandle = true);
  bool IsCreated() const { return !m_temporary.empty(); }
  const std::string& GetTemporaryPath() const { return m_temporary; }
  const std::string& GetTargetPath() const { return m_target; }

  // False on a short write, whose bytes still count in GetSize.
  bool Write(const void* data, DWORD bytes);
  bool WriteAt(DWORD offset, const void* data, DWORD bytes);
  // Cuts the file to `size` bytes (no more than it holds).
  bool Truncate(DWORD size);
  DWORD GetSize() const { return m_size; }

  // Closes the file and renames it over the target; false (and the file
  // removed) when that fails.
  bool Commit();
  // Closes and removes the temporary file.
  void Discard();

 private:
  void CloseHandle();

  std::string m_target;
  std::string m_temporary;
  HANDLE m_file = INVALID_HANDLE_VALUE;
  DWORD m_size = 0;
};
