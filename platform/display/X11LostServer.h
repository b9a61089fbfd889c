#pragma once
// What happens when the X server goes away under the program, or refuses
// one of its requests.

namespace lumira::display {

// Once the X server is gone the program can neither draw nor take input, and
// Xlib's own answer, exit(), would run the static destructors while windows,
// threads and the database still work. This ends the process at once with
// exit status 1 and one line on stderr instead. Installing it twice is
// harmless.
void EndProcessWhenXServerIsLost();

// A request of the program's that failed (a window another program had
// already destroyed, such as a clipboard requestor that gave up) is no
// reason to end the program, which Xlib's default handler does with exit
// status 1. Installed before the display's library starts, which puts back
// at its end the handler it found (the clipboard's connection still
// answered then), and again by the clipboard and drag and drop once that
// library has put its own in place. A caller that must know of a failure
// traps its own requests. Installing it twice is harmless.
void KeepFailedRequestsFromEndingTheProcess();

}  // namespace lumira::display
