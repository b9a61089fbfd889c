#include "files/model/KeptOriginalPath.h"

#include <cstdint>
#include <cstdio>

#include "foundation/config/CConfigurationManager.h"

namespace {

// 64-bit FNV-1a of the exact path: stable from build to build, so that a
// copy kept by one run is found by the next.
std::string PathKey(const std::string& path) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string NameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string KeptOriginalPath(const std::string& photo) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration || photo.empty() || NameOf(photo).empty()) return {};
  RvOSAL::RvPath folder;
  configuration->GetDataFilePath(folder, "Originals", CConfigurationManager::kItemFolder);
  std::string base = folder.GetFullPathString().GetString();
  if (base.empty()) return {};
  if (base.back() != '\\') base += '\\';
  return base + PathKey(photo) + "\\" + NameOf(photo);
}
