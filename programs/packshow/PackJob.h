#pragma once
// One run of the packager: the slideshow description, what to make of it
// and where.

#include <string>

#include "platform/base/WinTypes.h"

enum PackMode : int { kPackProgram = 1, kPackScreensaver = 2, kPackDesktop = 3, kPackCalendar = 4 };
enum PackEffect : int { kEffectNone = 1, kEffectCrossfade = 2, kEffectRandom = 3 };

struct PackJob {
  std::string text;        // the whole description file
  size_t readPosition = 0; // where the next description line starts
  int mode = 0;            // PackMode
  bool mail = false;
  int effect = kEffectCrossfade;
  LONG designWidth = 1280;
  LONG designHeight = 1024;
  LONG lineCount = 0;
  std::string folder;      // the description's folder, drive form, no final backslash
  std::string target;      // in mode 1 the folder, a backslash and the name
  bool making = false;     // the show is being written
  bool cancelled = false;  // Cancel was pressed while it was
};
