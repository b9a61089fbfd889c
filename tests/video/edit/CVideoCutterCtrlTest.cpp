// The cutter bar on the headless display, built from a skin section and a
// picture ImageMagick makes: its frame axis, the markers' limits during real
// drags and what its listener hears, and the sections it refuses.
#include "video/edit/CVideoCutterCtrl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;
using skin_controls_test::RecordingWindow;

// Keeps each marker move the bar reports, in order of arrival. One drag may report several times,
// so the drag test reads the last entry as the place where the marker came to rest.
struct Heard : IVideoCutterCtrl {
  void OnMarkerMoved(CVideoCutterCtrl*, int marker, INT64 frame) override { moves.emplace_back(marker, frame); }
  std::vector<std::pair<int, INT64>> moves;
};

// A 500 × 20 background whose track runs from 50 to 450, and two 10 × 20
// marker pictures below it.
const char* const kFullSection =
    "[VIDEO_CUT_CONTROL]\r\nImageName=cut.bmp\r\nBackgroundPlacement=0,0,500,20\r\n"
    "StartMarkerPlacement=0,20,10,40\r\nStopMarkerPlacement=10,20,20,40\r\nDragRectangle=50,0,450,20\r\n";

class CutterTest : public testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make(600, 200));
    int code = -1;
    // The 40 rows hold the bar's background in the upper 20 and both marker pictures in the lower
    // 20, as kFullSection places them. The BMP3: prefix makes ImageMagick write the Windows 3
    // bitmap format.
    lumira::test::RunProgram({"convert", "-size", "500x40", "xc:gray", "BMP3:" + (dir_.path() / "cut.bmp").string()}, &code);
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Replaces the folder's Surface.ini and returns the folder as a drive path with a closing
  // backslash. The stream is a temporary, so the file is written out and closed before Create can
  // read it.
  std::string Skin(const std::string& section) {
    std::ofstream(dir_.path() / "Surface.ini") << section;
    return platform::ToDrivePath(dir_.path().string()) + "\\";
  }
  // Takes client points, which become screen points in these by-value copies. Pumping after each
  // injected event lets the cutter handle press, move and release separately and in that order.
  void Drag(CVideoCutterCtrl& cutter, POINT from, POINT to) {
    cutter.ClientToScreen(&from);
    cutter.ClientToScreen(&to);
    InjectMouseButton(MouseButton::Left, true, from);
    RecordingWindow::Pump();
    InjectMouseMove(to);
    RecordingWindow::Pump();
    InjectMouseButton(MouseButton::Left, false, to);
    RecordingWindow::Pump();
  }
  static double X(CVideoCutterCtrl& cutter, int marker) {
    double v[2];
    cutter.GetPointValue(marker, v);
    return v[0];
  }

  TempDir dir_;
  RecordingWindow owner_;
};

TEST_F(CutterTest, TrackInTheMiddleSpansTheClipAndTheBackgroundExtendsTheAxis) {
  CVideoCutterCtrl cutter;
  ASSERT_TRUE(cutter.Create(&owner_, 6085, 10, 10, 1000, Skin(kFullSection).c_str()));
  ASSERT_TRUE(cutter.GetSafeHwnd());
  RECT window{};
  cutter.GetClientRect(&window);
  EXPECT_EQ(window.right, 500);
  EXPECT_EQ(window.bottom, 20);
  double at[2];
  // The 400 track pixels stand for 1000 frames, 2.5 frames each. Pixel 0 lies 50 pixels before the
  // track, so it reads -125, and pixel 500 lies 50 past its end, so it reads 1000 + 125.
  cutter.PixelToValue(POINT{0, 10}, at);
  EXPECT_DOUBLE_EQ(at[0], -125);
  cutter.PixelToValue(POINT{500, 10}, at);
  EXPECT_DOUBLE_EQ(at[0], 1125);
  cutter.PixelToValue(POINT{50, 10}, at);
  EXPECT_DOUBLE_EQ(at[0], 0);
  EXPECT_EQ(cutter.GetPointCount(), 2);
  EXPECT_DOUBLE_EQ(X(cutter, 0), 0);
}

TEST_F(CutterTest, DragsStayWithinTheClipAndBehindTheOtherMarker) {
  CVideoCutterCtrl cutter;
  ASSERT_TRUE(cutter.Create(&owner_, 6085, 10, 10, 1000, Skin(kFullSection).c_str()));
  Heard heard;
  cutter.AddCutterListener(&heard);
  cutter.SetMarker(CVideoCutterCtrl::kStartMarker, 200);
  cutter.SetMarker(CVideoCutterCtrl::kEndMarker, 600);
  // Frame f stands at pixel 50 + f × 0.4.
  const struct {
    const char* what;
    int marker;
    int fromX, toX;
    INT64 heard;
  } drags[] = {
      {"the start marker past the end marker stops on it", 0, 130, 400, 600},
      {"the start marker left of the track reports 0", 0, 290, 5, 0},
      {"the end marker right of the track reports the last frame", 1, 290, 495, 1000},
      {"the end marker before the start marker stops on it", 1, 450, 40, 0},
  };
  // The rows all drag on one cutter, each from where the rows before left its marker, so their
  // order matters. After the first row both markers stand at frame 600, pixel 290, and the second
  // row expects a press there to take the start marker.
  for (const auto& d : drags) {
    heard.moves.clear();
    Drag(cutter, POINT{d.fromX, 10}, POINT{d.toX, 10});
    ASSERT_FALSE(heard.moves.empty()) << d.what;
    EXPECT_EQ(heard.moves.back(), std::make_pair(d.marker, d.heard)) << d.what;
    EXPECT_DOUBLE_EQ(X(cutter, d.marker), static_cast<double>(d.heard)) << d.what;
  }
  // Setting a marker asks nobody.
  heard.moves.clear();
  cutter.SetMarker(CVideoCutterCtrl::kEndMarker, 700);
  EXPECT_TRUE(heard.moves.empty());
  // heard is declared after the cutter and dies first, so it has to leave the listener list before
  // the body ends.
  cutter.RemoveCutterListener(&heard);
}

TEST_F(CutterTest, SectionsItCannotUseMakeNoControl) {
  // Each section differs from kFullSection in a single point. The last one stretches the end
  // marker's rectangle to row 90 of a picture with 40 rows.
  const struct {
    const char* what;
    std::string section;
  } cases[] = {
      {"no DragRectangle",
       "[VIDEO_CUT_CONTROL]\r\nImageName=cut.bmp\r\nBackgroundPlacement=0,0,500,20\r\n"
       "StartMarkerPlacement=0,20,10,40\r\nStopMarkerPlacement=10,20,20,40\r\n"},
      {"no image", std::string(kFullSection).replace(std::string(kFullSection).find("cut.bmp"), 7, "gone.bmp")},
      {"a marker outside the image", std::string(kFullSection).replace(std::string(kFullSection).find("10,20,20,40"), 11,
                                                                       "10,20,20,90")},
  };
  for (const auto& c : cases) {
    CVideoCutterCtrl cutter;
    EXPECT_FALSE(cutter.Create(&owner_, 6085, 10, 10, 1000, Skin(c.section).c_str())) << c.what;
    EXPECT_FALSE(cutter.GetSafeHwnd()) << c.what;
  }
}

}  // namespace
