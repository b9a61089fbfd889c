#include "platform/files/AbandonedTemporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/kernel/ProcessControl.h"

namespace platform {

std::string TemporaryWriterTag() { return std::to_string(::getpid()); }

int RemoveAbandonedTemporaries(const std::string& linuxFolder, std::string_view marker, std::string_view suffix,
                               bool unnamedToo) {
  DIR* folder = ::opendir(linuxFolder.empty() ? "." : linuxFolder.c_str());
  if (!folder) return 0;
  const int self = ::getpid();
  std::vector<std::string> gone;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    const size_t mark = name.find(marker);
    if (mark == std::string_view::npos || name.size() < suffix.size() ||
        name.substr(name.size() - suffix.size()) != suffix)
      continue;
    // Ids have at most 7 digits (the kernel's largest is 4194304) and are
    // followed by a separator; anything else is a name without an id.
    const size_t end = name.size() - suffix.size();
    size_t at = mark + marker.size();
    long pid = 0;
    while (at < end && at - mark - marker.size() < 8 && name[at] >= '0' && name[at] <= '9')
      pid = pid * 10 + (name[at++] - '0');
    const size_t digits = at - mark - marker.size();
    const bool named = digits > 0 && digits <= 7 && at < end && (name[at] == '.' || name[at] == '-') && pid > 0;
    if (named ? (pid == self || ProcessControl::IsRunning(static_cast<int>(pid))) : !unnamedToo) continue;
    gone.emplace_back(name);
  }
  ::closedir(folder);
  int removed = 0;
  for (const std::string& name : gone) {
    const std::string path = linuxFolder + "/" + name;
    struct stat info {};
    // Only files: a folder of that name is nobody's temporary.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
