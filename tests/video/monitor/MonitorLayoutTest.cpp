// The monitor's size rules, its size menu and its zoom slider, apart from
// any window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "video/monitor/CVideoMonitorDlg.h"
#include "video/monitor/MonitorLayout.h"

namespace {

namespace vm = video_monitor;

// The interior of 400 x 300 acts as the least size of each side in the proportional rows. A 600 x
// 900 picture fitted into 640 x 480 would be 320 x 480, and its width is raised to 400. Doubling
// 500 x 400 gives 1000 x 800, which the 800 x 600 limit scales by 0.75 to 750 x 600. The fixed,
// user and maximum rows take their size as given, without the video's proportions.
TEST(MonitorLayout, PictureSizeOfTheSizeModes) {
  const SIZE interior{400, 300};
  const struct {
    const char* what;
    SIZE video;
    int mode;
    SIZE limit, user, maximum;
    SIZE expected;
  } cases[] = {
      {"at start every proportional mode fits 0 x 0: the interior", {800, 600}, vm::kSizeHalf, {0, 0}, {}, {}, {400, 300}},
      {"4:3 original into 640 x 480", {800, 600}, vm::kSizeOriginal, {640, 480}, {}, {}, {640, 480}},
      {"16:9 original into 640 x 480 keeps the width", {1280, 720}, vm::kSizeOriginal, {640, 480}, {}, {}, {640, 360}},
      {"a tall picture keeps the limit's height", {600, 900}, vm::kSizeOriginal, {640, 480}, {}, {}, {400, 480}},
      {"half of 1024 x 768 within 1024 x 768", {1024, 768}, vm::kSizeHalf, {1024, 768}, {}, {}, {512, 384}},
      {"double is limited too", {500, 400}, vm::kSizeDouble, {800, 600}, {}, {}, {750, 600}},
      {"fixed is the limit", {1280, 720}, vm::kSizeFixed, {640, 480}, {}, {}, {640, 480}},
      {"user size is its own limit", {1280, 720}, vm::kSizeUserDefined, {320, 240}, {900, 700}, {}, {900, 700}},
      {"maximum is the work area less the frame", {320, 240}, vm::kSizeMaximum, {0, 0}, {}, {1264, 958}, {1264, 958}},
      {"no video at all", {0, 0}, vm::kSizeOriginal, {640, 480}, {}, {}, {400, 300}},
  };
  for (const auto& c : cases) {
    vm::SizeInputs in;
    // Fields that a row leaves as empty braces are 0 x 0, so a mode that read the wrong one of
    // limit, user and maximum would show a different size.
    in.video = c.video, in.mode = c.mode, in.limit = c.limit, in.user = c.user, in.maximum = c.maximum;
    in.interior = interior;
    const SIZE size = vm::ComputeVideoSize(in);
    EXPECT_EQ(size.cx, c.expected.cx) << c.what;
    EXPECT_EQ(size.cy, c.expected.cy) << c.what;
  }
}

// Turns the rows into one string, so a whole menu is compared at once. A row with command 0 is a
// separator and becomes "-" without its text being read, a checked row gets "*", and each row ends
// with "|".
std::string Rows(const std::vector<vm::SizeMenuRow>& rows) {
  std::string text;
  for (const auto& row : rows) text += std::string(row.command ? row.text : "-") + (row.checked ? "*" : "") + "|";
  return text;
}

// The fixed sizes are listed according to the screen's width and checked by comparing the limit,
// not the mode alone: 1024 x 768 is checked even in the half-size mode, while 720 x 576 has no row
// and leaves them all unchecked. The full-screen flag, the maximum mode and the user mode take the
// check away from the fixed size, although the limit is still 640 x 480.
TEST(MonitorLayout, SizeMenuRowsAndChecks) {
  const struct {
    const char* what;
    int screen, mode;
    SIZE limit;
    bool fullscreen;
    const char* rows;
  } cases[] = {
      {"an 800-pixel screen lists two fixed sizes", 800, vm::kSizeFixed, {640, 480}, false,
       "(320 x 240)|(640 x 480)*|Fullscreen|-|User-defined monitor size|-|Slideshow options|"},
      {"a wide screen lists all, 1024 checked", 1920, vm::kSizeHalf, {1024, 768}, false,
       "(320 x 240)|(640 x 480)|(768 x 576)|(800 x 600)|(1024 x 768)*|Fullscreen|-|User-defined monitor size|-|"
       "Slideshow options|"},
      {"720 x 576 checks no fixed size", 1920, vm::kSizeFixed, {720, 576}, false,
       "(320 x 240)|(640 x 480)|(768 x 576)|(800 x 600)|(1024 x 768)|Fullscreen|-|User-defined monitor size|-|"
       "Slideshow options|"},
      {"the full-screen flag checks only Fullscreen", 800, vm::kSizeFixed, {640, 480}, true,
       "(320 x 240)|(640 x 480)|Fullscreen*|-|User-defined monitor size|-|Slideshow options|"},
      {"maximum checks Fullscreen", 800, vm::kSizeMaximum, {640, 480}, false,
       "(320 x 240)|(640 x 480)|Fullscreen*|-|User-defined monitor size|-|Slideshow options|"},
      {"the user size is checked", 800, vm::kSizeUserDefined, {640, 480}, false,
       "(320 x 240)|(640 x 480)|Fullscreen|-|User-defined monitor size*|-|Slideshow options|"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Rows(vm::BuildSizeMenuRows(c.screen, c.mode, c.limit, c.fullscreen)), c.rows) << c.what;
}

// A fixed size command yields its size and says whether it also changes the mode. 720 x 576 is the
// exception that sets the limit and leaves the mode as it was; the 50 percent command is
// proportional and therefore not known here.
TEST(MonitorLayout, SizeCommandsSetTheLimit) {
  const struct {
    UINT command;
    bool known;
    SIZE size;
    bool setsMode;
  } cases[] = {
      {vm::kSize320, true, {320, 240}, true},   {vm::kSize640, true, {640, 480}, true},
      {vm::kSize1024, true, {1024, 768}, true}, {vm::kSize720, true, {720, 576}, false},
      {vm::kSize50, false, {0, 0}, false},
  };
  for (const auto& c : cases) {
    SIZE size{0, 0};
    // Starts as false, so the rows that expect true prove that the function wrote it.
    bool setsMode = false;
    EXPECT_EQ(vm::FixedSizeOf(c.command, &size, &setsMode), c.known) << c.command;
    // For an unknown command only the return value counts; what happens to the two outputs is left
    // open.
    if (!c.known) continue;
    EXPECT_EQ(size.cx, c.size.cx) << c.command;
    EXPECT_EQ(size.cy, c.size.cy) << c.command;
    EXPECT_EQ(setsMode, c.setsMode) << c.command;
  }
}

// The factor at a position is 0.05 * 400 ^ (position / 1000), so the middle gives 0.05 * 20 = 1.0.
// The same curve turns 2.0 into 615.7 and so into position 616.
TEST(MonitorLayout, ZoomSliderIsLogarithmic) {
  const struct {
    int position;
    double factor;
  } cases[] = {{0, 0.05}, {500, 1.0}, {1000, 20.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(vm::ZoomFactorAt(c.position), c.factor, 1e-9) << c.position;
    EXPECT_EQ(vm::ZoomPositionOf(c.factor), c.position) << c.factor;
  }
  EXPECT_EQ(vm::ZoomPositionOf(2.0), 616) << "2.0 sets 616";
  // Zero has no logarithm, so it needs its own answer, the start of the slider.
  EXPECT_EQ(vm::ZoomPositionOf(0.0), 0) << "no factor";
  // By the formula alone 500.0 would land near position 1537, far outside the slider.
  EXPECT_EQ(vm::ZoomPositionOf(500.0), vm::kZoomSteps) << "beyond the range stays at the end";
}

// PresetInfo takes one number ahead of the AVI buttons, which moves them from 3308 to 3309. Each
// source label present then takes one after the second AVI button: without labels the next free
// number is 3310, with one it is 3311, and with PresetInfo and both labels it is 3313.
TEST(MonitorLayout, NumberedControlsFollowTheSkin) {
  const struct {
    const char* what;
    bool presetInfo, sourceA, sourceB;
    UINT aviA, aviB, next;
  } cases[] = {
      {"with PresetInfo", true, true, true, 3309, 3310, 3313},
      {"without PresetInfo", false, false, false, 3308, 3309, 3310},
      {"one source label", false, true, false, 3308, 3309, 3311},
  };
  for (const auto& c : cases) {
    const vm::ControlIds ids = vm::NumberControls(c.presetInfo, c.sourceA, c.sourceB);
    EXPECT_EQ(ids.aviA, c.aviA) << c.what;
    EXPECT_EQ(ids.aviB, c.aviB) << c.what;
    EXPECT_EQ(ids.nextFree, c.next) << c.what;
  }
  // The default skin holds "PresetInfo" and both source labels: the
  // monitor's numbers are those.
  const vm::ControlIds shown = vm::NumberControls(true, true, true);
  // The dialog's constants are fixed numbers, while NumberControls counts them out. These checks
  // tie the two together, so a control added to the count without changing the constants shows up
  // here.
  EXPECT_EQ(CVideoMonitorDlg::kAviAId, shown.aviA);
  EXPECT_EQ(CVideoMonitorDlg::kAviBId, shown.aviB);
  EXPECT_EQ(CVideoMonitorDlg::kStreamingAId, shown.nextFree);
  EXPECT_EQ(CVideoMonitorDlg::kStreamingBId, shown.nextFree + 1);
  EXPECT_EQ(CVideoMonitorDlg::kPresetTypeLabelId, shown.nextFree + 3) << "after the link button's number";
  // The speed display and the speed name lie between the two: 3316 for the label, 3317, 3318, then
  // 3319 for the set button.
  EXPECT_EQ(CVideoMonitorDlg::kSetRectangleId, CVideoMonitorDlg::kPresetTypeLabelId + 3);
  EXPECT_EQ(CVideoMonitorDlg::kFileNameLabelId, CVideoMonitorDlg::kSetRectangleId + 2);
}

// The numbers after the source labels' follow the controls the skin
// holds: each present one takes the next, the link's light and the source
// mode's label keep theirs when absent, and the speed display takes the
// label's when that is absent.
TEST(MonitorLayout, TheLaterNumbersCountOnlyTheControlsTheSkinHolds) {
  // Starts from a skin that holds every control and switches off the ones named by member
  // pointers, so a row lists only what differs.
  const auto without = [](std::initializer_list<bool vm::SkinControls::*> absent) {
    vm::SkinControls has;
    for (bool vm::SkinControls::*control : absent) has.*control = false;
    return has;
  };
  using S = vm::SkinControls;
  // An absent control has the number 0. With neither link light nor source mode label, the light's
  // 3315 stays unused, the speed display takes 3316, and everything after it moves down by one.
  // Missing stream buttons or rectangle buttons leave no gap: without both rectangle buttons and
  // the file name, the picture size follows the speed name directly with 3319.
  const struct {
    const char* what;
    vm::SkinControls has;
    // streaming A, B, link light, source mode, speed display, speed name,
    // set and reset rectangle, file name, picture size, zoom, loading.
    std::vector<UINT> ids;
  } cases[] = {
      {"every control", S{}, {3313, 3314, 3315, 3316, 3317, 3318, 3319, 3320, 3321, 3322, 3323, 3324}},
      {"no PresetInfo", without({&S::presetInfo}), {3312, 3313, 3314, 3315, 3316, 3317, 3318, 3319, 3320, 3321, 3322, 3323}},
      {"no stream buttons", without({&S::streamingA, &S::streamingB}),
       {0, 0, 3313, 3314, 3315, 3316, 3317, 3318, 3319, 3320, 3321, 3322}},
      {"no link light, no source mode label", without({&S::signalLink, &S::presetType}),
       {3313, 3314, 0, 0, 3316, 3317, 3318, 3319, 3320, 3321, 3322, 3323}},
      {"no rectangle buttons, no file name", without({&S::setRectangle, &S::resetRectangle, &S::fileName}),
       {3313, 3314, 3315, 3316, 3317, 3318, 0, 0, 0, 3319, 3320, 3321}},
  };
  for (const auto& c : cases) {
    const vm::ControlIds ids = vm::NumberControls(c.has);
    // The order of this list must match the order of the numbers in the table, as they are
    // compared place by place.
    EXPECT_EQ(std::vector<UINT>({ids.streamingA, ids.streamingB, ids.signalLink, ids.presetType, ids.speedDisplay,
                                 ids.speedName, ids.setRectangle, ids.resetRectangle, ids.fileName, ids.pictureInfo,
                                 ids.zoomDisplay, ids.loading}),
              c.ids)
        << c.what;
  }
}

// The source mode's label names the deck whose song the engine shows, and
// the engine's source mode while it shows its own arrangement.
TEST(MonitorLayout, TheSourceModeLabelNamesTheDeckOfAPlayersSong) {
  // While the decks show films, the marked bits alone decide: 1 is A, 2 is B, and 3, with both
  // marked, is A, whatever own and second say. Otherwise the engine's own arrangement shows the
  // given mode text, and another song is named by second. Those names begin with a blank, " -- A
  // --", unlike the film ones.
  const struct {
    bool decksShowFilms;
    unsigned marked;
    bool own, second;
    const char* text;
  } rows[] = {
      {false, 0, true, false, "Photo"},    {false, 0, false, false, " -- A --"}, {false, 0, false, true, " -- B --"},
      {true, 1, false, true, "-- A --"},   {true, 2, false, false, "-- B --"},   {true, 3, true, false, "-- A --"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(vm::PresetTypeText(r.decksShowFilms, r.marked, r.own, r.second, "Photo"), r.text)
        << "films " << r.decksShowFilms << ", marked " << r.marked << ", own " << r.own << ", second " << r.second;
}

// The docked console after the engine showed another song: with its
// switch on it stays, and comes while a song has content; with it off it
// goes while both songs are empty and comes while one has content. A
// hidden monitor brings none.
TEST(MonitorLayout, TheConsoleFollowsTheSwitchAndTheSongs) {
  using vm::ConsoleStep;
  // With the switch off and both songs empty the step is to close, whether or not a console exists
  // and even on a hidden monitor. With content and a visible monitor it is to show, even if one
  // exists already. With the switch on, an existing console is kept even when both songs are
  // empty.
  const struct {
    bool wanted, exists, bothEmpty, visible;
    ConsoleStep step;
  } rows[] = {
      {true, true, false, true, ConsoleStep::kKeep},   {true, true, true, true, ConsoleStep::kKeep},
      {true, false, true, true, ConsoleStep::kKeep},   {true, false, false, true, ConsoleStep::kShow},
      {true, false, false, false, ConsoleStep::kKeep}, {false, true, true, true, ConsoleStep::kClose},
      {false, false, true, true, ConsoleStep::kClose}, {false, true, false, true, ConsoleStep::kShow},
      {false, false, false, true, ConsoleStep::kShow}, {false, false, false, false, ConsoleStep::kKeep},
      {false, true, true, false, ConsoleStep::kClose},
  };
  for (const auto& r : rows)
    EXPECT_EQ(vm::ConsoleAfterSetupChange(r.wanted, r.exists, r.bothEmpty, r.visible), r.step)
        << "wanted " << r.wanted << ", exists " << r.exists << ", both empty " << r.bothEmpty << ", visible "
        << r.visible;
}

}  // namespace
