#include "files/paths/FileSizeText.h"

#include <clocale>
#include <cstdio>

#include "foundation/ini/CSetLocaleGuard.h"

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

void FormatFileSizeInUnits(int64_t size, CString& text, bool withExactCount) {
  if (size < 0) size = 0;
  constexpr int64_t kGB = kMB * 1024;
  const double value = static_cast<double>(size);
  char buffer[96];
  if (size / kGB != 0)
    std::snprintf(buffer, sizeof buffer, "%.3g GB", value / static_cast<double>(kGB));
  else if (size / kMB != 0)
    std::snprintf(buffer, sizeof buffer, "%.3g MB", value / static_cast<double>(kMB));
  else if (size / kKB != 0)
    std::snprintf(buffer, sizeof buffer, "%.3g kB", value / static_cast<double>(kKB));
  else
    std::snprintf(buffer, sizeof buffer, "%i Byte(s)", static_cast<int>(size));
  text = buffer;
  if (!withExactCount || size < 1000) return;
  const long long billions = size / 1000000000, millions = size / 1000000 % 1000, thousands = size / 1000 % 1000,
                  units = size % 1000;
  CSetLocaleGuard numeric(LC_NUMERIC, "");
  const char* separator = std::localeconv()->thousands_sep;
  if (!separator) separator = "";
  if (billions > 0)
    std::snprintf(buffer, sizeof buffer, " (%lld%s%03lld%s%03lld%s%03lld Bytes)", billions, separator, millions,
                  separator, thousands, separator, units);
  else if (millions > 0)
    std::snprintf(buffer, sizeof buffer, " (%lld%s%03lld%s%03lld Bytes)", millions, separator, thousands, separator,
                  units);
  else
    std::snprintf(buffer, sizeof buffer, " (%lld%s%03lld Bytes)", thousands, separator, units);
  text += buffer;
}
