// A skinned menu tracked on the headless display: the owner routes the
// measuring and drawing requests to the menu objects, and the screenshot
// (read by ImageMagick) is probed where the items' drawing rules put their
// lines, marks and texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/core/menus/CRV_MenuItem.h"
#include "skin/core/menus/CRV_MenuListener.h"
#include "skin/core/menus/RouteMeasureItem.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Rgb = std::array<int, 3>;

// The colours differ from one another, so a single probed pixel tells which drawing rule painted
// it.
constexpr COLORREF kBackground = RGB(0, 48, 0);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kTitleBackground = RGB(0, 0, 128);
constexpr COLORREF kTitleText = RGB(255, 200, 0);
constexpr COLORREF kUnderline = RGB(255, 0, 0);

// COLORREF keeps red in its lowest byte. Split this way, the order matches the bytes of the raw
// image: RGB(0, 48, 0) becomes {0, 48, 0}.
Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// The screen as ImageMagick reads the screenshot.
class Screen {
 public:
  explicit Screen(const std::string& png) : m_width(GetSystemMetrics(SM_CXSCREEN)) {
    // The raw rgb format has no header: three bytes per pixel, row after row from the top, which
    // is what At's index arithmetic relies on.
    m_rgb = lumira::test::RunProgram({"convert", png, "-depth", "8", "rgb:-"});
  }
  Rgb At(int x, int y) const {
    // With a screen 1000 pixels wide, the point 5,2 is pixel 2005 and starts at byte 6015. Only
    // the end of the buffer is checked, so x must stay below the width. Past the end the result is
    // {-1, -1, -1}, which equals no real colour.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    if (i + 2 >= m_rgb.size()) return {-1, -1, -1};
    // Where char is signed, a byte of 200 would read as -56 without the cast.
    return {static_cast<unsigned char>(m_rgb[i]), static_cast<unsigned char>(m_rgb[i + 1]),
            static_cast<unsigned char>(m_rgb[i + 2])};
  }
  // A failed conversion or an image of another size stops the test here, before the probes report
  // misleading colours.
  bool Valid() const { return m_rgb.size() == static_cast<size_t>(m_width) * GetSystemMetrics(SM_CYSCREEN) * 3; }

 private:
  int m_width;
  std::string m_rgb;
};

// A window that leaves the menu requests to the class library; once the
// menu waits, it notes where the items are, takes the screenshot and closes
// the menu.
class CPlainOwner : public CWnd {
 public:
  std::string shot;
  std::vector<RECT> items;
  // Must be set before tracking starts, because OnEnterIdle asks this handle for its items while
  // TrackPopupMenu is still running.
  HMENU tracked = nullptr;

 protected:
  // The menu's modal loop sends WM_ENTERIDLE to its owner when no messages are left to handle. By
  // then the items have been measured and painted, so both the rectangles and the screenshot are
  // final.
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    // The message can arrive more than once. Only the first one records, so the item count stays
    // exact and the screenshot is not overwritten.
    if (items.empty()) {
      for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(tracked)); ++i) {
        RECT r{};
        // The rectangles come in screen coordinates, so they index the screenshot directly.
        GetMenuItemRect(m_hWnd, tracked, i, &r);
        items.push_back(r);
      }
      lumira::display::SaveScreenshot(shot);
    }
    // Outside the condition, so each idle message asks the menu to close. No user input arrives to
    // do it, and TrackPopupMenu returns only once the menu has ended.
    EndMenu();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainOwner, CWnd)
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// Routes the menu requests itself, as a skinned dialog does.
class COwner : public CPlainOwner {
 public:
  int measured = 0;

 protected:
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) {
    // Counted before routing, so the total shows that the requests came through this window and
    // not through the class library's default handling.
    ++measured;
    RouteMeasureItem(this, measure);
  }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
    // For ODT_MENU, hwndItem carries a menu handle instead of a window. FromHandlePermanent finds
    // only a CMenu object already attached to that handle and creates no temporary one, so the
    // request reaches the skinned menu's own object or nothing.
    if (draw->CtlType != ODT_MENU) return;
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem))) menu->DrawItem(draw);
  }
  DECLARE_MESSAGE_MAP()
};

// Naming CPlainOwner as the base keeps WM_ENTERIDLE reaching OnEnterIdle. With CWnd here the menu
// would stay open.
BEGIN_MESSAGE_MAP(COwner, CPlainOwner)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

struct DrawnLog : CRV_MenuListener {
  // Counts each notification, while sender and extra keep the values of the last one only.
  int drawn = 0;
  const void* sender = nullptr;
  UINT_PTR extra = 0;
  void OnItemDrawn(const CRV_Sender& s, CDC*, const DRAWITEMSTRUCT*, CRV_MenuItem*) override {
    ++drawn;
    sender = s.GetSender();
    extra = s.GetExtra();
  }
};

// A child that answers the measuring request of its own items.
class CChild : public CWnd {
 public:
  int asked = 0;

 protected:
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) {
    ++asked;
    // A recognisable height: the request starts with 0, so 33 can only have been written here.
    measure->itemHeight = 33;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChild, CWnd)
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

enum Item { kTitle, kChecked, kDisabled, kSeparator, kWide, kSubmenu, kCount };

class CRV_MenuTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The window covers 0,0 to 50,50 and the menu opens at 100,80, so the owner does not lie under
    // the probed pixels.
    ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    owner_.shot = dir_.file("menu.png");
  }
  void TearDown() override {
    // The window has to go while the display it lives on is still running.
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void Track(CRV_Menu& menu) {
    // Set first, since the next call does not return until OnEnterIdle has used the handle and
    // closed the menu.
    owner_.tracked = menu.m_hMenu;
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 100, 80, &owner_);
  }
  COwner owner_;
  lumira::test::TempDir dir_;
};

// The appended items follow the order of enum Item, so its values serve as positions in the
// recorded rectangles. An item inserted here needs its enumerator at the same place.
TEST_F(CRV_MenuTrackingTest, TrackedMenuDrawsItsItemsByTheSkinRules) {
  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_STRING, 20, "Inner");
  CRV_Menu menu(nullptr, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_ENGRAVED_SEPARATORS);
  menu.SetTextColors(kText, RGB(255, 255, 0));
  menu.SetBackgroundColors(kBackground, RGB(0, 0, 255));
  menu.SetTitleColors(kTitleBackground, kTitleText, kUnderline);
  menu.AppendMenu(MF_STRING, 10, "Title", CRV_MenuItem::STYLE_TITLE_UNDERLINED);
  menu.AppendMenu(MF_STRING | MF_CHECKED, 11, "Checked");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 12, "Disabled");
  menu.AppendItem(0, "", 0);
  menu.AppendItem(13, "A much wider item than the others", 0);
  menu.AppendSubmenu(&source, "More");
  DrawnLog log;
  // Registered before tracking, because all drawing happens inside Track.
  menu.RegisterListener(&log);
  Track(menu);
  // log is declared after menu and is destroyed first, so it must not stay registered.
  menu.UnregisterListener(&log);

  EXPECT_EQ(owner_.measured, kCount) << "every item was measured through the routing";
  ASSERT_EQ(owner_.items.size(), static_cast<size_t>(kCount));
  const auto& r = owner_.items;
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(r[i].left, r[0].left) << i;
    EXPECT_EQ(r[i].right, r[0].right) << "all text items as wide as the widest, item " << i;
  }
  // The configured width is a lower bound, and the long text may push the shared width beyond it.
  EXPECT_GE(r[0].right - r[0].left, menu.GetSettings().itemWidth);
  EXPECT_EQ(r[kSeparator].bottom - r[kSeparator].top, 10);
  EXPECT_EQ(r[kTitle].bottom - r[kTitle].top, menu.GetSettings().itemHeight);
  EXPECT_EQ(r[kSubmenu].bottom - r[kSubmenu].top, menu.GetSettings().itemHeight)
      << "a submenu item is measured as an item, not as a separator";
  EXPECT_EQ(log.drawn, kCount);
  EXPECT_EQ(log.sender, static_cast<const void*>(&menu));
  EXPECT_EQ(log.extra, reinterpret_cast<UINT_PTR>(menu.m_hMenu));

  const Screen screen(owner_.shot);
  ASSERT_TRUE(screen.Valid());
  struct Probe {
    const char* what;
    int x, y;
    COLORREF expected;
  };
  const RECT& sep = r[kSeparator];
  const RECT& title = r[kTitle];
  // RECT's right and bottom are exclusive. For a separator spanning 100 to 300 the lines cover
  // pixels 104 to 295, so 103 and 296 must show background. The title underline is inset one pixel
  // more, 105 to 294, on the last row but one. Probing both sides of each end fixes the exact
  // length.
  std::vector<Probe> probes{
      {"separator grey line, left end", sep.left + 4, sep.top + 5, 0x808080},
      {"separator grey line, right end", sep.right - 5, sep.top + 5, 0x808080},
      {"separator white line, left end", sep.left + 4, sep.top + 6, 0xFFFFFF},
      {"separator white line, right end", sep.right - 5, sep.top + 6, 0xFFFFFF},
      {"before the separator lines", sep.left + 3, sep.top + 5, kBackground},
      {"after the separator lines", sep.right - 4, sep.top + 6, kBackground},
      {"above the separator lines", sep.left + 10, sep.top + 4, kBackground},
      {"title underline, left end", title.left + 5, title.bottom - 2, kUnderline},
      {"title underline, right end", title.right - 6, title.bottom - 2, kUnderline},
      {"before the underline", title.left + 4, title.bottom - 2, kTitleBackground},
      {"below the underline", title.left + 5, title.bottom - 1, kTitleBackground},
  };
  // The check mark: seven bars, one pixel wide and three high.
  const RECT& checked = r[kChecked];
  const int m = checked.top + (checked.bottom - checked.top) / 2;
  // The tick goes down for two columns and then up for four. For an item from 100 to 120, m is 110
  // and the tops are 109, 110, 111, 110, 109, 108, 107.
  const int tops[7] = {m - 1, m, m + 1, m, m - 1, m - 2, m - 3};
  // The rows just above and below each bar must be background, which pins the height to three.
  for (int i = 0; i < 7; ++i) {
    const int x = checked.left + 4 + i;
    probes.push_back({"check bar, top", x, tops[i], kText});
    probes.push_back({"check bar, bottom", x, tops[i] + 2, kText});
    probes.push_back({"above a check bar", x, tops[i] - 1, kBackground});
    probes.push_back({"below a check bar", x, tops[i] + 3, kBackground});
  }
  for (const Probe& p : probes)
    EXPECT_EQ(screen.At(p.x, p.y), ToRgb(p.expected)) << p.what << " at " << p.x << "," << p.y;

  // The disabled item's text is grey, never the white text colour.
  int textPixels = 0;
  for (int y = r[kDisabled].top; y < r[kDisabled].bottom; ++y)
    for (int x = r[kDisabled].left; x < r[kDisabled].right; ++x) {
      const Rgb c = screen.At(x, y);
      if (c == ToRgb(kBackground)) continue;
      ++textPixels;
      // Red alone is enough: it is 0 in the background and 255 in the white text colour, and
      // smoothed edges of grey text lie between 0 and 128.
      EXPECT_LE(c[0], 128) << x << "," << y;
    }
  // Without this an item with no text drawn at all would pass the loop.
  EXPECT_GT(textPixels, 0);

  // "\t>>" is drawn right-aligned: the last text pixel lies two blanks
  // before the item's right edge.
  const RECT& more = r[kSubmenu];
  int lastText = -1;
  for (int y = more.top; y < more.bottom; ++y)
    for (int x = more.left; x < more.right; ++x)
      if (screen.At(x, y) != ToRgb(kBackground)) lastText = std::max(lastText, x);
  // Measures with the menu's own font, so the expected gap follows the settings and the installed
  // fonts instead of a fixed number.
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HFONT font = CreateFontIndirect(&menu.GetSettings().font);
  HGDIOBJ old = SelectObject(ic, font);
  SIZE blanks{}, arrows{};
  GetTextExtentPoint32(ic, "  ", 2, &blanks);
  GetTextExtentPoint32(ic, ">>", 2, &arrows);
  // A font must not be deleted while it is selected into a device context.
  SelectObject(ic, old);
  DeleteObject(font);
  DeleteDC(ic);
  // With a right edge of 300 and blanks 8 pixels wide, the last text pixel belongs at 291, as 300
  // - 1 - 291 = 8. One pixel of tolerance covers the glyph's own side margin.
  EXPECT_NEAR(more.right - 1 - lastText, blanks.cx, 1) << "the arrows end two blanks before the right edge";
  EXPECT_GT(lastText, more.right - blanks.cx - arrows.cx - 3);
}

// A window that does nothing about menus still gets a skinned menu drawn:
// every item shows its text (or its line) in its own rectangle, sized by the
// menu's measuring, never the blank box of unanswered requests.
TEST_F(CRV_MenuTrackingTest, PlainOwnerGetsEveryItemMeasuredAndDrawn) {
  CPlainOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "plain", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  owner.shot = dir_.file("plain.png");
  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_STRING, 20, "Inner");
  CRV_Menu menu;
  menu.SetTextColors(kText, RGB(255, 255, 0));
  menu.SetBackgroundColors(kBackground, RGB(0, 0, 255));
  menu.AppendMenu(MF_STRING, 11, "Open\tCtrl+O");
  menu.AppendMenu(MF_STRING | MF_CHECKED, 12, "Checked");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 13, "Disabled");
  menu.AppendItem(0, "", 0);
  menu.AppendSubmenu(&source, "More");
  // Track serves the fixture's owner_, so this window needs its handle set by hand before
  // tracking.
  owner.tracked = menu.m_hMenu;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 100, 80, &owner);
  // The rectangles and the path are C++ members and stay readable after the window is gone.
  owner.DestroyWindow();

  ASSERT_EQ(owner.items.size(), 5u);
  const Screen screen(owner.shot);
  ASSERT_TRUE(screen.Valid());
  for (size_t i = 0; i < owner.items.size(); ++i) {
    const RECT& r = owner.items[i];
    const bool separator = i == 3;
    EXPECT_EQ(r.bottom - r.top, separator ? CRV_Menu::kSeparatorHeight : menu.GetSettings().itemHeight) << i;
    EXPECT_GE(r.right - r.left, menu.GetSettings().itemWidth) << i;
    // Each pixel counts as one or the other. An item left blank gives no marks, and one filled
    // with a foreign colour gives no background.
    int background = 0, marks = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) (screen.At(x, y) == ToRgb(kBackground) ? background : marks)++;
    EXPECT_GT(background, 0) << "item " << i << " is filled with the skin's background";
    EXPECT_GT(marks, separator ? 10 : 20) << "item " << i << " shows its text or line";
  }
}

TEST_F(CRV_MenuTrackingTest, ControlItemsGoToTheDescendantWithTheirId) {
  CChild child;
  // For a child window the menu argument is its control id, here the 42 that the request below
  // names.
  ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner_.m_hWnd,
                             reinterpret_cast<HMENU>(42)));
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, 42, 0, 0, 0, 0};
  RouteMeasureItem(&owner_, &measure);
  EXPECT_EQ(child.asked, 1);
  EXPECT_EQ(measure.itemHeight, 33u);
  // Item 5 arrives with a height of 7, which must come back unchanged.
  MEASUREITEMSTRUCT menuItem{ODT_MENU, 0, 5, 0, 7, 0};
  RouteMeasureItem(&owner_, &menuItem);
  EXPECT_EQ(menuItem.itemHeight, 7u) << "no menu tracked and no menu bar: nothing measured";
  // child is a local object, so its window is destroyed before TearDown destroys the parent.
  child.DestroyWindow();
}

}  // namespace
