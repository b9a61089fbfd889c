#pragma once
// The push buttons of the message boxes the window system draws (the
// standard button control comes later and is not needed for these): a
// raised face with its text, a dark frame when it has the focus, pressed
// while the left button is held over it, and BN_CLICKED to its parent when
// released over it or when Space is pressed.

namespace lumira::user {

// The class name, registered on first use.
const char* MessageBoxButtonClass();

}  // namespace lumira::user
