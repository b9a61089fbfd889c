// The program's menu bar: its buttons from the skin's layout, the buttons
// the application mode shows, and the commands it passes on.
#include "app/menus/CTessoMainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode/CAppModeMgr.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/support/TempDir.h"

namespace {

// Empties the message queue without blocking, so that posted messages have arrived before a test
// looks at their effects.
void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// The bar's parent window. It notes the id of each WM_COMMAND in order of arrival, which lets a
// test compare the whole sequence at once.
class CommandLog : public CWnd {
 public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 100, nullptr,
                    nullptr) != 0;
  }
  std::vector<UINT> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The id is the low word of wParam. The high word carries the notification code and would
    // spoil the comparison if it were kept.
    if (message == WM_COMMAND) commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// These names serve as section names of the layout and as keys for looking up control ids. Their
// order also fixes the order of the ids that VisibleButtons returns.
constexpr const char* kButtonNames[] = {"IDC_BTN_FILE",     "IDC_BTN_EDIT",    "IDC_BTN_DATABASE",
                                        "IDC_BTN_SECURITY", "IDC_BTN_WINDOWS", "IDC_BTN_SERVICES",
                                        "IDC_BTN_WIZARD",   "IDC_BTN_HELP",    "ID_ONLINE_INFO_ASK_ONLINE"};

class TessoMainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The layout names two template files, and each button's section refers to the "Button"
    // template in the first of them. All three files must therefore be written before CreateBar
    // reads them.
    std::string layout =
        "[dialog]\ncontrolTemplateFile=controls.ini\ndialogControlTemplateFile=dialogs.ini\ntemplate=BarLook\n\n";
    for (const char* name : kButtonNames)
      layout += std::string("[") + name + "]\ncreate=subclass\ntype=CRV_UniButton\ntemplate=Button\n\n";
    skin_.write("RVGUI/Dialogs/MainMenu.ini", layout);
    skin_.write("RVGUI/controls.ini", "[Button]\ncontrolClass=CRV_UniButton\noptions=RVB_OPT_INIT\n");
    skin_.write("RVGUI/dialogs.ini", "[BarLook]\ncontrolClass=CRV_BeautyDialog\noptions=RVBDLG_OPT_INIT\n");
    // Easy lists two buttons for the main menu. Expert has a section but no MainMenu key, which is
    // the case of a mode without a list.
    skin_.write("AppMode.ini", "[Easy]\nMainMenu=6426;5334\n[Expert]\nOther=1\n");
    app_.skinFolder = platform::ToDrivePath(skin_.path().string()) + "\\";
    CRVIniFile user;
    // Clears the user's section, so that a mode kept from an earlier test cannot replace the
    // default.
    GetConfigurationManager()->GetUserSettings(user).WriteString("Explorer", nullptr, nullptr);
    ASSERT_TRUE(parent_.Make());
  }
  // The child window goes before its parent and the mode manager ends while the skin folder still
  // exists. Messages left in the queue are handled before the display stops.
  void TearDown() override {
    if (bar_.GetSafeHwnd()) bar_.DestroyWindow();
    parent_.DestroyWindow();
    if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->OnApplicationClosing();
    Pump();
    lumira::display::StopDisplay();
  }
  std::vector<UINT> VisibleButtons() {
    std::vector<UINT> ids;
    for (const char* name : kButtonNames) {
      const int id = bar_.GetControlId(name);
      CWnd* button = bar_.GetDlgItem(id);
      // IsWindowVisible also requires visible parents, which is why the parent window is created
      // with WS_VISIBLE.
      if (button && button->IsWindowVisible()) ids.push_back(static_cast<UINT>(id));
    }
    return ids;
  }

  // The toolkit's services, as the program starts them.
  CRVGUIUtils toolkit_;
  // Members are destroyed in reverse order, so the windows go before the application calls and the
  // skin folder.
  lumira::test::TempDir skin_;
  lumira::test::TestApplicationCalls app_;
  CommandLog parent_;
  CTessoMainMenu bar_;
};

TEST_F(TessoMainMenu, TheLayoutsButtonsShowAsTheModeLists) {
  ASSERT_TRUE(bar_.CreateBar(&parent_));
  ASSERT_EQ(bar_.GetButtonCount(), 9);
  EXPECT_NE(bar_.FindButton(5323), nullptr);
  // Easy mode (the default) lists File and Help.
  EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{6426, 5334}));
  // Expert mode has no list: every button stays as it is.
  CAppModeMgr::GetInstance()->SetMode(eAppModeExpert);
  // The same two ids as before show that a mode without a list leaves the buttons as the last mode
  // set them, and does not bring back the other seven.
  EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{6426, 5334}));
  CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{6426, 5334}));
}

TEST_F(TessoMainMenu, CloseAndTheWindowCommandsGoToTheParent) {
  ASSERT_TRUE(bar_.CreateBar(&parent_));
  // Five commands are sent and four are expected at the parent, in the order sent: 3800 must not
  // get there although its neighbour 3799 does. The queue is emptied afterwards because a command
  // may be passed on by posting it.
  for (UINT id : {1485u, 3780u, 3799u, 3800u, 32696u}) bar_.SendMessage(WM_COMMAND, id, 0);
  Pump();
  EXPECT_EQ(parent_.commands, (std::vector<UINT>{1485, 3780, 3799, 32696}))
      << "the online-questions button asks the window to run its command";
  EXPECT_FALSE(bar_.IsMenuOpen()) << "the online-questions button opens no menu";
}

TEST_F(TessoMainMenu, WithoutItsLayoutTheBarHasNoButtons) {
  skin_.write("RVGUI/Dialogs/MainMenu.ini", "");
  // An empty layout and a folder that does not exist leave the bar nothing to read. Creating it
  // must still succeed, with no buttons and with Alt+F reported as not handled.
  app_.skinFolder = platform::ToDrivePath(skin_.path().string()) + "\\missing\\";
  ASSERT_TRUE(bar_.CreateBar(&parent_));
  EXPECT_EQ(bar_.GetButtonCount(), 0);
  EXPECT_FALSE(bar_.HandleMenuKey('F', 1, KF_ALTDOWN));
}

}  // namespace
