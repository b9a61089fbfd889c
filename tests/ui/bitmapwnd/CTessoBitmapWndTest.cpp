#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/label/CRV_Static.h"
#include "tests/support/TempDir.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"
#include "ui/bitmapwnd/CTessoBitmapWnd.h"
#include "ui/clipping/CChildClippingParent.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

using bitmap_wnd::ZoomMode;

// A 24-bit bottom-up BMP of one colour.
void WriteBmp(const std::string& path, int width, int height, uint8_t grey) {
  // Rows are padded to a multiple of four bytes: a width of 100 gives 300, which needs no padding,
  // while 101 would go from 303 to 304.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t image = static_cast<uint32_t>(stride * height);
  // The whole file starts out as the grey value, which fills the pixels and any padding. The
  // header writes below then cover all of the first 54 bytes.
  std::vector<uint8_t> file(54 + image, grey);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, 54 + image), put32(6, 0), put32(10, 54), put32(14, 40);
  put32(18, static_cast<uint32_t>(width)), put32(22, static_cast<uint32_t>(height));
  put16(26, 1), put16(28, 24), put32(30, 0), put32(34, image);
  put32(38, 2835), put32(42, 2835), put32(46, 0), put32(50, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// A 100 x 80 background; "All" holds every zoom key, the others lack one.
const char kSurface[] =
    "[All]\n"
    "ZoomArea=0,0,100,80\nInterior=20,20,80,60\nZoomStretchTop=20,0,80,0\nZoomStretchBottom=20,0,80,0\n"
    "ZoomStretchLeft=0,20,0,60\nZoomStretchRight=0,20,0,60\nZoomHandle=85,65,95,75\n"
    "[NoLeft]\n"
    "Interior=20,20,80,60\nZoomStretchTop=20,0,80,0\nZoomStretchBottom=20,0,80,0\nZoomStretchRight=0,20,0,60\n"
    "[NoTop]\n"
    "Interior=20,20,80,60\nZoomStretchBottom=20,0,80,0\nZoomStretchLeft=0,20,0,60\nZoomStretchRight=0,20,0,60\n"
    "[NoInterior]\n"
    "ZoomStretchTop=20,0,80,0\nZoomStretchBottom=20,0,80,0\nZoomStretchLeft=0,20,0,60\n"
    "ZoomStretchRight=0,20,0,60\n"
    "[Embedded]\n"
    "Across_StretchH=40,60\nDown_StretchV=0,30,0,50\n"
    "[Free_Stretch]\n"
    "Interior=20,20,80,60\nZoomStretchTop=20,0,80,0\nZoomStretchBottom=20,0,80,0\n"
    "ZoomStretchLeft=0,20,0,60\nZoomStretchRight=0,20,0,60\n";

class ToolWindow : public CTessoBitmapWnd {
 public:
  void OnFirstShow() override {}
};

// The main window: answers the forwarded messages and keeps placements.
class MainWindow : public CWnd, public IBitmapWndPlacements {
 public:
  bool Make() { return CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) != FALSE; }
  // Only one placement is held. A question about another id answers false and leaves the rectangle
  // as it was, which a window sees as having nothing stored.
  bool GetBitmapWndPlacement(int id, RECT& rect) override {
    if (id != storedId) return false;
    rect = stored;
    return true;
  }
  void SetBitmapWndPlacement(int id, const RECT& rect) override {
    storedId = id;
    stored = rect;
  }
  int storedId = 0;
  RECT stored{};
  std::vector<UINT> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // These messages stop here. The answer 77 differs from the default of 0, so a sender can prove
    // that the reply really came from this window.
    if (message == 1246 || message == 1247 || message == 1376) {
      got.push_back(message);
      return 77;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The owner of the tool window, and the parent of an embedded one.
class Owner : public CWnd, public CChildClippingParent {
 public:
  bool Make(DWORD style = WS_POPUP) {
    return CreateEx(0, AfxRegisterWndClass(0), "owner", style, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
  struct Got {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Got> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Takes commands, scrolling and the range from 0x8000 up, where applications put their own
    // messages. They are recorded and not passed to the base class.
    if (message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL || message >= 0x8000) {
      got.push_back({message, wParam, lParam});
      // Two messages get the answer 5, so a test can see whether a sender hands the owner's reply
      // back or drops it.
      return message == kEmbeddedParentNotify || message == kBitmapWndPreTranslate ? 5 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TestApplication : public IDialogApplication {
 public:
  // The callers set this with a closing backslash, so a file name can be appended directly.
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

class Embedded : public CEmbeddedBitmapWnd {
 public:
  using CEmbeddedBitmapWnd::CEmbeddedBitmapWnd;
  void OnFirstShow() override {}
  void GetBitmapNames(CString& background, CString& second, CString& hover, CString& fourth, CString& third,
                      CString& sixth, CString& extension) override {
    // Names come without folder or extension, and only the first two have a file behind them. The
    // empty ones stand for images this skin does not have.
    background = "back", second = "second", hover = fourth = third = sixth = "";
    extension = "bmp";
  }
};

// Dispatches what is already queued and returns without waiting, so it suits posted messages but
// not timers that are still to fire.
void Pump() {
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
}

RECT ScreenRectOf(CWnd& w) {
  RECT r;
  w.GetWindowRect(&r);
  return r;
}

std::string SizeOf(const RECT& r) { return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top); }

class TessoBitmapWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The tooltip switch is global to the process. Its old value is kept here and put back in
    // TearDown so that other tests are not affected.
    savedTips_ = g_bTooltips != 0;
    SetTooltipsEnabled(true);
    // The folder has to exist first, because opening an output file does not create missing
    // directories.
    std::filesystem::create_directories(dir_.path() / "skin");
    WriteBmp(dir_.file("skin/back.bmp"), 100, 80, 0x80);
    WriteBmp(dir_.file("skin/second.bmp"), 100, 80, 0x40);
    std::ofstream(dir_.file("skin/surface.ini")) << kSurface;
    // Nothing writes skin.txt. The path serves to lead into the folder where the bitmaps and
    // surface.ini lie.
    skin_ = platform::ToDrivePath(dir_.file("skin/skin.txt"));
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    // The owner window must go before the display it lives on is stopped.
    owner_.DestroyWindow();
    SetTooltipsEnabled(savedTips_);
    lumira::display::StopDisplay();
  }
  // Returns false as soon as a step fails, so the caller's assertion stops the test before a
  // half-made window is used.
  bool Make(ToolWindow& window, const char* section, int left = 100, int top = 100) {
    tagsRVBitmapWndCreate record;
    record.title = "tool";
    record.rect = RECT{left, top, left + 100, top + 80};
    if (!window.Create(record)) return false;
    if (!window.LoadSkin(owner_.GetSafeHwnd(), skin_.c_str(), skin_.c_str(), "back", "second", "", 0, "", "", "", "",
                         "bmp"))
      return false;
    // Sets place and size outright after the load, so tests start from a known 100 x 80 rectangle
    // that matches the bitmap.
    window.MoveWindow(left, top, 100, 80);
    window.ReadZoomSettings(section);
    return true;
  }
  // The mouse at a screen point, in the window's client coordinates of now.
  static LRESULT Mouse(CWnd& window, UINT message, POINT screen) {
    window.ScreenToClient(&screen);
    // Only the press carries the button flag. The casts keep the low 16 bits, so a negative
    // coordinate reaches the window as a signed 16-bit value and is not mixed into its neighbour.
    return window.SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                              MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
  static POINT OnWindow(CWnd& window, int x, int y) {
    const RECT r = ScreenRectOf(window);
    return POINT{r.left + x, r.top + y};
  }

  lumira::test::TempDir dir_;
  Owner owner_;
  std::string skin_;
  bool savedTips_ = false;
};

// Each row hovers, presses, drags and releases. At the right border 30 pixels across make 100 into
// 130, and the 15 down are ignored because only that edge was hit. The point (90, 70) is no
// border, but it lies in the skin's zoom handle and so acts as the bottom right corner.
TEST_F(TessoBitmapWndTest, TheSkinSectionDecidesWhichWayADragZoomsTheWindow) {
  const struct {
    const char* what;
    const char* section;
    ZoomMode mode;
    POINT press, release;  // relative to the window's top-left corner
    ZoomMode cursor;
    const char* size;
  } rows[] = {
      {"right border, both ways", "All", ZoomMode::Both, {98, 40}, {128, 55}, ZoomMode::WidthOnly, "130x80"},
      {"corner, both ways", "All", ZoomMode::Both, {98, 78}, {128, 98}, ZoomMode::Both, "130x100"},
      {"zoom handle: bottom right", "All", ZoomMode::Both, {90, 70}, {110, 80}, ZoomMode::Both, "120x90"},
      {"no left band: width only", "NoLeft", ZoomMode::WidthOnly, {98, 78}, {128, 98}, ZoomMode::WidthOnly, "130x80"},
      {"no left band: the bottom does not move",
       "NoLeft",
       ZoomMode::WidthOnly,
       {50, 78},
       {50, 108},
       ZoomMode::None,
       "100x80"},
      {"no top band: height only", "NoTop", ZoomMode::HeightOnly, {50, 78}, {70, 98}, ZoomMode::HeightOnly, "100x100"},
      {"no top band: sideways changes nothing",
       "NoTop",
       ZoomMode::HeightOnly,
       {98, 40},
       {128, 40},
       ZoomMode::None,
       "100x80"},
      {"no interior: no zoom", "NoInterior", ZoomMode::None, {98, 78}, {128, 98}, ZoomMode::None, "100x80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ToolWindow window;
    ASSERT_TRUE(Make(window, row.section));
    EXPECT_EQ(window.GetZoomMode(), row.mode);
    // Both points are fixed in screen coordinates before the drag, so they do not shift when the
    // window changes size.
    const POINT press = OnWindow(window, row.press.x, row.press.y);
    const POINT release = OnWindow(window, row.release.x, row.release.y);
    // The hover comes first because it sets the cursor mode, which in turn limits what the press
    // and the drag may change.
    Mouse(window, WM_MOUSEMOVE, press);
    EXPECT_EQ(window.GetCursorMode(), row.cursor);
    Mouse(window, WM_LBUTTONDOWN, press);
    Mouse(window, WM_MOUSEMOVE, release);
    Mouse(window, WM_LBUTTONUP, release);
    // Releasing the button clears both drag and cursor. A leftover direction would let a later
    // mouse move resize the window.
    EXPECT_EQ(window.GetDragDirections(), 0);
    EXPECT_EQ(window.GetCursorMode(), ZoomMode::None);
    EXPECT_EQ(SizeOf(ScreenRectOf(window)), row.size);
    // The background is recomposed to the window's size.
    const RECT r = ScreenRectOf(window);
    EXPECT_EQ(window.GetImage(1)->GetWidth(), r.right - r.left);
    EXPECT_EQ(window.GetImage(1)->GetHeight(), r.bottom - r.top);
    window.DestroyWindow();
  }
}

TEST_F(TessoBitmapWndTest, DraggingTheLeftEdgeKeepsTheRightEdgeInPlace) {
  ToolWindow window;
  ASSERT_TRUE(Make(window, "All", 200, 100));
  const RECT before = ScreenRectOf(window);
  // x = 1 lies within the border, and y = 40 is far from the corners, so only the left edge is
  // hit.
  const POINT press = OnWindow(window, 1, 40);
  Mouse(window, WM_MOUSEMOVE, press);
  Mouse(window, WM_LBUTTONDOWN, press);
  EXPECT_EQ(window.GetDragDirections(), bitmap_wnd::kHitLeft);
  const POINT to{press.x - 30, press.y};
  Mouse(window, WM_MOUSEMOVE, to);
  Mouse(window, WM_LBUTTONUP, to);
  const RECT after = ScreenRectOf(window);
  EXPECT_EQ(after.right, before.right);
  // The growth of 30 goes entirely to the left: the left edge moves out by 30 and the width
  // becomes 130.
  EXPECT_EQ(after.left, before.left - 30);
  EXPECT_EQ(after.bottom - after.top, 80);
  // ZoomBy grows within the mode and answers whether the window is larger.
  EXPECT_TRUE(window.ZoomBy(-10, 0, 0, 0));
  EXPECT_EQ(SizeOf(ScreenRectOf(window)), "120x80");
  // 120 - 40 = 80 is below the bitmap's own 100. The window does shrink, and the answer is false
  // because it is no longer larger than the bitmap.
  EXPECT_FALSE(window.ZoomBy(-40, 0, 0, 0));
  EXPECT_EQ(SizeOf(ScreenRectOf(window)), "80x80");
  window.DestroyWindow();
}

// After growing by 30 and 20 the region is rebuilt from the shape and not left at the old outline.
// The polygon has five points because one of four is passed back unmapped by the zoom code.
TEST_F(TessoBitmapWndTest, TheWindowRegionFollowsTheShapeAfterAZoom) {
  const struct {
    const char* what;
    int kind;
    std::vector<POINT> shape;
  } rows[] = {
      {"rounded rectangle", CTessoBitmapWnd::kShapeRoundRect, {{0, 0}, {100, 80}, {10, 10}}},
      {"ellipse", CTessoBitmapWnd::kShapeEllipse, {{0, 0}, {99, 79}}},
      {"polygon", CTessoBitmapWnd::kShapePolygon, {{0, 0}, {99, 0}, {99, 79}, {0, 79}, {0, 40}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ToolWindow window;
    ASSERT_TRUE(Make(window, "All"));
    window.SetShape(row.kind, row.shape);
    const POINT press = OnWindow(window, 98, 78), release = OnWindow(window, 128, 98);
    Mouse(window, WM_MOUSEMOVE, press);
    Mouse(window, WM_LBUTTONDOWN, press);
    Mouse(window, WM_MOUSEMOVE, release);
    Mouse(window, WM_LBUTTONUP, release);
    ASSERT_EQ(SizeOf(ScreenRectOf(window)), "130x100");
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. The
    // copy belongs to the test and is deleted below.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(window.GetSafeHwnd(), region), ERROR);
    RECT box;
    ::GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    // The shapes end at 99 or at 100 across, which gives 129 or 130 after the zoom. The same
    // one-pixel range applies to the height.
    EXPECT_GE(box.right, 129);
    EXPECT_LE(box.right, 130);
    EXPECT_GE(box.bottom, 99);
    EXPECT_LE(box.bottom, 100);
    // The region covers what the zoom added on the right, not beyond it.
    EXPECT_TRUE(::PtInRegion(region, 115, 50));
    EXPECT_FALSE(::PtInRegion(region, 135, 50));
    ::DeleteObject(region);
    window.DestroyWindow();
  }
}

TEST_F(TessoBitmapWndTest, MessagesGoToTheMainWindowAndTheOwner) {
  CWinApp app;
  MainWindow main;
  ASSERT_TRUE(main.Make());
  app.m_pMainWnd = &main;
  ToolWindow window;
  ASSERT_TRUE(Make(window, "All"));
  // The window passes the main window's 77 back as its own result, so the messages are sent and
  // answered, not merely posted.
  for (UINT message : kBitmapWndMainMessages) EXPECT_EQ(window.SendMessage(message, 1, 2), 77) << message;
  EXPECT_EQ(main.got, (std::vector<UINT>{1246, 1247, 1376}));
  // 0x10000 has 1 in the high word, which is MNC_CLOSE: the menu closes instead of beeping at an
  // unknown key.
  EXPECT_EQ(window.SendMessage(WM_MENUCHAR, 'x', 0), 0x10000);

  MSG pre{window.GetSafeHwnd(), kBitmapWndPreTranslate, 3, 4, 0, {0, 0}};
  // The 5 is the owner's reply. The parameters 3 and 4 are looked for in its record below.
  EXPECT_EQ(window.PreTranslateMessage(&pre), 5);
  // The mouse position reaches the owner with x in the high word.
  window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  // Empties the queue first, so that a notification which was posted has reached the owner before
  // its record is read.
  Pump();
  bool sawMove = false, sawPre = false;
  for (const auto& got : owner_.got) {
    // MAKELONG takes the low word first, so y = 34 goes low and x = 12 high, the reverse of an
    // ordinary mouse message.
    if (got.message == kBitmapWndMouseNotify) sawMove = got.lParam == MAKELONG(34, 12);
    if (got.message == kBitmapWndPreTranslate) sawPre = got.wParam == 3 && got.lParam == 4;
  }
  EXPECT_TRUE(sawMove);
  EXPECT_TRUE(sawPre);
  EXPECT_NE(window.GetTessoToolTip(), nullptr);
  window.DestroyWindow();
  // The application must not keep a pointer to a window that is about to be destroyed.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// Hiding saves the place as an offset from the screen centre, and the next showing reads it back.
// The size is restored only if it exceeds the bitmap's, and the window is pulled back when it
// would cross the screen's edge.
TEST_F(TessoBitmapWndTest, TheWindowComesBackWhereItWasRelativeToTheScreenCentre) {
  CWinApp app;
  MainWindow main;
  ASSERT_TRUE(main.Make());
  app.m_pMainWnd = &main;
  const int cx = ::GetSystemMetrics(SM_CXMAXIMIZED) / 2, cy = ::GetSystemMetrics(SM_CYMAXIMIZED) / 2;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  ToolWindow window;
  ASSERT_TRUE(Make(window, "All", 120, 90));
  window.SetPlacementId(7);
  window.ShowWindow(SW_SHOW);
  // The hide triggers the save. The main window starts with no entry for id 7, so the show before
  // it finds nothing to restore.
  window.ShowWindow(SW_HIDE);
  EXPECT_EQ(main.storedId, 7);
  EXPECT_EQ(main.stored.left, 120 - cx);
  EXPECT_EQ(main.stored.top, 90 - cy);

  const struct {
    const char* what;
    RECT stored;
    LONG left, top;
    const char* size;
  } rows[] = {
      {"larger than the bitmap: zoomed to it", {-100, -50, 40, 60}, cx - 100, cy - 50, "140x110"},
      {"smaller: the bitmap's size", {-10, -10, 20, 20}, cx - 10, cy - 10, "100x80"},
      {"past the right border: pulled back",
       {screenWidth - 50 - cx, 10 - cy, screenWidth + 70 - cx, 90 - cy},
       screenWidth - 100,
       10,
       "100x80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ToolWindow other;
    ASSERT_TRUE(Make(other, "All", 5, 5));
    other.SetPlacementId(8);
    // Hidden before the row's placement is stored, so that a save made by this hide cannot
    // overwrite it.
    other.ShowWindow(SW_HIDE);
    main.storedId = 8;
    main.stored = row.stored;
    other.ShowWindow(SW_SHOW);
    const RECT r = ScreenRectOf(other);
    EXPECT_EQ(r.left, row.left);
    EXPECT_EQ(r.top, row.top);
    EXPECT_EQ(SizeOf(r), row.size);
    other.DestroyWindow();
  }
  window.DestroyWindow();
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// The window follows its parent's size along the direction its skin key allows, while the bitmap
// keeps its own size in the other. The mouse cannot zoom it.
TEST_F(TessoBitmapWndTest, AnEmbeddedWindowStretchesWithItsParentAndPassesItsMessagesOn) {
  TestApplication application;
  application.skin = CString((platform::ToDrivePath(dir_.file("skin")) + "\\").c_str());
  // The application pointer is global and refers to a local object, so it is set back to null
  // before the test ends.
  SetDialogApplication(&application);
  const struct {
    const char* what;
    const char* section;
    const char* prefix;
    ZoomMode mode;
    const char* bitmap;
  } rows[] = {
      {"columns: the width follows", "Embedded", "Across", ZoomMode::WidthOnly, "150x80"},
      {"rows: the height follows", "Embedded", "Down", ZoomMode::HeightOnly, "100x120"},
      {"the stretch section's zoom keys", "Embedded", "Free", ZoomMode::Both, "150x120"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    {
      Embedded embedded(&owner_);
      // The constructor alone registers with the parent, before any window exists, and the
      // destructor takes the entry out again.
      EXPECT_EQ(owner_.GetChildCount(), 1);
      tagsRVBitmapWndCreate record;
      record.flags = RVBW_CHILD;
      record.rect = RECT{0, 0, 100, 80};
      record.parent = &owner_;
      ASSERT_TRUE(embedded.Create(record));
      ASSERT_TRUE(embedded.Load("Monitor", false));
      EXPECT_EQ(std::string(embedded.GetSkinName().GetString()), "Monitor");
      // The prefix chooses the key: "Across" finds Across_StretchH and "Down" finds Down_StretchV.
      // "Free" has neither, so its zoom keys come from the section Free_Stretch.
      embedded.SetupStretch(row.section, row.prefix);
      EXPECT_EQ(embedded.GetZoomMode(), row.mode);
      EXPECT_FALSE(embedded.IsZoomByMouse());
      // Asks for 150 x 120 in each case. A columns-only skin then gives a bitmap of 150 x 80, and
      // a rows-only one 100 x 120.
      embedded.MoveWindow(0, 0, 150, 120);
      const CRV_DIB* image = embedded.GetImage(1);
      EXPECT_EQ(std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()), row.bitmap);
      embedded.DestroyWindow();
    }
    EXPECT_EQ(owner_.GetChildCount(), 0);
  }

  Embedded embedded(&owner_);
  tagsRVBitmapWndCreate record;
  record.flags = RVBW_CHILD;
  record.rect = RECT{0, 0, 100, 80};
  record.parent = &owner_;
  ASSERT_TRUE(embedded.Create(record));
  owner_.got.clear();
  const struct {
    UINT message;
    WPARAM wParam;
    bool passed;
    LRESULT answer;
  } messages[] = {
      {WM_COMMAND, kEmbeddedOwnCommand, false, 0},
      {WM_COMMAND, 1591, true, 0},
      {WM_HSCROLL, 3, true, 0},
      {WM_VSCROLL, 4, true, 0},
      {kEmbeddedParentNotify, 5, true, 0},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.message);
    owner_.got.clear();
    EXPECT_EQ(embedded.SendMessage(m.message, m.wParam, 0), m.answer);
    // Only the first recorded message is compared, so the record is cleared before each send.
    const bool passed = !owner_.got.empty() && owner_.got[0].message == m.message && owner_.got[0].wParam == m.wParam;
    EXPECT_EQ(passed, m.passed);
  }
  embedded.DestroyWindow();
  SetDialogApplication(nullptr);
}

}  // namespace

namespace {

// Labels and buttons of a tool window draw with the font its skin section
// names, not only with a changed height.
TEST_F(TessoBitmapWndTest, LabelsAndButtonsTakeTheFontOfTheirSkinSection) {
  // Appended, so the zoom sections written by the fixture stay usable. This has to happen before
  // the window is made, since that reads the same file.
  std::ofstream(dir_.file("skin/surface.ini"), std::ios::app)
      << "[Fonts]\nfont.name=DejaVu Sans\nfont.weight=FW_BOLD\nfont.height=13\n"
         "Plain=10,10,60,24\nTall=10,30,60,50\nTallheight=17\nButton=10,60,60,80\n";
  TestApplication application;
  application.skin = CString((platform::ToDrivePath(dir_.file("skin")) + "\\").c_str());
  SetDialogApplication(&application);
  ToolWindow window;
  ASSERT_TRUE(Make(window, "All"));
  const struct {
    const char* what;
    const char* name;
    LONG height;
  } labels[] = {
      {"the section's font", "Plain", -13},
      {"with the label's own height", "Tall", -17},
  };
  for (const auto& c : labels) {
    CRV_Static label;
    window.CreateLabel("Fonts", c.name, label, 300, 0, 12, 0);
    // The handle is checked first because a label that was not created would have no skin font to
    // report.
    ASSERT_NE(label.GetSafeHwnd(), nullptr) << c.what;
    LOGFONTA font{};
    label.GetFontLog(&font, RVS_NORMAL);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Sans") << c.what;
    EXPECT_EQ(font.lfWeight, 700) << c.what;
    // A negative height in LOGFONT asks for the height of the characters without the leading, so
    // font.height=13 arrives as -13. FW_BOLD is 700.
    EXPECT_EQ(font.lfHeight, c.height) << c.what;
    label.DestroyWindow();
  }
  CRV_UniButton button;
  window.CreateSkinButton("Fonts", "Button", button, 301, 0, 0, nullptr);
  ASSERT_NE(button.GetSafeHwnd(), nullptr);
  // The button keeps a font for each of these states, and the section's font has to reach all
  // four, not only the normal one.
  for (UINT kind : {RVB_FONT_NORMAL, RVB_FONT_PRESSED, RVB_FONT_DISABLED, RVB_FONT_MOUSEOVER}) {
    LOGFONTA font{};
    button.GetFont(&font, kind);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Sans") << "font kind " << kind;
    EXPECT_EQ(font.lfWeight, 700) << "font kind " << kind;
  }
  // The button goes before the window it was created in, while its handle is still valid.
  button.DestroyWindow();
  window.DestroyWindow();
  SetDialogApplication(nullptr);
}

}  // namespace
