#pragma once
// The video monitor's arithmetic, apart from its window: how large the
// picture is for a size mode and the limits, which rows the size menu
// offers on a screen and which of them is checked, and how the zoom
// slider's positions map to zoom factors (logarithmically).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace video_monitor {

enum SizeMode : int {
  kSizeHalf = 0,
  kSizeOriginal = 1,
  kSizeDouble = 2,
  kSizeFixed = 3,
  kSizeMaximum = 10,
  kSizeUserDefined = 11,
};

// The picture never gets smaller than this, whatever the skin says.
constexpr SIZE kMinimumSize{320, 240};

struct SizeInputs {
  SIZE video{0, 0};     // the engine's (or the playing song's) video size
  int mode = kSizeHalf;
  SIZE limit{0, 0};     // the last fixed size chosen
  SIZE user{0, 0};      // the size typed into the size dialog
  SIZE maximum{0, 0};   // the work area less the skin frame around the picture
  SIZE interior{0, 0};  // the skin's picture rectangle
};

// The picture size of a size mode: the mode's size fitted into the limit
// with its proportions kept, then raised to the skin's interior.
SIZE ComputeVideoSize(const SizeInputs& in);
// `size` fitted into `limit` when it exceeds it in either direction.
SIZE FitIntoLimit(SIZE size, SIZE limit);

// The commands of the size menu.
enum SizeCommand : UINT {
  kSize50 = 34114,
  kSizeOriginalCommand = 34047,
  kSizeDoubleCommand = 34055,
  kSizeMaximumCommand = 34115,
  kSize320 = 34051,
  kSize640 = 34053,
  kSize768 = 34108,
  kSize800 = 34106,
  kSize1024 = 34107,
  kSize720 = 34116,
  kSizeFullscreen = 34255,
  kSizeUserCommand = 35157,
  kSlideshowOptions = 34179,
};

struct SizeMenuRow {
  UINT command;  // 0 for a separator
  UINT textId;
  const char* text;
  bool checked;
};
// The rows the size menu holds on a screen `screenWidth` wide: a fixed
// size only when the screen is wider than it with some margin. With
// `fullscreen` (the full-screen view's menu) only "Fullscreen" is checked.
std::vector<SizeMenuRow> BuildSizeMenuRows(int screenWidth, int mode, SIZE limit, bool fullscreen);
// The fixed size a size command sets, and whether it also switches to the
// fixed mode; false for other commands.
bool FixedSizeOf(UINT command, SIZE* size, bool* setsMode);

// The zoom slider: 0 to kZoomSteps between kZoomMin and kZoomMax.
constexpr double kZoomMin = 0.05, kZoomMax = 20.0;
constexpr int kZoomSteps = 1000;
double ZoomFactorAt(int position);
int ZoomPositionOf(double factor);

// The numbers of the monitor's numbered controls, which depend on the
// controls the skin holds; 0 for a control the skin lacks.
struct ControlIds {
  UINT aviA = 0, aviB = 0;
  UINT nextFree = 0;
  UINT streamingA = 0, streamingB = 0;
  UINT signalLink = 0, presetType = 0;
  UINT speedDisplay = 0, speedName = 0;
  UINT setRectangle = 0, resetRectangle = 0;
  UINT fileName = 0, pictureInfo = 0, zoomDisplay = 0, loading = 0;
};
// Which of the controls that the numbers depend on the skin holds.
struct SkinControls {
  bool presetInfo = true, sourceA = true, sourceB = true;
  bool streamingA = true, streamingB = true, signalLink = true, presetType = true;
  bool speedDisplay = true, speedName = true;
  bool setRectangle = true, resetRectangle = true;
  bool fileName = true, pictureInfo = true, zoomDisplay = true, loading = true;
};
ControlIds NumberControls(const SkinControls& has);
// The same for a skin that holds every other numbered control.
ControlIds NumberControls(bool hasPresetInfo, bool hasSourceA, bool hasSourceB);

// What the source mode's label ("PresetType") shows: while the decks show
// their films themselves, the deck they show ("-- A --" while the first
// one is marked); while the engine shows a deck's song, that deck
// (" -- A --", " -- B --" for the second); else the name of the engine's
// source mode.
std::string PresetTypeText(bool decksShowFilms, unsigned markedDecks, bool ownSetupShown, bool secondDeckShown,
                           const char* sourceModeName);

// What an active-setup change does to the docked console. With its switch
// on (`wanted`) a console that is there stays, and a missing one comes
// while a song has content; with it off the console goes while both songs
// are empty and comes (or stays) while one has content. Nothing comes to a
// hidden monitor.
enum class ConsoleStep { kKeep, kShow, kClose };
ConsoleStep ConsoleAfterSetupChange(bool wanted, bool exists, bool bothEmpty, bool monitorVisible);

}  // namespace video_monitor
