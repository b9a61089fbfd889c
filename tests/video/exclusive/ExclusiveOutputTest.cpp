// The exclusive output: the display-mode fall-back on a display whose mode
// switches fail at will, and frames written into each surface format.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/CRegInt.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/InputInjection.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/exclusive/CExclSurface.h"
#include "video/exclusive/SurfaceRows.h"

namespace {

using lumira::user::DisplayMode;

// Runs CExclSurface against a display whose mode switches can be made to fail, and checks the row
// copying apart from any display. A test saves the wanted mode with WantMode, installs a HookScope
// to refuse and record switches where it needs one, and then calls InitExclusive. The saved
// settings are shared by the tests, so several of them put 320 x 240 x 24 back at their end. The
// format tests build a bottom-up frame with Frame and compare the copied rows with TopDown,
// directly or after a conversion by OpenCV.
void SetSetting(const char* section, const char* key, int value) {
  CRegInt setting(section, key, 0, 0);
  setting = value;
  setting.Save();
}

// Leaving out the last argument writes 0, so an ordinary call also clears a desktop setting left
// by an earlier test.
void WantMode(int width, int height, int bpp, int desktop = 0) {
  SetSetting("Setup", "DDExclSurfaceWidth", width);
  SetSetting("Setup", "DDExclSurfaceHeight", height);
  SetSetting("Setup", "DDExclSurfaceBpp", bpp);
  SetSetting("Setup", "UseWindowsResolution", desktop);
}

// Answers the box that says no mode could be set, from inside its loop.
class BoxAnswerer : public CWnd {
 public:
  // Build this before the call that may open the box. The posted message stays queued until the
  // box's own loop dispatches it, and the Return key pressed then ends the box.
  BoxAnswerer() {
    CreateEx(0, AfxRegisterWndClass(0), "answerer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP + 9);
  }
  ~BoxAnswerer() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP + 9) return CWnd::WindowProc(message, wParam, lParam);
    lumira::user::InjectKey(VK_RETURN, true);
    lumira::user::InjectKey(VK_RETURN, false);
    return 0;
  }
};

// Installs the mode-switch hook for one scope and keeps each mode that is tried, in order. The
// recorder holds this object's address, so the object must stay where it was built while the hook
// is set.
struct HookScope {
  std::vector<DisplayMode> tried;
  explicit HookScope(std::function<bool(const DisplayMode&)> fails) {
    lumira::user::test::SetModeSwitchHook(std::move(fails), [this](const DisplayMode& m) { tried.push_back(m); });
  }
  ~HookScope() { lumira::user::test::SetModeSwitchHook(nullptr); }
};

// The depths run 24, 32, 16 within each size, so 640 x 480 alone gives 640 x 480 x 24, then x 32,
// then x 16. The expected lists depend on this order.
std::vector<DisplayMode> AtEachDepth(std::vector<SIZE> sizes) {
  std::vector<DisplayMode> modes;
  for (const SIZE& size : sizes)
    for (int depth : {24, 32, 16}) modes.push_back({size.cx, size.cy, depth});
  return modes;
}

std::vector<DisplayMode> Join(std::vector<DisplayMode> a, const std::vector<DisplayMode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The expected search is the wanted mode, its size at each depth, then the table from the smallest
// size that covers the minimum downwards, then 640 x 480 once more. A minimum of 900 x 700 starts
// at 1024 x 768 because 800 x 600 is too small. Sizes below the minimum are still tried on the way
// down, which is why the third case has 640 x 480 in its list although it was refused as the
// wanted mode.
TEST(ExclusiveOutput, FallsBackThroughTheModeTable) {
  const auto lastResort = AtEachDepth({{640, 480}});
  const struct {
    const char* what;
    DisplayMode wanted;
    SIZE minimum;
    std::vector<DisplayMode> tries;
  } rows[] = {
      {"no minimum: the table starts at 320 x 240 after the wanted mode", {1280, 1024, 32}, {0, 0},
       Join(Join({{1280, 1024, 32}}, AtEachDepth({{1280, 1024}, {320, 240}})), lastResort)},
      {"900 x 700 starts at 1024 x 768", {1280, 1024, 16}, {900, 700},
       Join(Join({{1280, 1024, 16}}, AtEachDepth({{1280, 1024}, {1024, 768}, {800, 600}, {640, 480}, {320, 240}})),
            lastResort)},
      {"a wanted mode below the minimum is never tried", {640, 480, 24}, {700, 500},
       Join(AtEachDepth({{800, 600}, {640, 480}, {320, 240}}), lastResort)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WantMode(row.wanted.width, row.wanted.height, row.wanted.bitsPerPixel);
    // Every try fails but the last resort's last; the mode it sets ends
    // the search.
    const size_t count = row.tries.size();
    std::unique_ptr<HookScope> hook;
    // The lambda takes the pointer by reference because the HookScope it reads does not exist yet.
    // A mode is recorded before it is judged: in the first case there are ten tries, the ninth
    // sees 9 < 10 and fails, and the tenth sees 10 < 10 and sets.
    hook = std::make_unique<HookScope>([&hook, count](const DisplayMode&) { return hook->tried.size() < count; });
    CExclSurface output(true);
    output.SetMinimumSize(row.minimum.cx, row.minimum.cy);
    EXPECT_TRUE(output.InitExclusive(nullptr, nullptr));
    EXPECT_EQ(hook->tried, row.tries);
    EXPECT_EQ(output.GetDisplayMode(), (DisplayMode{640, 480, 16}));
  }
  WantMode(320, 240, 24);
}

TEST(ExclusiveOutput, TheFirstModeThatSetsIsTheDisplayMode) {
  WantMode(1600, 1200, 32);
  // The display has none of 1600 x 1200 and refuses 24 bits.
  HookScope hook([](const DisplayMode& mode) { return mode.bitsPerPixel == 24; });
  CExclSurface output(true);
  output.SetMinimumSize(700, 500);
  ASSERT_TRUE(output.InitExclusive(nullptr, nullptr));
  // The minimum of 700 x 500 starts the table at 800 x 600. Its 24-bit try is refused, and the
  // 32-bit one comes next and sets.
  EXPECT_EQ(output.GetDisplayMode(), (DisplayMode{800, 600, 32}));
  int width = 0, height = 0;
  output.GetSurfaceSize(&width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  ASSERT_NE(output.BackBuffer(), nullptr);
  EXPECT_EQ(output.BackBuffer()->Format(), lumira::user::SurfaceFormat::Xrgb8888);
}

TEST(ExclusiveOutput, DesktopModeNeverSwitches) {
  WantMode(800, 600, 16, 1);
  // No switch would fail here, but one would still be recorded, so an empty list proves that none
  // was asked for.
  HookScope hook([](const DisplayMode&) { return false; });
  CExclSurface output(true);
  ASSERT_TRUE(output.InitExclusive(nullptr, nullptr));
  EXPECT_TRUE(hook.tried.empty());
  EXPECT_EQ(output.GetDisplayMode(), lumira::user::DesktopMode(0));
  WantMode(320, 240, 24, 0);
}

// A 7 x 5 frame whose rows carry their own padding.
std::vector<BYTE> Frame(int width, int height) {
  // The padding, and the header after its first three fields, keep the filler 0xA5, so a copy that
  // runs past a row's pixels shows up in the comparison.
  std::vector<BYTE> frame(40 + static_cast<size_t>(FrameStride(width)) * height, 0xA5);
  const int32_t header[3] = {40, width, height};
  std::memcpy(frame.data(), header, sizeof header);
  // Row 0 is the bottom row of the picture. The value depends on both x and y, so shifted or
  // swapped rows differ: x = 2, y = 2 gives 289, stored as 33.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 3 * width; ++x)
      frame[40 + static_cast<size_t>(y) * FrameStride(width) + x] = static_cast<BYTE>((x * 41 + y * 97 + 13) % 256);
  return frame;
}

// The frame's rows top row first, packed.
std::vector<BYTE> TopDown(const std::vector<BYTE>& frame, int width, int height) {
  std::vector<BYTE> rows;
  for (int y = height - 1; y >= 0; --y) {
    const BYTE* row = frame.data() + 40 + static_cast<size_t>(y) * FrameStride(width);
    rows.insert(rows.end(), row, row + 3 * width);
  }
  return rows;
}

// Converts packed top-down BGR rows with cv2.cvtColor in a Python process and returns the raw
// result. If the script fails, the status check reports it and the missing output file reads as an
// empty vector.
std::vector<BYTE> OpenCvConversion(const std::vector<BYTE>& bgr, int width, int height, const char* code) {
  lumira::test::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before Python opens it.
  std::ofstream(dir.file("in.raw"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bgr.data()), static_cast<std::streamsize>(bgr.size()));
  const std::string script =
      "import sys, numpy, cv2\n"
      "w, h = int(sys.argv[3]), int(sys.argv[4])\n"
      "image = numpy.fromfile(sys.argv[1], numpy.uint8).reshape(h, w, 3)\n"
      "cv2.cvtColor(image, getattr(cv2, sys.argv[5])).tofile(sys.argv[2])\n";
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", script, dir.file("in.raw"), dir.file("out.raw"),
                            std::to_string(width), std::to_string(height), code},
                           &status, true);
  EXPECT_EQ(status, 0);
  std::ifstream file(dir.file("out.raw"), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ExclusiveOutput, SixteenBitRowsMatchOpenCv) {
  constexpr int kWidth = 7, kHeight = 5;
  const std::vector<BYTE> frame = Frame(kWidth, kHeight);
  // The green mask alone chooses the layout: 0x3E0 gives five bits of green and 0x7E0 gives six.
  // 0xF800 is neither of these and is written like 0x7E0.
  const struct {
    DWORD greenMask;
    const char* code;
  } rows[] = {{0x3E0, "COLOR_BGR2BGR555"}, {0x7E0, "COLOR_BGR2BGR565"}, {0xF800, "COLOR_BGR2BGR565"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    FrameRows in;
    ASSERT_TRUE(ReadFrame(frame.data(), frame.size(), &in));
    std::vector<BYTE> out(kWidth * 2 * kHeight);
    ASSERT_TRUE(CopyFrameRows(in, {out.data(), kWidth * 2, kWidth, kHeight, 16, row.greenMask}));
    EXPECT_EQ(out, OpenCvConversion(TopDown(frame, kWidth, kHeight), kWidth, kHeight, row.code));
  }
}

TEST(ExclusiveOutput, WiderDepthsAndClipping) {
  constexpr int kWidth = 7, kHeight = 5;
  const std::vector<BYTE> frame = Frame(kWidth, kHeight);
  const std::vector<BYTE> top = TopDown(frame, kWidth, kHeight);
  FrameRows in;
  ASSERT_TRUE(ReadFrame(frame.data(), frame.size(), &in));
  std::vector<BYTE> rgb(24 * 3, 0);
  // A surface smaller than the frame keeps its top-left part.
  ASSERT_TRUE(CopyFrameRows(in, {rgb.data(), 12, 4, 3, 24, 0}));
  // The surface is 4 pixels wide, 12 bytes a row, and the packed frame has 21 bytes a row. Row 1
  // therefore compares surface bytes 12 to 23 with frame bytes 21 to 32.
  for (int y = 0; y < 3; ++y)
    EXPECT_EQ(std::vector<BYTE>(rgb.begin() + 12 * y, rgb.begin() + 12 * y + 12),
              std::vector<BYTE>(top.begin() + 21 * y, top.begin() + 21 * y + 12));
  std::vector<BYTE> xrgb(kWidth * 4 * kHeight, 0xEE);
  ASSERT_TRUE(CopyFrameRows(in, {xrgb.data(), kWidth * 4, kWidth, kHeight, 32, 0}));
  // Only the three colour bytes of each pixel are compared; the value of the fourth is left open.
  for (int i = 0; i < kWidth * kHeight; ++i)
    EXPECT_EQ(std::vector<BYTE>(xrgb.begin() + 4 * i, xrgb.begin() + 4 * i + 3),
              std::vector<BYTE>(top.begin() + 3 * i, top.begin() + 3 * i + 3));
  // A refused depth must leave the target as it was, so the buffer is filled beforehand and
  // compared afterwards.
  std::vector<BYTE> untouched(16, 7);
  EXPECT_FALSE(CopyFrameRows(in, {untouched.data(), 8, 2, 2, 8, 0})) << "no such surface depth";
  EXPECT_EQ(untouched, std::vector<BYTE>(16, 7));
  EXPECT_FALSE(ReadFrame(frame.data(), frame.size() - 1, &in)) << "shorter than its header says";
}

TEST(ExclusiveOutput, AStretchSurfaceKeepsItsFrameUntilNewContentOrALoss) {
  WantMode(640, 480, 16);
  // With this setting the mode stays 640 x 480 while the output reports 320 x 240, and frames go
  // through a stretch surface. It has to be saved before InitExclusive and is cleared right after,
  // so that later tests do not inherit it.
  SetSetting("Setup", "Force320x240", 1);
  CExclSurface output(true);
  ASSERT_TRUE(output.InitExclusive(nullptr, nullptr));
  SetSetting("Setup", "Force320x240", 0);
  int width = 0, height = 0;
  output.GetSurfaceSize(&width, &height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  std::vector<BYTE> first = Frame(320, 240), second = Frame(320, 240);
  // Inverting each byte after the header makes the two frames differ everywhere, so whichever one
  // was presented can be told from the other.
  for (size_t i = 40; i < second.size(); ++i) second[i] = static_cast<BYTE>(~second[i]);

  output.ShowFrame(first.data(), first.size(), true);
  const std::vector<BYTE> shownFirst = output.BackBuffer()->Presented();
  output.ShowFrame(second.data(), second.size(), false);
  EXPECT_EQ(output.BackBuffer()->Presented(), shownFirst) << "no new content: the last frame again";
  // A lost surface no longer holds the first frame, so there is nothing to repeat and the new one
  // must be taken although the flag says nothing changed.
  output.StretchSurface()->MarkLost();
  output.ShowFrame(second.data(), second.size(), false);
  EXPECT_NE(output.BackBuffer()->Presented(), shownFirst) << "a lost surface takes the frame even so";
  output.ShowFrame(first.data(), first.size(), true);
  EXPECT_EQ(output.BackBuffer()->Presented(), shownFirst);
  WantMode(320, 240, 24);
}

TEST(ExclusiveOutput, WhenNoModeSetsTheUserIsToldAndNothingIsShown) {
  WantMode(800, 600, 32);
  HookScope hook([](const DisplayMode&) { return true; });
  CExclSurface output(true);
  // The answerer has to exist before InitExclusive, which does not return until its box is closed.
  BoxAnswerer answerer;
  EXPECT_FALSE(output.InitExclusive(nullptr, nullptr));
  EXPECT_EQ(hook.tried.back(), (DisplayMode{640, 480, 16}));
  EXPECT_EQ(output.BackBuffer(), nullptr);
  const std::vector<BYTE> frame = Frame(8, 8);
  // With no back buffer there is nothing to compare; the call only has to return.
  output.ShowFrame(frame.data(), frame.size(), true);
  WantMode(320, 240, 24);
}

}  // namespace
