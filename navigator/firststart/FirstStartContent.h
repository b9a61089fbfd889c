#pragma once
// What the welcome dialog offers, as the skin's "Surface.ini" section
// "FIRST_START" and the installation's "Tutorial" settings configure it: the
// headline, the demo project and the introductory videos.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct TutorialItem {
  std::string text;  // on its button
  std::string file;
  UINT commandId = 0;
};

struct FirstStartContent {
  UINT headlineId = 0;  // a string resource; 0 for none
  std::string demoFile;
  std::vector<TutorialItem> tutorials;
};

// The installation's reads the content needs: "Tutorial"/"VideoPath_<n>"
// and the title of video n (counted from 1); resource texts by id.
struct FirstStartSources {
  std::function<std::string(int n)> videoPath;
  std::function<std::string(int n)> videoName;
  std::function<std::string(UINT id)> resourceText;
};

// The first tutorial's command id; each further one takes the next.
inline constexpr UINT kFirstTutorialCommand = 200;
// The most tutorials a skin may list; a larger count is cut.
inline constexpr int kMaxTutorials = 100;

// The content of the skin in `skinFolder` ("Tutorial<i>" names a file with
// its title in "Tutorial<i>_ResId", or "cfg::<n>" the installation's video
// n). Entries without a file or title are skipped.
FirstStartContent ReadFirstStartContent(const char* skinFolder, const FirstStartSources& sources);

// The control name of the tutorial at `position` (from 0) in the drop-down:
// "IDC_BTN_1", "IDC_BTN_2", ...
std::string TutorialButtonName(size_t position);

// A path without a drive is looked for by its file name in the program
// folder, one with a drive as it stands. True, and `path` the found file,
// when it exists; `path` stays as it was otherwise (there is no program
// disc to ask for).
bool LocateProgramFile(std::string& path, const std::string& programFolder);
