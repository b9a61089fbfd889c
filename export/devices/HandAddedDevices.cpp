#include "export/devices/HandAddedDevices.h"

#include <cstring>

#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"
#include "platform/files/CacheFolder.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"

namespace hand_added {

namespace {

constexpr int kMostDevices = 64;

std::string Joined(std::string path, const std::string& part) {
  if (part.empty()) return path;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + part;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string FilePath() {
  char folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, TRUE)) return {};
  const std::string own = std::string(folder) + "\\lumira";
  if (!platform::CreatePrivateFolderPath(own.c_str())) return {};
  return own + "\\" + kFileName;
}

std::string Key(int number, const char* suffix) {
  return "KNOWNMOBILE_" + std::to_string(number) + "_" + suffix;
}

std::string FolderOf(const std::string& devicePath, const std::string& root, const std::string& rest) {
  std::string path = devicePath;
  const std::string prefix = std::string(kMyComputer) + "\\";
  if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
  // A phone whose card differs at the drive keeps the drive as its root.
  const size_t slash = path.rfind('\\');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (_stricmp(last.c_str(), root.c_str()) != 0) path = Joined(path, root);
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return Joined(path, rest);
}

std::vector<THandAddedDevice> Read(const std::string& iniPath) {
  std::vector<THandAddedDevice> devices;
  if (iniPath.empty() || GetFileAttributes(iniPath.c_str()) == INVALID_FILE_ATTRIBUTES) return devices;
  CRVIniFile file;
  if (!file.CRVIniFileOpen(iniPath.c_str()) || !file.IsOpen()) return devices;
  for (int number = 1; number <= kMostDevices; ++number) {
    THandAddedDevice device;
    device.number = number;
    device.displayName = file.GetString(kSection, Key(number, "DISPLAY_NAME").c_str(), "").str();
    if (device.displayName.empty()) continue;
    device.vendor = file.GetString(kSection, Key(number, "VENDOR").c_str(), "").str();
    const std::string path = file.GetString(kSection, Key(number, "DEVICE_PATH").c_str(), "").str();
    const std::string root = file.GetString(kSection, Key(number, "INTERNAL_MEMORY_PATH_1").c_str(), "").str();
    std::string rest;
    for (const char* suffix : {"INTERNAL_IMAGE_PATH_1", "INTERNAL_AUDIO_PATH_1", "_1"}) {
      rest = file.GetString(kSection, Key(number, suffix).c_str(), "").str();
      if (!rest.empty()) break;
    }
    device.folder = FolderOf(path, root, rest);
    // Never a way out of the registered folder.
    if (device.folder.find("..") != std::string::npos || !IsFolder(device.folder)) continue;
    devices.push_back(device);
  }
  return devices;
}

}  // namespace hand_added
