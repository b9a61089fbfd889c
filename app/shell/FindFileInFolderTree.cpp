#include "app/shell/FindFileInFolderTree.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/Volumes.h"
#include "platform/user/User.h"

namespace {

constexpr int kMaxDepth = 64;

std::string NamePart(const char* file) {
  const char* slash = std::strrchr(file, '\\');
  return slash ? slash + 1 : file;
}

std::string Join(const char* folder, const std::string& name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name;
}

bool Search(const std::string& name, const std::string& folder, char* out, HWND window, int depth) {
  if (window) SendMessage(window, kSearchingFolderMessage, reinterpret_cast<WPARAM>(folder.c_str()), 0);
  const std::string candidate = Join(folder.c_str(), name);
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFileA(candidate.c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    FindClose(find);
    if (candidate.size() < MAX_PATH) {
      std::strcpy(out, candidate.c_str());
      return true;
    }
  }
  if (depth >= kMaxDepth) return false;
  std::vector<std::string> folders;
  find = FindFirstFileA(Join(folder.c_str(), "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
    std::string below = Join(folder.c_str(), data.cFileName);
    if (!platform::IsSymbolicLink(below)) folders.push_back(std::move(below));
  } while (FindNextFileA(find, &data));
  FindClose(find);
  for (const std::string& below : folders)
    if (Search(name, below, out, window, depth + 1)) return true;
  return false;
}

}  // namespace

BOOL FindFileInFolderTree(const char* file, const char* startFolder, char* out, HWND window) {
  if (!file || !startFolder || !out || !*startFolder) return FALSE;
  const std::string name = NamePart(file);
  if (name.empty()) return FALSE;
  std::string start = startFolder;
  while (start.size() > 3 && start.back() == '\\') start.pop_back();
  return Search(name, start, out, window, 0) ? TRUE : FALSE;
}

BOOL FindFileOnDrives(const char* path, char* out, HWND window) {
  if (!path || !*path || !out) return FALSE;
  const DWORD drives = GetLogicalDrives();
  for (int index = 0; index < 26; ++index) {
    if (!(drives & (1u << index))) continue;
    const char letter = static_cast<char>('A' + index);
    const char root[] = {letter, ':', '\\', '\0'};
    const UINT type = GetDriveType(root);
    if (type != DRIVE_FIXED && type != DRIVE_CDROM) continue;
    std::string candidate = path;
    candidate[0] = letter;
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFileA(candidate.c_str(), &data);
    const bool found = find != INVALID_HANDLE_VALUE;
    if (found) FindClose(find);
    if (window) SendMessage(window, kSearchingFolderMessage, reinterpret_cast<WPARAM>(candidate.c_str()), 0);
    if (found && candidate.size() < MAX_PATH) {
      std::strcpy(out, candidate.c_str());
      return TRUE;
    }
  }
  return FALSE;
}
