/*
 * Gives each test a real main window on a headless display, built from skin and menu files
 * generated into a temporary folder. SetUp registers a recording host and three helper windows
 * through global setters before any main window exists. Open then creates the window, and TearDown
 * destroys it before withdrawing those registrations. What the window asks of the application
 * lands in the host's public fields, which a test can preset or inspect.
 */
#pragma once
// The main window built headless from the default skin, with a host that
// records what the window asks of the application.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CEngineWindow.h"
#include "mainwnd/window/CPlaybackWindow.h"
#include "mainwnd/window/CVideoMainWindow.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "mainwnd/window/IMainListFactory.h"
#include "app/mode/IMainWindowHost.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/ResourceTable.h"
#include "rvdba/server/CDBAccessMap.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/IDialogApplication.h"

namespace mainwnd_test {

using lumira::test::TempDir;

class Host : public IMainWindowHost, public IDialogApplication {
 public:
  void SetSplashText(const char* text) override { splash.emplace_back(text); }
  void CloseSplash() override { ++splashClosed; }
  CString GetCaption() override { return "Lumira"; }
  void SetNextMode(int mode) override { nextMode = mode; }
  int GetCurrentMode() override { return currentMode; }
  // Each window starts from the defaults unless the test wants the values
  // written so far read back, as a restart of the window would.
  int GetSettingInt(const char* section, const char* key, int defaultValue) override {
    // Writes are recorded even while this is false, so a test can let one window save, set
    // readsBack and open another that finds the values. Section "Setup" with key "TopMost" is
    // looked up as "Setup/TopMost"; a key never written still gives the default.
    if (!readsBack) return defaultValue;
    const auto found = written.find(std::string(section) + "/" + key);
    return found == written.end() ? defaultValue : found->second;
  }
  void SetTransportBarSetting(int value) override { transportBar = value; }
  int GetTransportBarSetting() override { return transportBar; }
  void WriteSettingInt(const char* section, const char* key, int value) override {
    written[std::string(section) + "/" + key] = value;
  }
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT topic) override { helpTopics.push_back(topic); }
  bool IsRunning() override { return true; }
  DWORD GetRenderingThreadId() override { return renderingThread; }
  // A null argument is recorded as an empty string, since a std::string must not be built from
  // null; the restart still counts as one entry.
  void RequestRestart(const char* argument) override { restarts.emplace_back(argument ? argument : ""); }
  std::string GetTempFolder() override { return tempFolder; }

  CString skin;
  std::vector<std::string> splash;
  int splashClosed = 0;
  int nextMode = -1;
  int currentMode = 7;
  int transportBar = -1;
  std::map<std::string, int> written;
  bool readsBack = false;
  DWORD renderingThread = 0;
  std::vector<UINT> helpTopics;
  std::vector<std::string> restarts;
  // Drive form; empty: the program has none.
  std::string tempFolder;
};

// Real list boxes, each a one-column name list.
class Lists : public IMainListFactory {
 public:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int, CWnd* parent) override {
    // Noted before the id is checked, so refused ids appear in the record too.
    made.push_back(listId);
    if (listId != 2950) return nullptr;
    auto list = std::make_unique<CRV_RVTLCBaseListbox>();
    // A non-zero result means the list was not created; the unique_ptr then frees the object on
    // return.
    if (list->CreateNameListView(parent, static_cast<UINT>(listId), 0, 0, 10, 10, 0, 0, 0) != 0) return nullptr;
    return list;
  }
  std::vector<int> made;
};

class MainWindow : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs, so TearDown has to cope
  // with a window that was never made.
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir_.file("Skins/Default")}, &code);
    ASSERT_EQ(code, 0);
    // The menu bar's menus as the build writes them beside the program.
    lumira::test::RunProgram({LUMIRA_MAKE_MENUS, dir_.file("menus")}, &code);
    ASSERT_EQ(code, 0);
    for (UINT id : kBarMenus) {
      const std::string bytes = TempDir::read(dir_.file("menus") + "/" + std::to_string(id) + ".mnu");
      lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Menu, id,
                                                       std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The skin folder is handed on in drive form with a closing backslash, and the same text goes
    // to both calls_ and host_ so that they agree.
    const std::string skin = platform::ToDrivePath(dir_.file("Skins/Default")) + "\\";
    calls_.skinFolder = skin;
    host_.skin = skin.c_str();
    SetDialogApplication(&host_);
    SetMainWindowHost(&host_);
    engine::SetWindow(&engineWindow_);
    playback::SetWindow(&playbackWindow_);
    video::SetMainWindow(&videoMainWindow_);
    controller_ = CTessoMain::GetInstance();
  }
  void TearDown() override {
    // The window goes first, while the host, helper windows and display it was opened with are
    // still in place. The null check covers tests that never call Open, the handle check those
    // that destroyed the window themselves.
    if (window_ && window_->GetSafeHwnd()) window_->DestroyWindow();
    window_.reset();
    // SetUp installs no factory; a test that wants lists sets its own before Open, and clearing it
    // here keeps that pointer from reaching the next test.
    SetMainListFactory(nullptr);
    video::SetMainWindow(nullptr);
    playback::SetWindow(nullptr);
    engine::SetWindow(nullptr);
    SetMainWindowHost(nullptr);
    SetDialogApplication(nullptr);
    CTessoMain::DeleteInstance();
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    lumira::display::StopDisplay();
    // The engine's lock folder lies in the test's home, which goes before
    // the process ends: no attachment the lists opened may outlive a test.
    rvdba::CDBAccessMap::Instance().CloseAll();
    for (UINT id : kBarMenus) lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, id);
  }
  // A test passes a derived window class to override virtual methods, then casts window_ back to
  // reach its additions. A failed ASSERT in here leaves only Open; the test body goes on.
  template <typename Window = CTessoGUI_Vistorb>
  void Open() {
    window_ = std::make_unique<Window>();
    ASSERT_TRUE(window_->Create(CTessoGUI_Vistorb::kTemplateId, nullptr));
  }
  // Gives a control's rectangle relative to the main window's client area. With the client origin
  // at screen (100, 100), a control at (110, 120)-(150, 140) gives (10, 20)-(50, 40). A missing
  // control gives all zeros.
  RECT ClientRectOf(int id) {
    RECT rect{};
    CWnd* item = window_->GetDlgItem(id);
    if (!item) return rect;
    item->GetWindowRect(&rect);
    window_->ScreenToClient(&rect);
    return rect;
  }

  // Both SetUp and TearDown walk this list, so a menu registered for one test is also forgotten
  // after it.
  static constexpr UINT kBarMenus[] = {343, 965, 974, 1040, 855, 940, 972, 1011, 981, 982, 1131, 958, 976, 1519, 717, 786, 741, 1029, 1384};
  TempDir dir_;
  lumira::test::TestApplicationCalls calls_;
  CRVGUIUtils gui_;
  Host host_;
  CTessoMain* controller_ = nullptr;
  // The engine asks the test's window as it asks the program's.
  CEngineWindow engineWindow_;
  CPlaybackWindow playbackWindow_;
  CVideoMainWindow videoMainWindow_;
  std::unique_ptr<CTessoGUI_Vistorb> window_;
};

}  // namespace mainwnd_test
