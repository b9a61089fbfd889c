/*
 * Finds a PNG for an icon name by walking theme folders on disk, with nothing cached: each search
 * reads the settings and lists the folders again. UserTheme supplies the first theme to try,
 * IconFolders the roots in order of preference, and SizeOf turns folder names into pixel sizes.
 * FindThemeIcon joins them as root/theme/size/context/name.png, and a folder that can't be opened
 * is passed over.
 */
#include "platform/user/IconTheme.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/SpecialFolders.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The first line with the key decides, even if its value turns out unusable; a settings file that
// can't be opened yields no lines and so an empty name.
std::string UserTheme() {
  const std::string settings = SpecialLinuxFolder(CSIDL_APPDATA) + "/gtk-3.0/settings.ini";
  std::ifstream in(settings);
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key != "gtk-icon-theme-name") continue;
    std::string value = line.substr(equals + 1);
    const size_t first = value.find_first_not_of(" \t\"");
    const size_t last = value.find_last_not_of(" \t\"\r");
    if (first == std::string::npos) return {};
    // For a value of just "\r", first is 0 and last is npos, so the length wraps to 0 and the
    // result is empty.
    value = value.substr(first, last - first + 1);
    // The name becomes part of a folder path, so a slash or ".." is refused.
    return value.find('/') == std::string::npos && value != ".." ? value : std::string();
  }
  return {};
}

std::vector<std::string> IconFolders() {
  std::vector<std::string> folders{SpecialLinuxFolder(CSIDL_LOCAL_APPDATA) + "/icons"};
  for (const std::string& data : DesktopDataFolders()) folders.push_back(data + "/icons");
  return folders;
}

// The size of a folder named "NxN" (or "NxN@2" scaled ones are skipped).
int SizeOf(const std::string& name) {
  const size_t x = name.find('x');
  if (x == std::string::npos || x == 0 || name.find('@') != std::string::npos) return 0;
  const std::string width = name.substr(0, x);
  // "32x32" gives 32; "32x16" and "scalable" give 0, which the caller skips.
  if (width != name.substr(x + 1) || width.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(width.c_str());
}

}  // namespace

std::string FindThemeIcon(const std::string& name, int size) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
  std::vector<std::string> themes;
  const std::string user = UserTheme();
  if (!user.empty()) themes.push_back(user);
  for (const char* fallback : {"Adwaita", "hicolor"})
    if (user != fallback) themes.emplace_back(fallback);
  // Theme order outranks size: a 16 pixel icon in the user's theme beats an exact match in a
  // fallback.
  for (const std::string& theme : themes) {
    std::string best;
    int bestDistance = 1 << 30;
    int bestSize = 0;
    for (const std::string& root : IconFolders()) {
      std::error_code ec;
      for (fs::directory_iterator it(root + "/" + theme, ec), end; !ec && it != end; it.increment(ec)) {
        const int folderSize = SizeOf(it->path().filename().string());
        if (folderSize <= 0) continue;
        // For size 24, folders 16 and 32 are both 8 away and 32 wins. The same size in a later
        // root loses to the earlier root.
        const int distance = std::abs(folderSize - size);
        // Between two as near, the larger scales down more cleanly.
        if (distance > bestDistance || (distance == bestDistance && folderSize <= bestSize)) continue;
        std::error_code inner;
        for (fs::directory_iterator context(it->path(), inner), stop; !inner && context != stop;
             context.increment(inner)) {
          const fs::path candidate = context->path() / (name + ".png");
          std::error_code exists;
          if (!fs::is_regular_file(candidate, exists)) continue;
          best = candidate.string();
          bestDistance = distance;
          bestSize = folderSize;
          break;
        }
      }
    }
    if (!best.empty()) return best;
  }
  return {};
}

}  // namespace platform
