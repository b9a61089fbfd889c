#include "foundation/paths/SortedFileList.h"

#include <algorithm>

#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace RvOSAL {

std::vector<std::string> ListFilesSorted(const std::string& folder, const char* mask) {
  std::vector<std::string> files;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + mask).c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    files.push_back(folder + found.cFileName);
  } while (FindNextFile(find, &found));
  FindClose(find);
  // Stable, so the search's order decides among names equal without case.
  std::stable_sort(files.begin(), files.end(),
                   [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; });
  return files;
}

}  // namespace RvOSAL
