/*
 * Checks the layered windows by what ends up on the screen. A white popup lies beneath, each test
 * puts a window of known colours over it, and Probe reads back one pixel of a screenshot. Painter
 * supplies the content through both listener interfaces and is registered by the tests that need
 * it. The display has to run before the first window is created and until the last one is
 * destroyed, which the fixture sees to for the backdrop.
 */
#include "gfx/layered/CRV_LayeredWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "gfx/layered/CRV_ConstantAlphaWindow.h"
#include "gfx/layered/CRV_DecorationWindow.h"
#include "gfx/layered/CRV_PerPixelAlphaWindow.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Rgb = std::array<int, 3>;

// The windows are composed by the headless display; each test probes a
// screenshot of it with ImageMagick.
class LayeredWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // White, so a hole or a hidden window reads as 255, 255, 255 and a translucent one as a mix
    // with white.
    ASSERT_TRUE(backdrop_.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
                                   "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    backdrop_.UpdateWindow();
  }
  void TearDown() override {
    // The window goes first, while the display it lives on is still running.
    backdrop_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // The screen's colour at (x, y).
  Rgb Probe(int x, int y) {
    // Painting is driven by messages, so the pending ones are handled before the shot; otherwise
    // it could show the previous state.
    Pump();
    const std::string shot = dir_.file("shot.png");
    EXPECT_TRUE(lumira::display::SaveScreenshot(shot));
    char format[160];
    // Each fx term yields a channel between 0 and 1, scaled to 255 and rounded by adding 0.5
    // before int. The doubled percent signs come out of snprintf as single ones, and the
    // coordinates repeat once per channel.
    std::snprintf(format, sizeof format,
                  "%%[fx:int(255*p{%d,%d}.r+0.5)] %%[fx:int(255*p{%d,%d}.g+0.5)] %%[fx:int(255*p{%d,%d}.b+0.5)]", x,
                  y, x, y, x, y);
    const std::string answer = lumira::test::RunProgram({"convert", shot, "-format", format, "info:"});
    // -1 is no channel value, so a missing answer cannot be mistaken for black.
    Rgb rgb{-1, -1, -1};
    std::sscanf(answer.c_str(), "%d %d %d", &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
  }
  static void Place(CRV_LayeredWindow& window, int x, int y, int cx, int cy) {
    window.Position.Set({x, y});
    window.Size.Set({cx, cy});
  }

  CWnd backdrop_;
  lumira::test::TempDir dir_;
};

void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

// Fills the client area with one colour, or two halves.
struct Painter : IRV_LayeredWindowListener, IRV_PerPixelAlphaWindowListener {
  COLORREF left = RGB(0, 0, 0);
  COLORREF right = RGB(0, 0, 0);
  bool keyToAlpha = false;
  int layers = 0;
  void Fill(CDC* dc, const CRect& client) const {
    // With an odd width the right half takes the extra pixel: 41 splits into 20 and 21, so no
    // column stays unpainted.
    const int half = client.Width() / 2;
    dc->FillSolidRect(0, 0, half, client.Height(), left);
    dc->FillSolidRect(half, 0, client.Width() - half, client.Height(), right);
  }
  void OnPaint(CDC* dc, const CRect& client) override { Fill(dc, client); }
  void OnPaintLayer(CDC* dc, const CRect& client, bool& toAlpha) override {
    ++layers;
    Fill(dc, client);
    // The answer goes back to the window by reference and tells it whether to turn pixels of the
    // key colour transparent.
    toAlpha = keyToAlpha;
  }
};

TEST_F(LayeredWindowTest, PositionAndSizeAreKeptAndMoveTheWindow) {
  CRV_LayeredWindow window(nullptr);
  EXPECT_TRUE(window.LayeredSupported.Get());
  EXPECT_EQ(window.Position.Get(), (CRVPoint<int>{0, 0}));
  Place(window, 100, 50, 30, 20);
  EXPECT_EQ(window.Position.Get(), (CRVPoint<int>{100, 50}));
  EXPECT_EQ(window.Size.Get(), (CRVSize<int>{30, 20}));
  CRect rect;
  window.GetWindowRect(&rect);
  // Right and bottom are position plus size: 100 + 30 and 50 + 20.
  EXPECT_EQ(rect, CRect(100, 50, 130, 70));
  EXPECT_EQ(window.GetExStyle() & (WS_EX_LAYERED | WS_EX_TOOLWINDOW), DWORD{WS_EX_LAYERED | WS_EX_TOOLWINDOW});
  // The base class accepts the call but still reports 255; the derived window in the next test
  // does keep its alpha.
  window.Alpha.Set(10);
  EXPECT_EQ(window.Alpha.Get(), 255) << "the base keeps no alpha";
}

TEST_F(LayeredWindowTest, DecorationWindowBlendsItsColourOverWhatLiesBeneath) {
  CRV_DecorationWindow veil(nullptr);
  EXPECT_EQ(veil.Color.Get(), (RGBAColor<short>{20, 20, 20, 255}));
  EXPECT_TRUE(veil.GetExStyle() & WS_EX_TRANSPARENT) << "mouse input passes through";
  veil.Color.Set({200, 0, 0, 255});
  Place(veil, 50, 50, 40, 40);
  EXPECT_EQ(veil.Alpha.Set(128), 128);
  EXPECT_EQ(veil.Alpha.Get(), 128);
  // Red is 200 * 128 / 255 + 255 * 127 / 255, about 227. Green and blue keep only the white share,
  // 127. The tolerance of 1 allows for rounding in the blend.
  ExpectNear(Probe(60, 60), {227, 127, 127}, 1, "red at alpha 128 over white");
  ExpectNear(Probe(150, 150), {255, 255, 255}, 0, "outside the veil");
}

TEST_F(LayeredWindowTest, ColourKeyCutsPixelsOnlyOnceSetAndApplied) {
  CRV_ConstantAlphaWindow window(nullptr);
  Painter painter;  // black
  window.AddListener(&painter);
  Place(window, 100, 50, 40, 40);
  window.Alpha.Set(255);
  window.Invalidate();
  // The steps run on one window and build on each other, so their order matters: the key set in
  // the second only shows once the third sets the alpha again, although the alpha value itself
  // does not change.
  struct Step {
    const char* what;
    void (*act)(CRV_ConstantAlphaWindow&);
    Rgb expected;
  } steps[] = {
      {"no key: black shows black", [](CRV_ConstantAlphaWindow&) {}, {0, 0, 0}},
      {"a key alone changes nothing yet", [](CRV_ConstantAlphaWindow& w) { w.ColorKey.Set(RGB(0, 0, 0)); }, {0, 0, 0}},
      {"the next alpha applies the key", [](CRV_ConstantAlphaWindow& w) { w.Alpha.Set(255); }, {255, 255, 255}},
  };
  for (const Step& step : steps) {
    step.act(window);
    ExpectNear(Probe(110, 60), step.expected, 0, step.what);
  }
  // Passes alpha and key in one call, with effect at once. Red replaces black as the key, so the
  // black content is no longer cut out.
  EXPECT_TRUE(window.ApplyAttributes(255, RGB(255, 0, 0)));
  ExpectNear(Probe(110, 60), {0, 0, 0}, 0, "another key lets black show again");
  // The painter was declared after the window and is destroyed before it, so it has to be
  // unregistered first.
  window.RemoveListener(&painter);
}

TEST_F(LayeredWindowTest, PerPixelWindowTurnsKeyColouredPixelsIntoHoles) {
  CRV_PerPixelAlphaWindow window(nullptr);
  Painter painter;
  painter.left = RGB(255, 0, 255);
  painter.right = RGB(0, 128, 0);
  painter.keyToAlpha = true;
  // Painter implements both listener interfaces; naming the base registers it for layer painting.
  window.LayerListeners::AddListener(&painter);
  window.ColorKey.Set(RGB(255, 0, 255));
  // The halves meet at x = 230, so the probes at 210 and 250 lie well inside the magenta and the
  // green part.
  Place(window, 200, 100, 60, 40);
  EXPECT_GT(painter.layers, 0) << "moving and sizing repaint the layer";
  ExpectNear(Probe(210, 120), {255, 255, 255}, 0, "magenta is a hole");
  ExpectNear(Probe(250, 120), {0, 128, 0}, 0, "other pixels are opaque");

  // Taken after the probes, so repaints they triggered are not counted against hiding.
  const int before = painter.layers;
  window.ShowWindow(SW_HIDE);
  EXPECT_EQ(painter.layers, before) << "hiding does not repaint";
  ExpectNear(Probe(250, 120), {255, 255, 255}, 0, "hidden");
  window.LayerListeners::RemoveListener(&painter);
}

}  // namespace
