#pragma once
// The player as a screensaver: it plays only the presentation carried in
// its own executable, full screen, and ends on the first input. It follows
// the switches of both worlds: "/s" (and no switch at all, which is how
// screensaver daemons start a program of their own) shows the presentation;
// "/c" tells that there are no options; "/a" that there is no password
// option. A screensaver daemon's window ("XSCREENSAVER_WINDOW", then
// "-window-id <id>", then "-root" for the screen's root) is drawn into in
// place of a window of its own.

#include <string>
#include <vector>

enum SaverRunMode : int { kSaverUnknown = 0, kSaverShow = 1, kSaverConfigure = 2, kSaverPreview = 3, kSaverNothing = 4 };

// By the first switch among `arguments` (after the program's own name).
int SaverRunModeOf(const std::vector<std::string>& arguments);
// The X window a screensaver host hands over, by the daemons' conventions:
// the window named by `environment` (the value of XSCREENSAVER_WINDOW, may
// be null), else "-window-id <id>", else the root window for "-root"
// (lumira::display::kRootXWindow); 0 for none or an id that is no number.
unsigned long SaverHostWindow(const std::vector<std::string>& arguments, const char* environment);
// The program; always 0.
int GlimsaverMain(int argc, char** argv);
