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
    const std::string file = folder + found.cFileName;
    // After the equal names already listed, so the search's order decides
    // among them.
    const auto later = std::find_if(files.begin(), files.end(),
                                    [&](const std::string& other) { return _stricmp(other.c_str(), file.c_str()) > 0; });
    files.insert(later, file);
  } while (FindNextFile(find, &found));
  FindClose(find);
  return files;
}

}  // namespace RvOSAL
