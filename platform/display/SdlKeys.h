#pragma once
// SDL's key codes as the window system's virtual-key codes.

namespace lumira::display {

// The virtual-key code of an SDL key code; 0 for a key the program has no use for.
int VirtualKeyOfSdlKey(int sdlKeycode);
// The application command (WM_APPCOMMAND) of a media or volume key's SDL
// scan code; 0 for any other key.
int AppCommandOfSdlScancode(int sdlScancode);

}  // namespace lumira::display
