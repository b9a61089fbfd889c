#pragma once
// SDL's key codes as the window system's virtual-key codes.

namespace lumira::display {

// The virtual-key code of an SDL key code; 0 for a key the program has no use for.
int VirtualKeyOfSdlKey(int sdlKeycode);

}  // namespace lumira::display
