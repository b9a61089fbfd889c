// The menu bar: Alt+letter, the arrow keys and the mouse moving from popup
// to popup, and the listeners hearing what was chosen.
#include "ui/menus/CRV_MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/ui/menus/MenuBarFixture.h"

namespace {

using lumira::user::InjectKey;

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

void Press(int key) {
  InjectKey(key, true);
  InjectKey(key, false);
}

class MenuBar : public ::testing::Test {
 protected:
  MenuBar() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~MenuBar() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The pointer rests away from the bar unless a test moves it.
    lumira::user::InjectMouseMove(POINT{5, 5});
    ASSERT_TRUE(bar_.Make(100, 100));
    ASSERT_EQ(bar_.GetButtonCount(), 4);
    bar_.CListenerAccu<IRV_MainMenu>::AddListener(&log_);
  }
  void TearDown() override {
    bar_.DestroyWindow();
    Pump();
    lumira::display::StopDisplay();
  }
  // One tick of the tracking timer.
  void Tick() {
    clock_.AdvanceMilliseconds(CRV_MainMenu::kTrackingPeriod);
  }

  platform::TestClock clock_;
  TestMenuBar bar_;
  MenuLog log_{bar_};
};

TEST_F(MenuBar, AltLetterOpensItsButtonAndRightWalksTheVisibleButtonsRound) {
  bar_.ButtonAt(2).ShowWindow(SW_HIDE);  // Database
  bar_.onPopupIdle = [this](int popups) {
    EXPECT_TRUE(bar_.IsMenuOpen());
    EXPECT_EQ(bar_.GetCurrentButton()->GetCheck(), 1);
    if (popups < 3) {
      Press(VK_RIGHT);
      Tick();
    } else {
      Press(VK_ESCAPE);
    }
  };
  EXPECT_FALSE(bar_.HandleMenuKey('E', 1, 0)) << "without Alt";
  EXPECT_TRUE(bar_.HandleMenuKey('E', 1, KF_ALTDOWN));
  Pump();
  // Edit, then Security past the hidden Database, then round to File.
  EXPECT_EQ(log_.filled, (std::vector<UINT>{6427, 5324, 6426}));
  EXPECT_TRUE(log_.chosen.empty());
  EXPECT_FALSE(bar_.IsMenuOpen());
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar_.ButtonAt(i).GetCheck(), 0) << i;
}

TEST_F(MenuBar, LeftWrapsFromTheFirstButtonToTheLast) {
  bar_.onPopupIdle = [this](int popups) {
    if (popups == 1) {
      Press(VK_LEFT);
      Tick();
    } else {
      Press(VK_ESCAPE);
    }
  };
  EXPECT_TRUE(bar_.HandleMenuKey('f', 1, KF_ALTDOWN));
  Pump();
  EXPECT_EQ(log_.filled, (std::vector<UINT>{6426, 5324}));
}

TEST_F(MenuBar, TheMouseOverAnotherButtonSwitchesToItsPopup) {
  bar_.onPopupIdle = [this](int popups) {
    if (popups == 1) {
      // A tick with the pointer at rest switches nothing.
      Tick();
      RECT database{};
      bar_.ButtonAt(2).GetWindowRect(&database);
      lumira::user::InjectMouseMove(POINT{database.left + 5, database.top + 5});
      Tick();
    } else {
      Press(VK_ESCAPE);
    }
  };
  ASSERT_TRUE(bar_.HandleMenuKey('E', 1, KF_ALTDOWN));
  Pump();
  EXPECT_EQ(log_.filled, (std::vector<UINT>{6427, 5323}));
}

TEST_F(MenuBar, ListenersHearAChosenCommandButNotACancel) {
  bar_.onPopupIdle = [](int) {
    for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) Press(key);
  };
  bar_.ShowButtonMenu(bar_.FindButton(5324));
  bar_.onPopupIdle = [](int) { Press(VK_ESCAPE); };
  bar_.ShowButtonMenu(bar_.FindButton(6426));
  EXPECT_EQ(log_.chosen, (std::vector<std::string>{"5324:224"}));
  EXPECT_EQ(bar_.FindButton(1), nullptr);
}

TEST_F(MenuBar, AltLettersFollowTheAmpersandOfEachCaption) {
  struct Case {
    const char* what;
    UINT key;
    bool opens;
  } cases[] = {
      {"lower-case caption letter", 'B', true},
      {"the letter after &", 'E', true},
      {"a letter without &", 'D', false},
      {"a letter no caption has", 'Z', false},
  };
  for (const Case& c : cases) EXPECT_EQ(bar_.HandleMenuKey(c.key, 1, KF_ALTDOWN), c.opens) << c.what;
  MSG message;
  while (PeekMessage(&message, bar_.GetSafeHwnd(), CRV_MainMenu::kOpenButtonMessage,
                     CRV_MainMenu::kOpenButtonMessage, PM_REMOVE)) {
  }
}

}  // namespace
