#pragma once
// A picture conversion for a slideshow lists what it made for the slideshow
// packager: beside the converted pictures the list of their names with
// display and fade times, and for each picture a side file with its size
// and caption. The packager reads the list, deletes what it has used and
// the list itself.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CEncFileInfo;
class CFileInfo;
struct TEncoderSettings;

// The list of a conversion into `target`'s destination folder: named as the
// target's file, else "Slideshow" for the packager's export modes (1 to 5),
// with the extension "m3x".
std::string MakeSlideshowListPath(const TEncoderSettings& settings, const CEncFileInfo& target);
// One line of the list (no line break): the name, the display time in ms
// (at least 250), the fade time (2000 from 2000 ms on, else 50 less) and 0.
std::string SlideshowListLine(const std::string& name, int displayMs);

class CSlideshowList {
 public:
  // `path` in drive form; `pictureMs` is the display time of a picture
  // that has no length of its own.
  CSlideshowList(std::string path, int pictureMs) : m_path(std::move(path)), m_pictureMs(pictureMs) {}

  // The converted picture `made` (its caption from `caption`): a line and
  // its side file. A picture the packager cannot show (other than JPEG and
  // BMP) or cannot name in a line is left out; false then or when its side
  // file cannot be written.
  bool Add(const CFileInfo& made, const std::string& caption);
  // Writes the list in place of an existing one; false when no picture was
  // listed or the write failed.
  bool Close();
  int GetCount() const { return m_count; }
  const std::string& GetPath() const { return m_path; }

 private:
  std::string m_path;
  int m_pictureMs;
  std::string m_text;
  int m_count = 0;
};

// The packager's argument vector for the list (`listPath` in drive form,
// `listLinuxPath` the same file): the switches of the export mode, the
// list's name (for a program in the user's pictures folder) and the list.
std::vector<std::string> SlideshowPackagerArguments(DWORD exportMode, const std::string& listPath,
                                                    const std::string& listLinuxPath);
// Starts the packager beside the program on the list, with the switch of
// the target's export mode: 1 desktop background, 2 program, 3
// screensaver, 4 program for mail, 5 calendar background; other modes give
// none. A program goes into the user's pictures folder under the list's
// name. False when the packager is missing or would not start.
bool StartSlideshowPackager(const TEncoderSettings& settings, const CEncFileInfo& target,
                            const std::string& listPath);
