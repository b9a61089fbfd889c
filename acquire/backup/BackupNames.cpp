/*
 * Chooses a free file name for a backup copy by probing the folder, and works out from sizes alone
 * how many bytes should go.
 */
#include "acquire/backup/BackupNames.h"

#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"

namespace {

constexpr int kLastNumber = 999;

bool BackupNamesExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string BackupCopyName(const std::string& folder, const std::string& fileName) {
  if (!BackupNamesExists(folder + fileName)) return fileName;
  // Without an extension this is empty, so the number goes at the end: "README" becomes "README1".
  const std::string extension = PathFindExtension(fileName.c_str());
  const std::string title = fileName.substr(0, fileName.size() - extension.size());
  for (int i = 1; i <= kLastNumber; ++i) {
    const std::string candidate = title + std::to_string(i) + extension;
    if (!BackupNamesExists(folder + candidate)) return candidate;
  }
  return {};
}

uint64_t BackupShortfall(uint64_t total, uint64_t oldTotal, uint64_t free, uint64_t maxSize) {
  // With a limit of 3000 and 3600 kept, 1600 should go, leaving 2000. The rules are tried in this
  // order and the first that applies decides.
  if (total > maxSize) return total - (2 * maxSize) / 3;
  if (oldTotal > kOldBackupThreshold) return oldTotal;
  if (free < total / 3) return total / 2;
  return 0;
}
