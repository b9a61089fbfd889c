/*
 * Works out the monitor's picture size, size menu, zoom steps, control numbers and short display
 * choices from the arguments alone. No window is touched and no state is kept, so the functions
 * can be called in any order. ComputeVideoSize picks a size by mode and passes it through
 * FitIntoLimit; the size menu and FixedSizeOf share one table, so a row added there reaches both.
 */
#include "video/monitor/MonitorLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace video_monitor {

// Smaller sizes are not enlarged. 720 x 576 into 640 x 480 counts as tall (2160 < 2304), so the
// height becomes 480 and the width 720 * 480 / 576 = 600.
SIZE FitIntoLimit(SIZE size, SIZE limit) {
  if (size.cx <= limit.cx && size.cy <= limit.cy) return size;
  // Wide pictures keep the limit's width, tall ones its height; the test
  // on 4:3 keeps the integer division away from a zero side.
  if (3LL * size.cx >= 4LL * size.cy) {
    size.cy = static_cast<LONG>(static_cast<long long>(size.cy) * limit.cx / size.cx);
    size.cx = limit.cx;
  } else {
    size.cx = static_cast<LONG>(static_cast<long long>(size.cx) * limit.cy / size.cy);
    size.cy = limit.cy;
  }
  return size;
}

SIZE ComputeVideoSize(const SizeInputs& in) {
  SIZE size = in.video;
  switch (in.mode) {
    case kSizeHalf:
      size = SIZE{in.video.cx / 2, in.video.cy / 2};
      break;
    case kSizeDouble:
      size = SIZE{in.video.cx * 2, in.video.cy * 2};
      break;
    case kSizeFixed:
      size = in.limit;
      break;
    case kSizeMaximum:
      size = in.maximum;
      break;
    case kSizeUserDefined:
      size = in.user;
      break;
    default:
      break;
  }
  size.cx = std::max<LONG>(size.cx, 0);
  size.cy = std::max<LONG>(size.cy, 0);
  const bool ownLimit = in.mode == kSizeMaximum || in.mode == kSizeUserDefined;
  // Maximum and user-defined sizes are passed as their own limit, which leaves them unchanged.
  size = FitIntoLimit(size, ownLimit ? size : in.limit);
  // Applied after the limit, so the interior wins where the two conflict.
  size.cx = std::max(size.cx, in.interior.cx);
  size.cy = std::max(size.cy, in.interior.cy);
  return size;
}

namespace {

constexpr int kScreenMargin = 20;

struct FixedRow {
  UINT command, textId;
  const char* text;
  SIZE size;
  int minScreen;
};
constexpr FixedRow kFixedRows[] = {
    {kSize320, 62237, "(320 x 240)", {320, 240}, 340},    {kSize640, 62238, "(640 x 480)", {640, 480}, 660},
    {kSize768, 62241, "(768 x 576)", {768, 576}, 788},    {kSize800, 62239, "(800 x 600)", {800, 600}, 820},
    {kSize1024, 62240, "(1024 x 768)", {1024, 768}, 1044},
};

}  // namespace

std::vector<SizeMenuRow> BuildSizeMenuRows(int screenWidth, int mode, SIZE limit, bool fullscreen) {
  std::vector<SizeMenuRow> rows;
  // A range test, so it depends on the numeric order of the mode constants.
  const bool fixedMode = mode >= kSizeHalf && mode <= kSizeFixed;
  // A fixed size is offered only where it fits the screen with the
  // margin on both sides: on an 800-pixel screen 768 x 576 is not.
  for (const FixedRow& row : kFixedRows)
    if (row.minScreen + kScreenMargin < screenWidth)
      rows.push_back({row.command, row.textId, row.text, !fullscreen && fixedMode && row.size.cx == limit.cx});
  rows.push_back({kSizeFullscreen, 62242, "Fullscreen", fullscreen || mode == kSizeMaximum});
  // A row with command 0 and no text separates the groups.
  rows.push_back({0, 0, nullptr, false});
  rows.push_back({kSizeUserCommand, 62541, "User-defined monitor size", !fullscreen && mode == kSizeUserDefined});
  rows.push_back({0, 0, nullptr, false});
  rows.push_back({kSlideshowOptions, 62392, "Slideshow options", false});
  return rows;
}

// 720 x 576 is not in the table and tells the caller to leave the mode alone. An unknown command
// returns false with both outputs untouched.
bool FixedSizeOf(UINT command, SIZE* size, bool* setsMode) {
  if (command == kSize720) {
    *size = SIZE{720, 576};
    *setsMode = false;
    return true;
  }
  const auto row = std::find_if(std::begin(kFixedRows), std::end(kFixedRows),
                                [command](const FixedRow& r) { return r.command == command; });
  if (row == std::end(kFixedRows)) return false;
  *size = row->size;
  *setsMode = true;
  return true;
}

// Each step multiplies the zoom by the same factor: position 0 gives kZoomMin, kZoomSteps gives
// kZoomMax.
double ZoomFactorAt(int position) {
  return kZoomMin * std::exp(position * std::log(kZoomMax / kZoomMin) / kZoomSteps);
}

int ZoomPositionOf(double factor) {
  if (!(factor > 0)) return 0;
  // Inverse of ZoomFactorAt; adding 0.5 makes the later cast round to the nearest step.
  const double position = std::log(factor / kZoomMin) / (std::log(kZoomMax / kZoomMin) / kZoomSteps) + 0.5;
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kZoomSteps)));
}

ControlIds NumberControls(const SkinControls& has) {
  ControlIds ids;
  ids.aviA = has.presetInfo ? 3309 : 3308;
  ids.aviB = ids.aviA + 1;
  // With source A alone and no preset info, the AVI buttons get 3308 and 3309 and the next free
  // number is 3311.
  ids.nextFree = ids.aviA + 2 + (has.sourceA ? 1 : 0) + (has.sourceB ? 1 : 0);
  UINT next = ids.nextFree;
  if (has.streamingA) ids.streamingA = next++;
  if (has.streamingB) ids.streamingB = next++;
  // The link's light and the source mode's label keep their numbers
  // whether the skin has them or not.
  const UINT signalLink = next, presetType = signalLink + 1;
  if (has.signalLink) ids.signalLink = signalLink;
  if (has.presetType) ids.presetType = presetType;
  // Without a preset type label the speed display takes over that label's number, and all later
  // numbers move down by one.
  const UINT speedDisplay = has.presetType ? presetType + 1 : presetType;
  if (has.speedDisplay) ids.speedDisplay = speedDisplay;
  if (has.speedName) ids.speedName = speedDisplay + 1;
  next = speedDisplay + 2;
  for (auto [present, id] : {std::pair{has.setRectangle, &ids.setRectangle}, std::pair{has.resetRectangle, &ids.resetRectangle},
                             std::pair{has.fileName, &ids.fileName}, std::pair{has.pictureInfo, &ids.pictureInfo},
                             std::pair{has.zoomDisplay, &ids.zoomDisplay}, std::pair{has.loading, &ids.loading}})
    if (present) *id = next++;
  return ids;
}

ControlIds NumberControls(bool hasPresetInfo, bool hasSourceA, bool hasSourceB) {
  SkinControls has;
  has.presetInfo = hasPresetInfo;
  has.sourceA = hasSourceA;
  has.sourceB = hasSourceB;
  return NumberControls(has);
}

std::string PresetTypeText(bool decksShowFilms, unsigned markedDecks, bool ownSetupShown, bool secondDeckShown,
                           const char* sourceModeName) {
  // Bit 0 of markedDecks stands for A; anything else shows B.
  if (decksShowFilms) return (markedDecks & 1) ? "-- A --" : "-- B --";
  if (!ownSetupShown) return secondDeckShown ? " -- B --" : " -- A --";
  return sourceModeName ? sourceModeName : "";
}

// Keep and close are settled first; what remains shows the console if the monitor is visible.
ConsoleStep ConsoleAfterSetupChange(bool wanted, bool exists, bool bothEmpty, bool monitorVisible) {
  if (wanted && (exists || bothEmpty)) return ConsoleStep::kKeep;
  if (!wanted && bothEmpty) return ConsoleStep::kClose;
  return monitorVisible ? ConsoleStep::kShow : ConsoleStep::kKeep;
}

}  // namespace video_monitor
