/*
 * Walks a stored name once from left to right, keeping the components found so far as a stack that
 * ".." pops.
 */
#include "platform/zip/ZipEntryName.h"

namespace platform {

bool SafeEntryComponents(std::string_view storedName, std::vector<std::string>& components) {
  components.clear();
  if (storedName.empty() || storedName.front() == '/' || storedName.front() == '\\') return false;
  size_t start = 0;
  while (start <= storedName.size()) {
    size_t end = storedName.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = storedName.size();
    const std::string_view part = storedName.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // "a/../b" gives "b", while "a/../../b" meets an empty stack at its second ".." and is
      // refused.
      if (components.empty()) return false;
      components.pop_back();
      continue;
    }
    if (part.find('\0') != std::string_view::npos || part.find(':') != std::string_view::npos) return false;
    components.emplace_back(part);
  }
  // A name such as "a/.." leaves nothing to create.
  return !components.empty();
}

}  // namespace platform
