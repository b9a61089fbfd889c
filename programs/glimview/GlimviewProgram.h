#pragma once
// The stand-alone player: its services, its one window class, the
// presentation window (and the background window behind it), the filter
// in front of the presentation window procedure and the message loop that
// opens and closes presentations on request.

#include <string>

#include "platform/base/WinTypes.h"

struct Player;

constexpr UINT kOpenPresentationMessage = 1127;  // lParam: 1 own resource, 2 the file in the path buffer
constexpr UINT kClosePresentationMessage = 1128;
constexpr UINT kSetPathMessage = 1130;           // lParam: the path text
constexpr UINT kChooseAnotherMessage = 1125;     // ask for another presentation and open it

enum PresentationSource : int { kSourceOwnResource = 1, kSourceFile = 2 };

// Services of the whole process, started once and ended once.
void StartPlayerServices();
void EndPlayerServices();
// Registers "GLIMVIEW window class" once per process; FALSE when refused.
BOOL RegisterPlayerClass();
// Opens the presentation and shows its window; FALSE when it cannot be
// opened or started.
BOOL OpenPresentation(int source, const std::string& path);
void ClosePresentation();
// The player and the presentation window now shown, or null.
Player* CurrentPlayer();
HWND PresentationWindow();
// The open dialog for presentation files; false when cancelled.
bool ChoosePresentation(HWND owner, std::string* path);
// Runs until the quit message; closes the presentation on the way out.
void RunPlayerLoop();
// In screensaver mode the cursor is hidden and a key, a button or a mouse
// movement away from where the cursor stood at the start ends the show.
void SetScreensaverMode(bool on);
// The program: `arguments` without the program's own name. Always 0.
int GlimviewMain(int argc, char** argv);
