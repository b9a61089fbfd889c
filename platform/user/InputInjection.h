#pragma once
// How a display hands the user's input to the window system: pointer
// positions in screen coordinates and keys as virtual-key codes. The window
// system finds the target window (capture, hit testing with WM_NCHITTEST),
// keeps the key and button state, and posts the mouse and keyboard messages
// to the queue of the window's thread. Tests inject input the same way.

#include "platform/user/UserTypes.h"

namespace lumira::user {

enum class MouseButton { Left, Right, Middle };

void InjectMouseMove(POINT screen);
// `pressTime` is the time the display stamped on the event (the X server's
// milliseconds; 0 when it gives none): a program busy between the two
// presses of a double click reads them late, but their own times still
// tell a double click.
void InjectMouseButton(MouseButton button, bool down, POINT screen, uint32_t pressTime = 0);
// `delta` in multiples of WHEEL_DELTA per notch; positive away from the user.
void InjectMouseWheel(int delta, POINT screen);
// Sided modifier keys (VK_LSHIFT, ...) keep their side in the key state and
// reach the window as the generic key, as on Windows.
void InjectKey(int virtualKey, bool down);
// A media or volume key: WM_APPCOMMAND with the command in the high word of
// lParam, sent to the focus window.
void InjectAppCommand(int appCommand);
// Typed text, as an input method or a keyboard layout gives it: one
// WM_CHAR per code point of the UTF-8 text, in order with the keys.
void InjectText(const char* utf8Text);
// Whether keys or typed text wait unread for the foreground window's
// thread: a click that came after them waits until they are read.
bool KeysUnread();
// The program as a whole gained or lost the input focus to another
// program. On a change every top-level window gets WM_ACTIVATEAPP (wParam
// TRUE when the program is active again); while the program is in the
// background GetForegroundWindow answers null, as the foreground window
// then belongs to another process.
void InjectProgramActivation(bool active);

}  // namespace lumira::user
