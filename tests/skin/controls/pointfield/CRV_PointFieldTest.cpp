// The point field: hit testing, drags with axis locks and the veto, the
// joystick, the reports to its owner and the layered paint.
#include "skin/controls/pointfield/CRV_PointField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/devices/Joystick.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/InputInjection.h"
#include "skin/controls/pointfield/CRV_PointFieldListener.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "tests/skin/controls/support/RecordingWindow.h"

namespace {

using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;
using skin_controls_test::RecordingWindow;

// A listener that can veto moves and records positions.
class Owner : public CRV_PointFieldListener {
 public:
  bool OnCanMovePoint(const CRV_Sender&, int, const double*) override { return allow; }
  void OnPosition(const CRV_Sender&, int, int, int index) override { positions.push_back(index); }
  void OnDrawBackground(const CRV_Sender&, CDC* dc) override {
    if (paint) dc->FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
  }
  bool allow = true;
  bool paint = false;
  std::vector<int> positions;
};

class CRV_PointFieldTest : public ::testing::Test {
 protected:
  CRV_PointFieldTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_PointFieldTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(400, 400));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
    CRVGUIUtils::SetGuiOptionFlags(0);
  }
  // A 100 x 100 field at (20, 20) whose active area is all of it, with
  // both ranges 0..100 and 10 x 10 markers (hit radius 10).
  void Make(CRV_PointField& field, UINT options) {
    tagsPFSetup setup;
    setup.flags = PF_SETUP_CREATE | PF_SETUP_PLACEMENT | PF_SETUP_MARKERS;
    setup.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    setup.rect = RECT{20, 20, 120, 120};
    setup.options = options;
    ASSERT_TRUE(marker_.Create(10, 10, 24, 0));
    CRV_DIB* markers[] = {&marker_};
    setup.markers = markers;
    setup.markerCount = 1;
    ASSERT_TRUE(field.Setup(&dialog_, 9, &setup));
    field.SetXRange(0, 100, 1, 0);
    field.SetYRange(0, 100, 1, 0);
    field.CRV_PointFieldListenerAccu::RegisterListener(&owner_);
    RecordingWindow::Pump();
    dialog_.received.clear();
  }
  int Add(CRV_PointField& field, double x, double y, int flags = 0) {
    const double v[2] = {x, y};
    return field.AddPoint(1, v, flags, 0.0f);
  }
  static POINT Screen(CRV_PointField& field, int x, int y) {
    POINT p{x, y};
    field.ClientToScreen(&p);
    return p;
  }
  void Press(CRV_PointField& field, int x, int y) {
    InjectMouseButton(MouseButton::Left, true, Screen(field, x, y));
    RecordingWindow::Pump();
  }
  void Move(CRV_PointField& field, int x, int y) {
    InjectMouseMove(Screen(field, x, y));
    RecordingWindow::Pump();
  }
  void Release(CRV_PointField& field, int x, int y) {
    InjectMouseButton(MouseButton::Left, false, Screen(field, x, y));
    RecordingWindow::Pump();
  }
  static std::vector<double> Value(CRV_PointField& field, int index) {
    double v[2];
    field.GetPointValue(index, v);
    return {v[0], v[1]};
  }
  std::vector<WPARAM> Reports() const {
    std::vector<WPARAM> out;
    for (const auto& r : dialog_.Of(CRV_PointField::kPointMessage)) out.push_back(r.wParam);
    return out;
  }
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    RecordingWindow::Pump();
  }

  platform::TestClock clock_;
  RecordingWindow dialog_;
  CRV_DIB marker_;
  Owner owner_;
};

TEST_F(CRV_PointFieldTest, ValuesMapToPixelsWithYUpward) {
  CRV_PointField field;
  Make(field, 0);
  const struct {
    double x, y;
    LONG px, py;
  } cases[] = {{0, 0, 0, 100}, {100, 100, 100, 0}, {25, 75, 25, 25}, {150, -10, 100, 100}};
  for (const auto& c : cases) {
    const double v[2] = {c.x, c.y};
    const POINT p = field.ValueToPixel(v);
    EXPECT_EQ(p.x, c.px) << c.x;
    EXPECT_EQ(p.y, c.py) << c.y;
  }
  double back[2];
  field.PixelToValue(POINT{25, 25}, back);
  EXPECT_DOUBLE_EQ(back[0], 25);
  EXPECT_DOUBLE_EQ(back[1], 75);
  field.SetYRange(0, 100, 2, 0);
  const double v[2] = {50, 50};
  EXPECT_EQ(field.ValueToPixel(v).x, 0) << "another y mode draws every marker at the origin";
  EXPECT_EQ(field.ValueToPixel(v).y, 0);
}

TEST_F(CRV_PointFieldTest, AHitGoesToTheNearestPointAndATieToTheEarlierOne) {
  CRV_PointField field;
  Make(field, 0);
  Add(field, 40, 50);
  Add(field, 60, 50);
  Add(field, 55, 50, PF_POINT_NOHITTEST);
  const struct {
    POINT at;
    int expected;
    const char* what;
  } cases[] = {
      {{50, 50}, 0, "equal distance: the earlier index"},
      {{58, 50}, 1, "nearer the second"},
      {{90, 90}, -1, "out of reach"},
  };
  for (const auto& c : cases) {
    POINT pt = c.at;
    EXPECT_EQ(field.HitTestPoint(pt), c.expected) << c.what;
    EXPECT_EQ(field.GetActivePoint(), c.expected) << c.what;
  }
  field.SetPointHidden(0, true);
  POINT pt{50, 50};
  EXPECT_EQ(field.HitTestPoint(pt), 1) << "a hidden point is not hit";
  EXPECT_EQ(pt.x, Screen(field, 60, 50).x) << "the cursor moves onto the hit point";
  EXPECT_EQ(pt.y, Screen(field, 60, 50).y);
}

TEST_F(CRV_PointFieldTest, AxisLocksKeepOneCoordinateOfADrag) {
  const struct {
    UINT options;
    std::vector<double> expected;
    const char* what;
  } cases[] = {
      {0, {70, 30}, "a free drag"},
      {PF_OPT_KEEPX, {40, 30}, "0x80 keeps x"},
      {PF_OPT_KEEPY, {70, 60}, "0x100 keeps y"},
  };
  for (const auto& c : cases) {
    CRV_PointField field;
    Make(field, c.options | PF_OPT_NOINFOBOX);
    const int index = Add(field, 40, 60);
    Press(field, 40, 40);
    Move(field, 70, 70);
    Release(field, 70, 70);
    EXPECT_EQ(Value(field, index), c.expected) << c.what;
    EXPECT_EQ(field.GetActivePoint(), -1) << c.what;
  }
}

TEST_F(CRV_PointFieldTest, AVetoedMoveStillReportsThePosition) {
  CRV_PointField field;
  Make(field, PF_OPT_NOINFOBOX);
  const int index = Add(field, 40, 60);
  owner_.allow = false;
  Press(field, 40, 40);
  owner_.positions.clear();
  dialog_.received.clear();
  Move(field, 70, 70);
  EXPECT_EQ(Value(field, index), (std::vector<double>{40, 60})) << "the veto keeps the point";
  EXPECT_EQ(Reports(), (std::vector<WPARAM>{0})) << "1142 is sent all the same";
  EXPECT_EQ(owner_.positions, (std::vector<int>{0}));
  owner_.allow = true;
  Move(field, 70, 70 + 1);
  EXPECT_EQ(Value(field, index), (std::vector<double>{70, 29}));
  Release(field, 70, 71);
}

TEST_F(CRV_PointFieldTest, WheelDoubleClickAndRightClickReport) {
  CRV_PointField field(&dialog_);
  Make(field, PF_OPT_DBLCLKRESET | PF_OPT_RIGHTCLICK);
  const int index = Add(field, 40, 60);
  InjectMouseMove(Screen(field, 90, 90));
  field.SendMessage(CRV_PointField::kWheelMessage, 120);
  RecordingWindow::Pump();
  EXPECT_EQ(Reports(), (std::vector<WPARAM>{static_cast<WPARAM>(-1)})) << "a wheel turn over no point";
  dialog_.received.clear();
  InjectMouseMove(Screen(field, 41, 41));
  field.SendMessage(CRV_PointField::kWheelMessage, 120);
  RecordingWindow::Pump();
  EXPECT_EQ(field.GetPoint(index)->wheel, 120);
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().front(), 0u) << "the point under the cursor";

  dialog_.received.clear();
  field.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 40));
  RecordingWindow::Pump();
  EXPECT_EQ(Value(field, index), (std::vector<double>{0, 0})) << "a double-click resets to the default";
  dialog_.received.clear();
  field.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 97));
  RecordingWindow::Pump();
  const auto right = dialog_.Of(CRV_PointField::kRightClickMessage);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(LOWORD(right[0].wParam), 3);
  EXPECT_EQ(HIWORD(right[0].wParam), 97);
  EXPECT_EQ(right[0].lParam, index);
}

TEST_F(CRV_PointFieldTest, LongTextsAreCutOnAWholeCharacter) {
  CRV_PointField field;
  Make(field, 0);
  const int index = Add(field, 10, 10);
  std::string text(62, 'a');
  text += "\xC3\xA9\xC3\xA9";  // two two-byte characters straddling byte 63
  field.SetPointTexts(index, text.c_str(), "short", nullptr, RGB(1, 2, 3), RGB(4, 5, 6));
  field.SetPointNotes(index, std::string(200, 'n').c_str(), "");
  EXPECT_EQ(std::string(field.GetPoint(index)->text[0]), std::string(62, 'a'));
  EXPECT_STREQ(field.GetPoint(index)->text[1], "short");
  EXPECT_STREQ(field.GetPoint(index)->text[2], "");
  EXPECT_EQ(std::strlen(field.GetPoint(index)->text[3]), 63u);
}

TEST_F(CRV_PointFieldTest, AVirtualJoystickDragsTheActivePoint) {
  lumira::devices::VirtualJoystick stick;
  ASSERT_TRUE(stick.IsAttached());
  stick.SetAxis(0, 0);
  stick.SetAxis(1, 0);
  CRVGUIUtils::SetGuiOptionFlags(CRVGUIUtils::OPTION_JOYSTICK);
  CRV_PointField field;
  Make(field, PF_OPT_JOYSTICK | PF_OPT_NOINFOBOX);
  const int index = Add(field, 50, 50, PF_POINT_JOYSTICKDRAG);
  const int fixed = Add(field, 10, 10);
  Tick(33);
  stick.SetButton(0, true);  // press at the centre, over the first point
  Tick(33);
  EXPECT_EQ(field.GetActivePoint(), index);
  stick.SetAxis(0, 32767);   // full right
  stick.SetAxis(1, -32768);  // full up
  Tick(32);
  EXPECT_EQ(Value(field, index), (std::vector<double>{50, 50})) << "polled only every 33 ms";
  Tick(1);
  EXPECT_EQ(Value(field, index), (std::vector<double>{100, 100}));
  EXPECT_EQ(field.GetJoystickPosition().x, 100);
  stick.SetButton(0, false);
  Tick(33);
  EXPECT_EQ(field.GetActivePoint(), -1);
  EXPECT_EQ(Value(field, fixed), (std::vector<double>{10, 10}));
}

TEST_F(CRV_PointFieldTest, WithoutTheToolkitsJoystickOptionNoJoystickIsRead) {
  lumira::devices::VirtualJoystick stick;
  ASSERT_TRUE(stick.IsAttached());
  CRV_PointField field;
  Make(field, PF_OPT_JOYSTICK | PF_OPT_NOINFOBOX);
  const int index = Add(field, 50, 50, PF_POINT_JOYSTICKDRAG);
  stick.SetButton(0, true);
  Tick(33);
  EXPECT_EQ(field.GetActivePoint(), -1);
  EXPECT_EQ(Value(field, index), (std::vector<double>{50, 50}));
}

TEST_F(CRV_PointFieldTest, LayersAreBlendedWithTheirAlphasAndMagentaStaysClear) {
  CRV_PointField field;
  Make(field, PF_OPT_LAYERED | PF_OPT_NOINFOBOX);
  owner_.paint = true;
  CDC screen;
  screen.Attach(::GetDC(field.GetSafeHwnd()));
  const struct {
    BYTE alpha;
    COLORREF inside;
  } cases[] = {{255, RGB(255, 0, 0)}, {128, RGB(128, 0, 0)}};
  for (const auto& c : cases) {
    field.SetLayerAlpha(2, c.alpha);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 100, 100);
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
    memory.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 255));
    field.Paint(&memory);
    const COLORREF inside = ::GetPixel(memory.GetSafeHdc(), 15, 15);
    EXPECT_NEAR(GetRValue(inside), GetRValue(c.inside), 2) << int{c.alpha};
    EXPECT_EQ(GetBValue(inside), 0) << int{c.alpha};
    EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 60, 60), RGB(0, 0, 0))
        << "outside the drawing the base layer's background shows";
    ::SelectObject(memory.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
  }
  ::ReleaseDC(field.GetSafeHwnd(), screen.Detach());
}

// Paints the field into a 100 x 100 picture; answers the colour at (x, y)
// for each of `probes`.
std::vector<COLORREF> PaintAndProbe(CRV_PointField& field, const std::vector<POINT>& probes) {
  CDC screen;
  screen.Attach(::GetDC(field.GetSafeHwnd()));
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 100, 100);
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
  field.Paint(&memory);
  std::vector<COLORREF> out;
  for (const POINT& p : probes) out.push_back(::GetPixel(memory.GetSafeHdc(), p.x, p.y));
  ::SelectObject(memory.GetSafeHdc(), old);
  ::DeleteObject(bitmap);
  ::ReleaseDC(field.GetSafeHwnd(), screen.Detach());
  return out;
}

// A field whose owner draws a green square into the overlay of one layer.
class OverlayField : public CRV_PointField {
 public:
  bool DrawOverlay(int layer, int mask) {
    CRVDCLayer* overlay = GetOverlayLayer(layer);
    if (!overlay) return false;
    const HDC screen = ::GetDC(GetSafeHwnd());
    overlay->Recreate(screen, RECT{0, 0, 100, 100}, 255, false);
    ::ReleaseDC(GetSafeHwnd(), screen);
    CDC* dc = CDC::FromHandle(overlay->GetSafeHdc());
    dc->FillSolidRect(0, 0, 100, 100, RGB(255, 0, 255));
    dc->FillSolidRect(15, 15, 30, 30, RGB(0, 255, 0));
    SetOverlayMask(mask);
    return true;
  }
  bool HasOverlay(int layer) { return GetOverlayLayer(layer) != nullptr; }
};

TEST_F(CRV_PointFieldTest, OverlaysLieRightOverTheirLayerWhenTheMaskSaysSo) {
  // The listeners paint red at (10, 10, 30, 30) in layer 2.
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), black = RGB(0, 0, 0);
  const struct {
    int layer;
    int mask;
    COLORREF overlap;  // (17, 17): the overlay over the red square
    COLORREF beside;   // (35, 35): the overlay alone
    const char* what;
  } cases[] = {
      {2, 0, red, black, "an overlay outside the mask stays out"},
      {1, 1, red, green, "overlay 1 lies under layer 2"},
      {2, 2, green, green, "overlay 2 lies over layer 2"},
      {16, 16, green, green, "the last overlay lies over everything"},
  };
  for (const auto& c : cases) {
    OverlayField field;
    Make(field, PF_OPT_LAYERED | PF_OPT_NOINFOBOX);
    owner_.paint = true;
    ASSERT_TRUE(field.DrawOverlay(c.layer, c.mask)) << c.what;
    const std::vector<COLORREF> at = PaintAndProbe(field, {{17, 17}, {35, 35}, {60, 60}});
    EXPECT_EQ(at[0], c.overlap) << c.what;
    EXPECT_EQ(at[1], c.beside) << c.what;
    EXPECT_EQ(at[2], black) << c.what << ": the background elsewhere";
    field.CRV_PointFieldListenerAccu::UnregisterListener(&owner_);
  }
  OverlayField field;
  EXPECT_FALSE(field.HasOverlay(3)) << "layers are bits";
}

TEST_F(CRV_PointFieldTest, MarkersAreDrawnAroundTheirPointWithTheMarkerAlpha) {
  const struct {
    int alpha;
    int red;
  } cases[] = {{-1, 255}, {128, 128}};
  for (const auto& c : cases) {
    CRV_PointField field;
    Make(field, PF_OPT_NOINFOBOX);
    CRV_DIB red;
    ASSERT_TRUE(red.Create(10, 10, 24, 0));
    red.Fill(RGB(255, 0, 0));
    CRV_DIB* images[] = {&red};
    field.SetMarkerImages(images, 1);
    field.SetPlacementFromWindow(nullptr, 0, PF_OPT_NOINFOBOX, c.alpha);
    const double v[2] = {50, 50};
    field.AddPoint(2, v, 0, 0.0f);  // marker 2: the red image after the setup's
    const auto pixels = PaintAndProbe(field, {POINT{46, 46}, POINT{53, 53}, POINT{40, 50}});
    EXPECT_NEAR(GetRValue(pixels[0]), c.red, 2) << "the hotspot is the image's centre";
    EXPECT_NEAR(GetRValue(pixels[1]), c.red, 2);
    EXPECT_EQ(pixels[2], RGB(0, 0, 0)) << "beside the marker the background shows";
  }
}

TEST_F(CRV_PointFieldTest, ThePressedPointShowsItsInfoBoxOnce) {
  CRV_PointField field;
  Make(field, 0);
  const int index = Add(field, 90, 10);  // at pixel (90, 90)
  field.SetPointTexts(index, "In", "Out", "", RGB(0, 200, 0), RGB(0, 0, 0));
  field.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 90));
  // The box's top-left lies 85 left of and 50 above the point.
  auto pixels = PaintAndProbe(field, {POINT{7, 42}, POINT{3, 42}});
  EXPECT_EQ(pixels[0], RGB(0, 200, 0));
  EXPECT_EQ(pixels[1], RGB(0, 0, 0)) << "left of the box";
  pixels = PaintAndProbe(field, {POINT{7, 42}});
  EXPECT_EQ(pixels[0], RGB(0, 0, 0)) << "painting the box clears the pressed marks";
  field.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 90));
}

}  // namespace
