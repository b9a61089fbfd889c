#pragma once
// The player as a screensaver: it plays only the presentation carried in
// its own executable, full screen, and ends on the first input. It follows
// the switches of both worlds: "/s" (and no switch at all, which is how
// screensaver daemons start a program of their own) shows the presentation;
// "/c" tells that there are no options; "/a" that there is no password
// option; "-root" and "-window-id" are taken as a show of its own.

#include <string>
#include <vector>

enum SaverRunMode : int { kSaverUnknown = 0, kSaverShow = 1, kSaverConfigure = 2, kSaverPreview = 3, kSaverNothing = 4 };

// By the first switch among `arguments` (after the program's own name).
int SaverRunModeOf(const std::vector<std::string>& arguments);
// The program; always 0.
int GlimsaverMain(int argc, char** argv);
