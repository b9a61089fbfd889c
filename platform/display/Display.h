#pragma once
// Choosing and starting the display at program start: the SDL display when
// a display server is there (DISPLAY or WAYLAND_DISPLAY set), the headless
// one otherwise; LUMIRA_DISPLAY=headless|sdl overrides the choice.

#include <string>

namespace lumira::display {

enum class DisplayKind { Headless, Sdl };

DisplayKind ChooseDisplayKind();
// Starts the display on the calling thread, which becomes the GUI thread,
// and hands it to the window system. An SDL display that cannot start
// leaves the headless one in its place. The kind that runs.
DisplayKind StartDisplay();
DisplayKind StartDisplay(DisplayKind kind);
void StopDisplay();
// Composes what the screen shows into a PNG file (any display).
bool SaveScreenshot(const std::string& path);

}  // namespace lumira::display
