/*
 * Checks how the display kind is chosen from environment variables, and what the headless display
 * puts together from several windows. The two headless tests start the display, show windows, save
 * a screenshot as PNG and read single pixels back, so a wrong colour points at shape, opacity or
 * placement. They share one window class, whose windows paint themselves in a colour stored with
 * the window. No message loop runs, so painting has to be forced or the pixels handed over
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngFile.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::display::DisplayKind;

// LUMIRA_DISPLAY wins over the other two, in both directions, and an empty DISPLAY counts as none.
TEST(Display, ChoiceFollowsTheEnvironment) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* override_;
    DisplayKind expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, DisplayKind::Headless},
      {":0", nullptr, nullptr, DisplayKind::Sdl},
      {nullptr, "wayland-0", nullptr, DisplayKind::Sdl},
      {":0", nullptr, "headless", DisplayKind::Headless},
      {nullptr, nullptr, "sdl", DisplayKind::Sdl},
      {"", nullptr, nullptr, DisplayKind::Headless},
  };
  for (const Case& c : cases) {
    // Null removes the variable while "" sets it empty, a difference the last row depends on. All
    // three are written for each row, so nothing carries over from the row before.
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    set("DISPLAY", c.display);
    set("WAYLAND_DISPLAY", c.wayland);
    set("LUMIRA_DISPLAY", c.override_);
    EXPECT_EQ(lumira::display::ChooseDisplayKind(), c.expected);
  }
  // The variables end unset, whatever they held before the test.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("LUMIRA_DISPLAY");
}

// Reads the colour anew at each paint, so it must be stored before the first one; until then it is
// 0, black. BeginPaint also marks the window as painted, without which WM_PAINT would keep coming.
LRESULT CALLBACK Painter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(window, GWLP_USERDATA)));
    RECT client;
    GetClientRect(window, &client);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Windows of this class fill their client area with the colour kept in GWLP_USERDATA.
const char* PainterClass() {
  // A static initialiser runs once per process, however many tests ask; registering the same name
  // a second time would fail.
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = &Painter;
    c.lpszClassName = "LumiraPainter";
    return RegisterClassEx(&c) != 0;
  }();
  return registered ? "LumiraPainter" : nullptr;
}

TEST(Display, HeadlessScreenshotComposesWindowsWithShapesAndOpacity) {
  ASSERT_EQ(lumira::display::StartDisplay(DisplayKind::Headless), DisplayKind::Headless);
  ASSERT_TRUE(PainterClass());
  // The window is created hidden so that its colour is in place before it shows. UpdateWindow then
  // has it painted at once.
  auto make = [](int x, int y, int w, int h, COLORREF color, DWORD exStyle) {
    HWND window = CreateWindowEx(exStyle, "LumiraPainter", "", WS_POPUP, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(window, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    return window;
  };
  HWND back = make(0, 0, 100, 100, RGB(0, 0, 255), 0);
  HWND veil = make(50, 0, 100, 100, RGB(255, 0, 0), WS_EX_LAYERED);
  ASSERT_TRUE(SetLayeredWindowAttributes(veil, 0, 128, LWA_ALPHA));
  HWND round = make(200, 0, 40, 40, RGB(0, 255, 0), 0);
  // The window owns the region from here on, so the test does not delete it.
  SetWindowRgn(round, CreateEllipticRgn(0, 0, 40, 40), TRUE);
  UpdateWindow(round);
  lumira::test::TempDir dir;
  const std::string path = dir.file("screen.png");
  ASSERT_TRUE(lumira::display::SaveScreenshot(path));
  auto shot = lumira::gdi::ReadPng(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shot->Pixel(10, 10) & 0xFFFFFF, 0x0000FFu) << "opaque window";
  // x = 75 lies in both the blue window (0 to 100) and the veil (50 to 150). With opacity 128 of
  // 255, red is 255 * 128 / 255 = 128 and the blue beneath keeps 255 * 127 / 255 = 127.
  const uint32_t mixed = shot->Pixel(75, 10);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 128, 2) << "half the veil's red";
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2) << "half the blue beneath";
  EXPECT_EQ(shot->Pixel(220, 20) & 0xFFFFFF, 0x00FF00u) << "inside the round shape";
  // This is (1, 1) within the window, about 27 pixels from the centre of a circle with radius 20.
  EXPECT_EQ(shot->Pixel(201, 1) & 0xFFFFFF, 0u) << "outside the shape the desktop shows";
  for (HWND w : {back, veil, round}) DestroyWindow(w);
  lumira::display::StopDisplay();
}

TEST(Display, PerPixelAlphaFromUpdateLayeredWindow) {
  lumira::display::StartDisplay(DisplayKind::Headless);
  ASSERT_TRUE(PainterClass());
  HWND window = CreateWindowEx(WS_EX_LAYERED, "LumiraPainter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  ShowWindow(window, SW_SHOWNA);
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down, so the first pixels in memory are
  // the top row.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 20, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  // 200 pixels are ten rows of 20: the upper half is white, the lower has alpha 0x80 with its red
  // already multiplied by it.
  for (int i = 0; i < 400; ++i) pixels[i] = i < 200 ? 0xFFFFFFFFu : 0x80800000u;  // opaque white, then half red
  SelectObject(memory, bitmap);
  POINT position{300, 300}, source{0, 0};
  SIZE size{20, 20};
  // A constant opacity of 255 leaves the blending to each pixel's own alpha.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(window, nullptr, &position, &size, memory, &source, 0, &blend, ULW_ALPHA));
  RECT rect;
  GetWindowRect(window, &rect);
  // The window was made 10 x 10 at 0, 0; the place and size come from the update.
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.right - rect.left, 20);
  lumira::test::TempDir dir;
  ASSERT_TRUE(lumira::display::SaveScreenshot(dir.file("s.png")));
  auto shot = lumira::gdi::ReadPng(dir.file("s.png"));
  EXPECT_EQ(shot->Pixel(305, 302) & 0xFFFFFF, 0xFFFFFFu);
  // Row 15 is in the red half. Its 0x80 is added as it stands; multiplying by alpha once more
  // would give about 0x40.
  EXPECT_EQ(shot->Pixel(305, 315) & 0xFFFFFF, 0x800000u) << "premultiplied red over the black desktop";
  EXPECT_FALSE(SetLayeredWindowAttributes(CreateWindowEx(0, "LumiraPainter", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                         nullptr, nullptr, nullptr),
                                          0, 1, LWA_ALPHA))
      << "only layered windows";
  // The DC goes first, since a bitmap still selected into one cannot be deleted.
  DeleteDC(memory);
  DeleteObject(bitmap);
  DestroyWindow(window);
  lumira::display::StopDisplay();
}

}  // namespace
