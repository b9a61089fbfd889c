#include "platform/mfc/FileDialogStart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/registry/RegistryApi.h"

namespace platform {

namespace {

constexpr char kFoldersKey[] = "Software\\Lumira\\FileDialogFolders";

struct Kind {
  int csidl;
  std::array<std::string_view, 16> extensions;
};

constexpr Kind kKinds[] = {
    {CSIDL_MYPICTURES, {"jpg", "jpeg", "jpe", "png", "bmp", "gif", "tif", "tiff", "webp", "dng", "cr2", "nef", "psd", "jp2", "tga", "pcx"}},
    {CSIDL_MYMUSIC, {"mp3", "wav", "ogg", "wma", "flac", "m3u", "m4a", "aac", "cda", "aif", "aiff", "pls", "rvs", "mid", "opus", "mp2"}},
    {CSIDL_MYVIDEO, {"avi", "mpg", "mpeg", "mp4", "mov", "wmv", "mkv", "m2v", "vob", "rvv", "flv", "webm", "m4v", "3gp", "ts", "asf"}},
};

std::string LowerExtension(std::string_view mask) {
  const size_t dot = mask.rfind('.');
  std::string out(dot == std::string_view::npos ? std::string_view() : mask.substr(dot + 1));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = {};
  return SHGetSpecialFolderPath(nullptr, path, csidl, FALSE) && IsFolder(path) ? std::string(path) : std::string();
}

std::string ValueName(const std::string& title) { return title.empty() ? std::string("(untitled)") : title; }

}  // namespace

std::string FileDialogStartFolder(const std::string& title, const std::vector<std::string>& masks) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kFoldersKey, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    char folder[MAX_PATH] = {};
    DWORD size = sizeof folder - 1, type = 0;
    const LONG read = RegQueryValueEx(key, ValueName(title).c_str(), nullptr, &type,
                                      reinterpret_cast<LPBYTE>(folder), &size);
    RegCloseKey(key);
    if (read == ERROR_SUCCESS && type == REG_SZ && IsFolder(folder)) return folder;
  }
  // The kind most of the masks name.
  int best = -1, bestCount = 0;
  for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
    int count = 0;
    for (const std::string& mask : masks) {
      const std::string extension = LowerExtension(mask);
      const auto& known = kKinds[k].extensions;
      if (!extension.empty() && std::find(known.begin(), known.end(), extension) != known.end()) ++count;
    }
    if (count > bestCount) best = k, bestCount = count;
  }
  for (int csidl : {best >= 0 ? kKinds[best].csidl : CSIDL_PERSONAL, CSIDL_PERSONAL, CSIDL_PROFILE})
    if (std::string folder = SpecialFolder(csidl); !folder.empty()) return folder;
  return "C:\\";
}

void RememberFileDialogFolder(const std::string& title, const std::string& folder) {
  HKEY key = nullptr;
  if (folder.empty() ||
      RegCreateKeyEx(HKEY_CURRENT_USER, kFoldersKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueEx(key, ValueName(title).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
}

}  // namespace platform
