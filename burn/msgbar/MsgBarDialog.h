#pragma once
// The disc writer's message bar: a small modeless dialog with a text line
// (control 3718), with the progress variant a second line (3719), a Cancel
// button and an animation control (30001). Made over a parent window, which
// it disables while it stands and enables again when it goes.

#include "platform/base/WinTypes.h"

struct MsgBarState;
using HMSGBAR = MsgBarState*;

constexpr UINT kMsgBarWithProgressTemplate = 105;
constexpr UINT kMsgBarTemplate = 106;
constexpr int kMsgBarText = 3718;
constexpr int kMsgBarSubText = 3719;
constexpr int kMsgBarAnimation = 30001;
constexpr UINT kMsgBarVideo = 30000;
// The text a plain message bar keeps for its blinking.
constexpr size_t kMsgBarTextChars = 63;

// Centred over `parent` and shown; null when the window cannot be made.
HMSGBAR MsgBarCreate(HWND parent, BOOL withProgress);
// Null for a handle that is not a live message bar.
HWND MsgBarGetWindow(HMSGBAR bar);
void MsgBarSetText(HMSGBAR bar, LPCSTR text);
// Only a message bar with progress has the second line.
void MsgBarSetSubText(HMSGBAR bar, LPCSTR text);
// The text a plain message bar keeps; empty for any other.
const char* MsgBarGetKeptText(HMSGBAR bar);
void MsgBarDestroy(HMSGBAR bar);
