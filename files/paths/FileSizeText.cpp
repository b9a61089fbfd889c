#include "files/paths/FileSizeText.h"

#include <cstdio>

namespace {

constexpr int64_t kKB = 1024;
constexpr int64_t kMB = 1024 * 1024;
// From 2 GB on only whole megabytes count.
constexpr int64_t kWholeMegabytesOnly = 2147483648LL;

}  // namespace

void FormatFileSizeToBuffer(int64_t size, char* buffer, size_t bufferSize) {
  if (!buffer || bufferSize == 0) return;
  const int64_t megabytes = size / kMB;
  const int64_t kilobytes = size >= kWholeMegabytesOnly ? 0 : (size % kMB) / kKB;
  const int64_t bytes = size >= kWholeMegabytesOnly ? 0 : size % kKB;
  if (megabytes > 999)
    std::snprintf(buffer, bufferSize, "%lld MB", static_cast<long long>(megabytes));
  else if (megabytes == 0 && kilobytes >= 1 && kilobytes <= 100)
    std::snprintf(buffer, bufferSize, "%lld KB", static_cast<long long>(kilobytes));
  else if (megabytes == 0 && kilobytes == 0)
    std::snprintf(buffer, bufferSize, "%lld Byte(s)", static_cast<long long>(bytes));
  else
    std::snprintf(buffer, bufferSize, "%.1f MB", static_cast<double>(size) / static_cast<double>(kMB));
}

void FormatFileSize(int64_t size, CString& text) {
  char buffer[64];
  FormatFileSizeToBuffer(size, buffer, sizeof buffer);
  text = buffer;
}
