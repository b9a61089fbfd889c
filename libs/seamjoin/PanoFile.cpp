/*
 * Wraps one file handle, where null means closed, and moves whole buffers or fails. OpenRead and
 * Create close any earlier file first, and the transfer and seek methods need one of them to have
 * succeeded.
 */
#include "libs/seamjoin/PanoFile.h"

#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"

namespace seamjoin {

bool PanoFile::OpenRead(const std::string& path) {
  Close();
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A failed open returns INVALID_HANDLE_VALUE, which is not null and would make IsOpen report
  // true if stored.
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = file;
  return true;
}

bool PanoFile::Create(const std::string& path) {
  Close();
  // An existing file is emptied, and share mode 0 keeps others from opening it meanwhile.
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = file;
  return true;
}

void PanoFile::Close() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool PanoFile::Read(void* buffer, size_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    // One call takes a 32-bit count, so larger buffers go in pieces of 1 GiB.
    const DWORD part = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD read = 0;
    // Success with zero bytes means the end of the file; without that test the loop would never
    // finish.
    if (!ReadFile(static_cast<HANDLE>(handle_), bytes, part, &read, nullptr) || read == 0) return false;
    bytes += read;
    count -= read;
  }
  return true;
}

bool PanoFile::Write(const void* buffer, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    const DWORD part = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), bytes, part, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

bool PanoFile::SeekTo(uint64_t position) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(static_cast<HANDLE>(handle_), to, nullptr, FILE_BEGIN) != FALSE;
}

uint64_t PanoFile::Size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(static_cast<HANDLE>(handle_), &size)) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

bool PanoFile::Remove(const std::string& path) { return DeleteFile(path.c_str()) != FALSE; }

}  // namespace seamjoin
