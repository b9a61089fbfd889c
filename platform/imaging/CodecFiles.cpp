#include "platform/imaging/CodecFiles.h"

#include <string>
#include <string_view>

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/kernel/Synch.h"

namespace lumira::imaging::codec {

int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

bool ReadWholeFile(const char* path, std::vector<uint8_t>& data, size_t limit) {
  if (!path || !*path) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  bool ok = high == 0 && low != INVALID_FILE_SIZE && low < 0x7FFFFFFF && low <= limit;
  if (ok) {
    data.resize(low);
    DWORD read = 0;
    ok = low == 0 || (ReadFile(file, data.data(), low, &read, nullptr) && read == low);
  }
  CloseHandle(file);
  return ok;
}

bool ReadFileStart(const char* path, size_t limit, std::vector<uint8_t>& data) {
  data.clear();
  if (!path || !*path || limit > 0x7FFFFFFF) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The buffer is only as large as the file: a small picture asked for its
  // first megabyte would otherwise have that megabyte allocated and
  // cleared for every look at its size.
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  const size_t want = high == 0 && low != INVALID_FILE_SIZE && low < limit ? low : limit;
  data.resize(want);
  DWORD read = 0;
  const bool ok = want == 0 || ReadFile(file, data.data(), static_cast<DWORD>(want), &read, nullptr) != FALSE;
  CloseHandle(file);
  data.resize(ok ? read : 0);
  return ok;
}

bool WriteWholeFile(const char* path, const uint8_t* data, size_t size) {
  if (!path || !*path || size > 0x7FFFFFFF) return false;
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path, linuxPath)) return false;
  DWORD error = 0;
  if (platform::ReplaceFileContents(linuxPath, std::string_view(reinterpret_cast<const char*>(data), size), {}, &error))
    return true;
  // The caller names the reason to the user (a full disk, a folder that
  // cannot be written).
  SetLastError(error);
  return false;
}

}  // namespace lumira::imaging::codec
