/*
 * Takes window positions and states through the settings files and back. Save writes to the user's
 * file, and Load reads the skin's file for defaults and the user's file for overrides. The result
 * is used in two steps: a hidden placement that sets the normal rectangle, then a show command
 * that brings back the maximised or minimised state.
 */
#include "ui/dialogs/CWindowPosAndState.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Gives a new object on each call, so a later read shows what Flush has stored and not what
// another object still holds.
CRVIniFile UserSettings() {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file;
}

}  // namespace

TEST(CWindowPosAndState, MaximisedWindowComesBackWithItsNormalRectangle) {
  const CString key = CWindowPosAndState::KeyFor(1234);
  EXPECT_STREQ(key, "Dialog_1234");
  CWindowPosAndState saved;
  saved.m_rect = CRect(10, 20, 410, 320);
  saved.m_state = CWindowPosAndState::kMaximised;
  saved.m_visible = FALSE;
  CRVIniFile user = UserSettings();
  ASSERT_TRUE(saved.Save(user, key));
  user.Flush();
  EXPECT_STREQ(UserSettings().GetString("ChildWindowPos", "Dialog_1234", ""), "10,20,410,320");

  // Never opened, so Load has to manage without a skin and take its values from the user's
  // settings alone.
  CRVIniFile noSkin;
  CRVIniFile reread = UserSettings();
  CWindowPosAndState loaded;
  loaded.Load(noSkin, reread, key);
  EXPECT_EQ(loaded.m_rect, CRect(10, 20, 410, 320));
  EXPECT_FALSE(loaded.m_visible);
  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(loaded.GetHiddenPlacement(placement));
  // The placement hides the window even though the saved state is maximised; the state comes back
  // separately through the show command.
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_HIDE));
  EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(10, 20, 410, 320));
  EXPECT_EQ(loaded.GetRestoreShowCommand(), SW_SHOWMAXIMIZED);
}

TEST(CWindowPosAndState, SkinGivesDefaultsThatTheUserSettingsOverride) {
  lumira::test::TempDir dir;
  const std::string surface = dir.write("surface.ini",
                                        "[ChildWindowPos]\n"
                                        "Dialog_7=1,2,301,202\nDialog_7State=2\n"
                                        "Dialog_8=5,5,105,105\nDialog_8State=1\n");
  CRVIniFile skin;
  ASSERT_TRUE(skin.CRVIniFileOpen(platform::ToDrivePath(surface).c_str()));
  CRVIniFile user = UserSettings();
  // Both user values differ from the skin's: the rectangle replaces 5,5,105,105, and state 0
  // replaces 1, so the window no longer opens maximised.
  user.WriteString("ChildWindowPos", "Dialog_8", "50,60,250,260");
  user.WriteString("ChildWindowPos", "Dialog_8State", "0");
  user.Flush();

  struct Case {
    const char* key;
    CRect rect;
    UINT state;
    int restore;
  } cases[] = {
      {"Dialog_7", CRect(1, 2, 301, 202), CWindowPosAndState::kMinimised, SW_SHOWMINIMIZED},
      {"Dialog_8", CRect(50, 60, 250, 260), CWindowPosAndState::kNormal, 0},
      {"Dialog_9", CRect(), CWindowPosAndState::kNormal, 0},
  };
  for (const Case& c : cases) {
    CRVIniFile settings = UserSettings();
    CWindowPosAndState state;
    // Dialog_7 is found in the skin only, Dialog_8 in both files and Dialog_9 in neither, which
    // leaves an empty rectangle and the normal state.
    state.Load(skin, settings, c.key);
    EXPECT_EQ(state.m_rect, c.rect) << c.key;
    EXPECT_EQ(state.m_state, c.state) << c.key;
    EXPECT_TRUE(state.m_visible) << c.key;
    EXPECT_EQ(state.GetRestoreShowCommand(), c.restore) << c.key;
  }
  // Never saved: the window keeps its template position.
  CWindowPosAndState never;
  WINDOWPLACEMENT placement{};
  EXPECT_FALSE(never.GetHiddenPlacement(placement));
  CRVIniFile closed;
  EXPECT_FALSE(never.Save(closed, "Dialog_9"));
}
