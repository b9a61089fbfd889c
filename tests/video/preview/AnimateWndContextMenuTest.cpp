// The context menu of the large picture windows and their change-page-by-
// click mode, on the headless display: which click opens the menu, which
// steps a picture, and what the menu holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/preview/IAnimateWndContextMenu.h"

namespace {

// The message number the rows expect in MonitorLike::sent, with a wParam of 0, once for each
// picture stepped.
constexpr UINT kStepPicture = 1365;

// A window that keeps the items the video monitor keeps; it notes what it
// opens and what it asks of the main window.
class MonitorLike : public IAnimateWndContextMenu {
 public:
  // Positions of the clicks that led to a menu, in order. The override of OnClickCommand notes the
  // position instead of showing a popup, so a gesture returns at once and can be checked.
  std::vector<LPARAM> opened;
  std::vector<std::pair<UINT, WPARAM>> sent;
  bool setupVideo = false;

  void OnClickCommand(CWnd*, LPARAM value) override { opened.push_back(value); }
  void AddMenuItems(CRV_Menu& menu) override {
    // The base has filled the menu before these four commands go, so taking them out can leave
    // separators next to each other or at the end. The expected rows of the menu test have
    // neither.
    for (UINT id : {kTextOptionsCommand, kOptimizeCommand, kWholePictureCommand, kOptimizeInMonitorCommand})
      menu.RemoveMenu(id, MF_BYCOMMAND);
  }

 protected:
  void SendToMainWindow(UINT message, WPARAM wParam) override { sent.emplace_back(message, wParam); }
  bool IsSetupVideoLoaded() const override { return setupVideo; }
};

// The setting can be read and toggled but not assigned, so it is compared first: a bare toggle
// would turn a mode that is already right into the wrong one.
void SetClickMode(bool on) {
  if (IAnimateWndContextMenu::GetClickModeSetting() != on) IAnimateWndContextMenu::ToggleClickMode();
}

class ContextMenu : public testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
  }
  void TearDown() override {
    // The click mode belongs to the class, not to the menu object, so without this a test that
    // turned it on would hand it to the next one.
    SetClickMode(false);
    window.DestroyWindow();
    lumira::display::StopDisplay();
  }
  HWND Handle() { return window.GetSafeHwnd(); }

  CWnd window;
  MonitorLike menu;
};

TEST_F(ContextMenu, WithoutClickModeARightReleaseOpensTheMenuAndClicksStepNothing) {
  SetClickMode(false);
  EXPECT_EQ(menu.IsClickMode(), 0);
  // MAKELPARAM packs x into the low word and y into the high word, as mouse messages do: 30 + 40 *
  // 65536 = 2621470. The menu has to receive this same packed value.
  const LPARAM at = MAKELPARAM(30, 40);
  EXPECT_EQ(menu.OnLeftButtonDown(&window, at), 0);
  menu.OnLeftButtonUp(&window, at);
  menu.OnRightButtonDown(&window, at, Handle());
  // The tick is called by hand between press and release, so the test neither waits for a real
  // timer nor depends on its length.
  menu.OnTimer(IAnimateWndContextMenu::kHoldTimer, Handle());
  EXPECT_TRUE(menu.opened.empty()) << "no long press outside click mode";
  menu.OnRightButtonUp(&window, at, Handle());
  EXPECT_EQ(menu.opened, (std::vector<LPARAM>{at}));
  EXPECT_TRUE(menu.sent.empty());
}

// In click mode (no engine runs, so pictures page): each row is a gesture,
// with the menus it opens and the pictures it steps.
TEST_F(ContextMenu, InClickModeShortClicksStepAndAHeldRightPressOpensTheMenu) {
  SetClickMode(true);
  ASSERT_EQ(menu.IsClickMode(), 1);
  const LPARAM at = MAKELPARAM(30, 40), elsewhere = MAKELPARAM(90, 40);
  const std::vector<std::pair<UINT, WPARAM>> oneStep{{kStepPicture, 0}};
  const struct {
    const char* what;
    std::function<void(MonitorLike&, CWnd&, HWND)> gesture;
    size_t menus;
    std::vector<std::pair<UINT, WPARAM>> steps;
  } rows[] = {
      {"a short right click steps one picture",
       [&](MonitorLike& m, CWnd& w, HWND h) {
         m.OnRightButtonDown(&w, at, h);
         m.OnRightButtonUp(&w, at, h);
       },
       0, oneStep},
      {"a right press held past the timer opens the menu and its release steps nothing",
       [&](MonitorLike& m, CWnd& w, HWND h) {
         m.OnRightButtonDown(&w, at, h);
         m.OnTimer(IAnimateWndContextMenu::kHoldTimer, h);
         m.OnRightButtonUp(&w, at, h);
       },
       1, {}},
      {"another timer is not the long press",
       [&](MonitorLike& m, CWnd& w, HWND h) {
         // Same gesture as the row above but with a foreign timer id, so the press still counts as
         // short and its release steps.
         m.OnRightButtonDown(&w, at, h);
         m.OnTimer(IAnimateWndContextMenu::kHoldTimer + 1, h);
         m.OnRightButtonUp(&w, at, h);
       },
       0, oneStep},
      {"the hold timer after the release opens nothing",
       [&](MonitorLike& m, CWnd& w, HWND h) {
         m.OnRightButtonDown(&w, at, h);
         m.OnRightButtonUp(&w, at, h);
         m.OnTimer(IAnimateWndContextMenu::kHoldTimer, h);
       },
       0, oneStep},
      {"a left click in place steps one picture",
       [&](MonitorLike& m, CWnd& w, HWND) {
         // A result of 1 here against 0 outside click mode, which the first test checks: the
         // return value tells the window whether the press was taken.
         EXPECT_EQ(m.OnLeftButtonDown(&w, at), 1);
         m.OnLeftButtonUp(&w, at);
       },
       0, oneStep},
      {"a left press released elsewhere steps nothing",
       [&](MonitorLike& m, CWnd& w, HWND) {
         m.OnLeftButtonDown(&w, at);
         m.OnLeftButtonUp(&w, elsewhere);
       },
       0, {}},
      {"with a song's video a release elsewhere still steps",
       [&](MonitorLike& m, CWnd& w, HWND) {
         // The one difference from the row above: IsSetupVideoLoaded now answers true, and the
         // same release 60 pixels further right steps instead of being dropped.
         m.setupVideo = true;
         m.OnLeftButtonDown(&w, at);
         m.OnLeftButtonUp(&w, elsewhere);
       },
       0, oneStep},
  };
  for (const auto& row : rows) {
    // A new menu for each row, because a press still pending, the notes of earlier calls or
    // setupVideo would otherwise leak into the next gesture. The window is shared.
    MonitorLike fresh;
    row.gesture(fresh, window, Handle());
    EXPECT_EQ(fresh.opened.size(), row.menus) << row.what;
    EXPECT_EQ(fresh.sent, row.steps) << row.what;
  }
}

// Flattens a menu into strings that compare in one go: "-" for a separator, otherwise the command
// id, with " checked" added when it bears a check mark.
std::vector<std::string> Items(CRV_Menu& menu) {
  std::vector<std::string> items;
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    // GetMenuItemID gives 0 for a separator, so it must be handled before the state is looked up
    // by command id.
    if (id == 0) {
      items.emplace_back("-");
      continue;
    }
    std::string text = std::to_string(id);
    if (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) text += " checked";
    items.push_back(text);
  }
  return items;
}

TEST_F(ContextMenu, TheMenuKeepsTheWindowsItemsWithoutLooseSeparatorsAndChecksTheClickMode) {
  const struct {
    bool clickMode;
    std::vector<std::string> items;
  } rows[] = {
      {false, {"35230", "-", "35231", "35232", "-", "32607"}},
      {true, {"35230", "-", "35231", "35232", "-", "32607 checked"}},
  };
  for (const auto& row : rows) {
    SetClickMode(row.clickMode);
    CRV_Menu built;
    menu.BuildContextMenu(built, &window);
    EXPECT_EQ(Items(built), row.items) << "click mode " << row.clickMode;
  }
}

TEST_F(ContextMenu, InClickModeTheMenuOpensAwayFromThePointer) {
  // In click mode the point moves 5 to the left and 48 up: 200 - 5 = 195 and 150 - 48 = 102.
  // Outside it the point stays as it was.
  const struct {
    bool clickMode;
    POINT expected;
  } rows[] = {{false, {200, 150}}, {true, {195, 102}}};
  for (const auto& row : rows) {
    SetClickMode(row.clickMode);
    // AdjustMenuPoint changes the point in place, so each row starts from a new one.
    POINT at{200, 150};
    menu.AdjustMenuPoint(at, &window);
    EXPECT_EQ(at.x, row.expected.x) << "click mode " << row.clickMode;
    EXPECT_EQ(at.y, row.expected.y) << "click mode " << row.clickMode;
  }
  // Rests on the order of the rows: the last one leaves the mode on, so this toggle turns it off
  // and returns the new state.
  EXPECT_TRUE(IAnimateWndContextMenu::ToggleClickMode() == false) << "the toggle turns it off again";
}

}  // namespace
