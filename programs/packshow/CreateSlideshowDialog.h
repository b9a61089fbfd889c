#pragma once
// The packager's one window: the target, the page transition and the
// options, and the start button that makes the slideshow and does what its
// mode needs (a test run, installing the screensaver for this user,
// handing the program to the mail client).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct PackJob;

constexpr int kSlideshowDialog = 4000;
enum SlideshowDialogResult : int { kDialogClosed = 0, kDialogMade = 1, kDialogFailed = 2 };

// The folder (drive form) that screensavers are made in for this user,
// made when missing.
std::string ScreensaverFolder();
// The desktop entry that starts the screensaver at `linuxPath`.
std::string ScreensaverDesktopEntry(const std::string& name, const std::string& linuxPath);
std::vector<BYTE> SlideshowDialogTemplate();
INT_PTR CALLBACK CreateSlideshowDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the dialog modally; the SlideshowDialogResult.
int RunCreateSlideshowDialog(PackJob* job);
