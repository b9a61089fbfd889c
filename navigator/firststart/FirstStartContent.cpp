/*
 * Turns the skin's settings into the list of what the dialog can offer, and configured file names
 * into paths that exist. Reading the content does not check that the files are there;
 * LocateProgramFile is the separate step for that. The installation's values come in through
 * callbacks, and an empty callback counts as an empty answer.
 */
#include "navigator/firststart/FirstStartContent.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/skin/SurfaceIni.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

constexpr const char* kSection = "FIRST_START";
constexpr int kMaxPath = 260;

// A failed read gives 0, which the callers take as no headline, no tutorials or no title.
int SurfaceInt(const char* key, const char* folder) {
  int values[4] = {0, 0, 0, 0};
  return GetSurfaceInts(kSection, key, values, folder) ? values[0] : 0;
}

std::string SurfaceString(const char* key, const char* folder) {
  return GetSurfaceString(kSection, key, "", kMaxPath + 1, folder).GetString();
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

FirstStartContent ReadFirstStartContent(const char* skinFolder, const FirstStartSources& sources) {
  FirstStartContent content;
  const int headline = SurfaceInt("Headline", skinFolder);
  content.headlineId = headline > 0 ? static_cast<UINT>(headline) : 0;
  content.demoFile = SurfaceString("DemoContent", skinFolder);
  int count = SurfaceInt("TutorialCount", skinFolder);
  // Zero or a negative count needs no check, as the loop from 1 then does not run.
  if (count > kMaxTutorials) count = kMaxTutorials;
  UINT next = kFirstTutorialCommand;
  for (int i = 1; i <= count; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "Tutorial%d", i);
    const std::string entry = SurfaceString(key, skinFolder);
    TutorialItem item;
    if (_strnicmp(entry.c_str(), "cfg::", 5) != 0) {
      std::snprintf(key, sizeof key, "Tutorial%d_ResId", i);
      const int title = SurfaceInt(key, skinFolder);
      if (entry.empty() || title <= 0) continue;
      item.text = sources.resourceText ? sources.resourceText(static_cast<UINT>(title)) : std::string();
      item.file = entry;
    } else {
      // The number follows the five characters of the prefix: "cfg::12" asks for video 12,
      // "cfg::x" is skipped.
      const char* number = entry.c_str() + 5;
      if (!std::isdigit(static_cast<unsigned char>(*number))) continue;
      const int n = std::atoi(number);
      item.file = sources.videoPath ? sources.videoPath(n).substr(0, kMaxPath) : std::string();
      if (item.file.empty()) continue;
      item.text = sources.videoName ? sources.videoName(n) : std::string();
    }
    // Skipped entries use up no id: if the second of three is dropped, the first gets 200 and the
    // third 201.
    item.commandId = next++;
    content.tutorials.push_back(std::move(item));
  }
  return content;
}

std::string TutorialButtonName(size_t position) { return "IDC_BTN_" + std::to_string(position + 1); }

bool LocateProgramFile(std::string& path, const std::string& programFolder) {
  if (path.empty()) return false;
  const bool withDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  std::string candidate = path;
  if (!withDrive) {
    const size_t slash = path.find_last_of("\\/");
    // Folders in the name are dropped: "media\intro.avi" with the program folder "C:\App" becomes
    // "C:\App\intro.avi".
    candidate = programFolder + "\\" + (slash == std::string::npos ? path : path.substr(slash + 1));
  }
  if (!IsFile(candidate)) return false;
  path = candidate;
  return true;
}
