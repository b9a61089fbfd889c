#pragma once
// Choosing and starting the display at program start: the SDL display when
// a display server is there (DISPLAY or WAYLAND_DISPLAY set), the headless
// one otherwise; LUMIRA_DISPLAY=headless|sdl overrides the choice.

#include <string>

namespace lumira::display {

enum class DisplayKind { Headless, Sdl };

DisplayKind ChooseDisplayKind();
// Whether SDL is to take only its X11 driver: DISPLAY names an X server and
// neither a Wayland desktop nor SDL_VIDEODRIVER asks for another.
bool OnlyX11Desktop();
// Starts the display on the calling thread, which becomes the GUI thread,
// and hands it to the window system. An SDL display that cannot start
// leaves the headless one in its place. The kind that runs.
DisplayKind StartDisplay();
DisplayKind StartDisplay(DisplayKind kind);
void StopDisplay();
// Shows the program's whole screen inside the window `window` of another X
// client (a screensaver host's; kRootXWindow: the screen's root window)
// instead of giving it windows of its own. False, with no display started,
// when that window cannot be drawn into.
constexpr unsigned long kRootXWindow = ~0UL;
bool StartDisplayInXWindow(unsigned long window);
// Whether the running display shows its windows on an X server.
bool ShowsWindowsOnX11();
// GUI thread: lets every top-level window of the running display take drags
// from other programs, whose messages go to `proxy`, a window of another X
// connection that answers for them. The window currently set; 0 when none.
void SetXdndProxy(unsigned long proxy);
unsigned long XdndProxy();
// Composes what the screen shows into a PNG file (any display).
bool SaveScreenshot(const std::string& path);

}  // namespace lumira::display
