#pragma once
// What happens when the X server goes away under the program.

namespace lumira::display {

// Once the X server is gone the program can neither draw nor take input, and
// Xlib's own answer, exit(), would run the static destructors while windows,
// threads and the database still work. This ends the process at once with
// exit status 1 and one line on stderr instead. Installing it twice is
// harmless.
void EndProcessWhenXServerIsLost();

}  // namespace lumira::display
