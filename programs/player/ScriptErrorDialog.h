#pragma once
// The dialog that reports an error of a script to the viewer: the element
// and event whose script failed, the line, the message and the script's
// own text in a fixed-pitch font, and whether the run should go on.

#include "platform/base/WinTypes.h"

struct Player;
struct ScriptErrorReport;

// True when the viewer answers "Ja" (go on with the next statement). A
// run that cannot go on offers only "Nein".
bool ShowScriptError(HWND owner, const ScriptErrorReport& report);

// Control ids of the dialog.
constexpr int kErrorIconId = 5010;
constexpr int kErrorElementId = 5020;
constexpr int kErrorEventId = 5030;
constexpr int kErrorLineId = 5040;
constexpr int kErrorMessageId = 5050;
constexpr int kErrorScriptId = 5060;
