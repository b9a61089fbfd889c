#pragma once
// The bottom tool bar's zoom slider: positions 0 to 1000 run
// logarithmically from the smallest to the largest zoom, so every step
// multiplies the zoom by the same factor and 1.0 sits in the middle.

class CRV_Menu;

namespace fullscreen_zoom {

constexpr double kSmallest = 0.05;
constexpr double kLargest = 20.0;
constexpr int kSteps = 1000;
constexpr int kDefaultPosition = 500;
// A slider change that moves the zoom by less is not sent to the engine.
constexpr double kSmallestChange = 0.001;

double ZoomAt(int position);
// The position of `zoom` (above 0), rounded to the nearest step.
int PositionOf(double zoom);
bool IsWorthSending(double zoom, double current);

// The zoom menu of the bottom tool bar: its rows (command, text id, text;
// a 0 command is a separator) and the fixed zoom a command sets, 0 for
// the commands that set none.
struct MenuRow {
  unsigned command;
  unsigned textId;
  const char* text;
};
constexpr unsigned kZoom1To1Command = 34281;
constexpr unsigned kZoom1To2Command = 34282;
constexpr unsigned kZoomFitCommand = 34283;
constexpr unsigned kZoom2To1Command = 34284;
constexpr unsigned kFitToWidthCommand = 34293;
constexpr unsigned kFitToHeightCommand = 34294;
// Goes to the main window, which turns the program's switch over.
constexpr unsigned kStretchSmallCommand = 35011;
// The menu opens centred on its button at the bottom of the screen, which
// pushes it up: "Fit to screen" stays the row under the pointer.
constexpr MenuRow kMenuRows[] = {{kStretchSmallCommand, 35011, "Stretch small pictures"},
                                 {0, 0, nullptr},
                                 {kFitToHeightCommand, 34294, "Fit to height"},
                                 {kFitToWidthCommand, 34293, "Fit to width"},
                                 {0, 0, nullptr},
                                 {kZoom2To1Command, 34284, "2:1"},
                                 {kZoom1To1Command, 34281, "1:1"},
                                 {kZoom1To2Command, 34282, "1:2"},
                                 {0, 0, nullptr},
                                 {kZoomFitCommand, 34283, "Fit to screen"}};
// As the video monitor's zoom commands: 1:2 doubles, 2:1 halves.
double MenuZoom(unsigned command);
// The zoom menu's rows in a new popup, skinned as the main menu;
// "Stretch small pictures" is checked while `stretchSmall`.
void BuildZoomMenu(CRV_Menu& menu, bool stretchSmall);

}  // namespace fullscreen_zoom
