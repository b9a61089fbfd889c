// The shortcut actions on real windows: what they post, to which window,
// on which execution modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/CActionRoutableFadr.h"
#include "app/shortcuts/CActionRoutableHldBtn.h"
#include "app/shortcuts/CActionRoutableLB.h"
#include "app/shortcuts/CActiveTableFader.h"
#include "app/shortcuts/CCallCommand.h"
#include "app/shortcuts/CGammaFaderShortcutCtrl.h"
#include "app/shortcuts/CKeyCtrl.h"
#include "app/shortcuts/CMultiCtrlAction.h"
#include "app/shortcuts/CUndoRedoShortcutCtrl.h"
#include "app/shortcuts/INavigationKeyList.h"
#include "app/shortcuts/IPerformanceWindow.h"
#include "app/shortcuts/IVazazORShortcutManager.h"
#include "foundation/config/CSingletonFactory.h"
#include "foundation/config/IApplicationObject.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "app/shortcuts/IVideoEngineShortcuts.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// The modes are single bits, so a command can hold a mask of those it acts on: press 1, repeat 2,
// remote release 4, keyboard release 8. A mask of 3 means press and repeat, 15 means all four.
constexpr int kPress = CRoutableCmd::KeyPressed;
constexpr int kRepeat = CRoutableCmd::KeyRepeated;
constexpr int kRelease = CRoutableCmd::RemoteReleased;
constexpr int kHeldRelease = CRoutableCmd::KeyReleased;

// Posted messages reach a window only when they are dispatched, so a log read before this call
// would miss them. It empties the queue of this thread for all its windows, not just one.
void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// A window that logs the commands and user messages it receives.
class CommandRecorder : public CWnd {
 public:
  // Without a parent it makes a popup, else a child whose control id is passed in the menu
  // parameter. For a popup that parameter is a real menu handle, so id must stay 0 there.
  bool Make(HWND parent = nullptr, int id = 0) {
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr);
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    return CreateEx(0, cls, "", style, 0, 0, 200, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) !=
           0;
  }
  std::vector<std::string> log;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      // The line holds the command id, then the notification code if it isn't 0, then whose handle
      // came along. An id of 6184 with code 36866 and this window's own handle reads "cmd 6184
      // 36866 self"; a plain command reads "cmd 6184".
      std::string line = "cmd " + std::to_string(LOWORD(static_cast<DWORD>(wParam)));
      if (HIWORD(static_cast<DWORD>(wParam))) line += " " + std::to_string(HIWORD(static_cast<DWORD>(wParam)));
      if (lParam) line += lParam == reinterpret_cast<LPARAM>(GetSafeHwnd()) ? " self" : " other";
      log.push_back(line);
      return 0;
    }
    // Covers 0x400 to 0x7FFF, the private messages of a window class. lParam is printed as a
    // signed number, so a value of -100 stays readable in the log.
    if (message >= WM_USER && message < 0x8000) {
      log.push_back("msg " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// An empty child dialog without controls. Tests add the controls they need with Child, which lets
// them check a dialog before and after it has one.
std::vector<BYTE> DialogBytes() {
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_VISIBLE;
  d.cx = 100, d.cy = 50;
  return d.Build();
}

// A program dialog that reports a chosen dialog id and logs its commands.
class IdDialog : public CRVTessoDialog {
 public:
  // The base gets template id 0, since the dialog is built from bytes in memory; the id that
  // lookups see is the one GetDialogId reports.
  explicit IdDialog(UINT dialogId) : CRVTessoDialog(0, nullptr), m_dialogId(dialogId), m_bytes(DialogBytes()) {}
  // A panel inside `parent`, as the main window's tabs are.
  bool Make(CWnd* parent) { return CreateIndirect(m_bytes.data(), parent) != FALSE; }
  UINT GetDialogId() const override { return m_dialogId; }
  std::vector<int> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      // Keeps just the command id and ends the message here, so the base class does not act on it.
      commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
      return 0;
    }
    return CRVTessoDialog::WindowProc(message, wParam, lParam);
  }

 private:
  UINT m_dialogId;
  std::vector<BYTE> m_bytes;
};

// Makes a plain static control that serves as a target by its id alone. The handle may be dropped
// by the caller, because Windows destroys a child along with its parent.
HWND Child(HWND parent, int id) {
  return CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Gives each test a headless display and a visible window that stands for the one that had the
// key. If the window can't be made, the test body is skipped, but TearDown still runs.
class ShortcutActions : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(window_.Make());
  }
  void TearDown() override {
    window_.DestroyWindow();
    // The fakes are locals of the test body and are gone by now, so these pointers would dangle
    // into the next test.
    IMainWindowCommands::s_current = nullptr;
    IVideoEngineShortcuts::s_current = nullptr;
    lumira::display::StopDisplay();
  }
  // Runs one command through the modes in order and returns what window_ received. Only the log of
  // window_ is cleared first; other recorders keep their entries. The pump comes after the last
  // mode, so the log shows posted messages in the order they were posted.
  std::vector<std::string> Run(CRoutableCmd& command, const std::vector<int>& modes) {
    window_.log.clear();
    for (int mode : modes) command.Execute(mode, window_.GetSafeHwnd());
    Pump();
    return window_.log;
  }

  CommandRecorder window_;
};

using Log = std::vector<std::string>;

TEST_F(ShortcutActions, ButtonsPostTheirCommandOnTheirModes) {
  // A key held down: one press, two repeats, then the key-up.
  const std::vector<int> held = {kPress, kRepeat, kRepeat, kHeldRelease};
  CActionRoutableBtn once("Once", "", 6, 57632, 0, FALSE);
  EXPECT_EQ(Run(once, held), (Log{"cmd 57632"}));
  CActionRoutableBtn repeating("Repeat", "", 6, 57632, 0, TRUE);
  // Three messages are the press and both repeats; the release posts nothing.
  EXPECT_EQ(Run(repeating, held), (Log{"cmd 57632", "cmd 57632", "cmd 57632"}));
  // Command id 0 means there is nothing to post, even for a button that repeats.
  CActionRoutableBtn none("None", "", 0, 0, 0, TRUE);
  EXPECT_EQ(Run(none, held), Log{});
  // Pressed and released notifications carry the target; a keyboard key-up
  // (8) lets the button go as a remote release (4) does.
  CActionRoutableHldBtn hold("Hold", "", 1, 6184, 0, FALSE);
  // The two notification codes mark down and up. The repeats between them post nothing, so the
  // button sees one press however long the key is held.
  EXPECT_EQ(Run(hold, held), (Log{"cmd 6184 36866 self", "cmd 6184 36867 self"}));
  EXPECT_EQ(Run(hold, {kPress, kRelease}), (Log{"cmd 6184 36866 self", "cmd 6184 36867 self"}));
  // The active-table fader posts its start value, then the running value.
  CActiveTableFader table("Slow", "", 3, 6238, 6239, -100, 5);
  // The press posts -100 without moving on. The first repeat posts the running value, which still
  // is -100, and then adds the step of 5, so the second repeat posts -95. The release posts
  // nothing.
  EXPECT_EQ(Run(table, {kPress, kRepeat, kRepeat, kHeldRelease}),
            (Log{"msg 6238 6238 -100", "msg 6238 6238 -100", "msg 6238 6238 -95"}));
}

TEST_F(ShortcutActions, FaderMovesByAFractionOfItsRangeAndNeverPastIt) {
  CRV_Fader fader;
  tagsRVFInit init;
  init.options = RVF_OPT_CREATE | RVF_OPT_INIT;
  init.style = WS_CHILD | WS_VISIBLE;
  init.rect = RECT{0, 0, 100, 20};
  init.flags = RVF_HORIZONTAL;
  // With a range of 1000, a divisor of 100 makes a step of 10 and -100 a step of -10. From 990 the
  // step lands on 1000 and is taken; from 995 it would reach 1005, so it is refused as a whole and
  // not cut down to the maximum.
  init.maximum = 1000;
  init.defaultValue = 0;
  init.value = 0;
  ASSERT_TRUE(fader.Init(&init, &window_, 2765));
  // The action looks its fader up by this control id inside the window that had the key, so a
  // wrong id would make all the cases below stand still.
  ASSERT_EQ(fader.GetDlgCtrlID(), 2765);
  struct Case {
    const char* what;
    long start;
    int divisor;
    int mode;
    long expected;
  } cases[] = {
      {"a step that reaches the maximum", 990, 100, kPress, 1000},
      {"a step past the maximum does nothing", 995, 100, kPress, 995},
      {"a negative divisor moves down", 500, -100, kRepeat, 490},
      {"a release moves nothing", 500, 100, kRelease, 500},
      {"a held release moves nothing", 500, 100, kHeldRelease, 500},
      {"divisor 0 does nothing", 500, 0, kPress, 500},
  };
  for (const Case& c : cases) {
    // Each case starts from its own value, so the order of the cases does not matter.
    fader.SetValue(c.start, false, true);
    CActionRoutableFadr action("MainVolUp", "", 0, 2765, 0, c.divisor, 0);
    // The fader moves during the call itself, so its value can be read without pumping messages.
    action.Execute(c.mode, window_.GetSafeHwnd());
    EXPECT_EQ(fader.GetValue(), c.expected) << c.what;
  }
  // A control of that id that is no fader is left alone.
  CActionRoutableFadr other("Other", "", 0, 77, 0, 100, 0);
  Child(window_.GetSafeHwnd(), 77);
  other.Execute(kPress, window_.GetSafeHwnd());
  fader.DestroyWindow();
}

TEST_F(ShortcutActions, ADialogBoundCommandReachesItsDialogElseTheKeyWindow) {
  // The last argument ties the command to the dialog with id 32592.
  CActionRoutableBtn slider("ThumbnailSize", "", 8, 6001, 0, FALSE, 32592);
  // Not open: the window that had the key gets it.
  EXPECT_EQ(Run(slider, {kPress}), (Log{"cmd 6001"}));

  // This dialog gets the control but has another dialog id, so it shows that the control alone
  // does not attract the command.
  IdDialog wrong(32531);
  IdDialog explorer(32592);
  ASSERT_TRUE(wrong.Make(&window_));
  ASSERT_TRUE(explorer.Make(&window_));
  Child(wrong.GetSafeHwnd(), 6001);
  // Open without the control: the search ends there and falls back.
  EXPECT_EQ(Run(slider, {kPress}), (Log{"cmd 6001"}));
  EXPECT_TRUE(explorer.commands.empty());
  Child(explorer.GetSafeHwnd(), 6001);
  // The same command changes its target once the control exists, because the dialog is searched on
  // each run. An empty log shows that window_ does not get a second copy.
  EXPECT_EQ(Run(slider, {kPress}), Log{});
  EXPECT_EQ(explorer.commands, (std::vector<int>{6001}));
  EXPECT_TRUE(wrong.commands.empty());

  // Matches: its own id without a window, and the dialog with its id.
  EXPECT_TRUE(slider.Matches(6001, nullptr));
  EXPECT_FALSE(slider.Matches(6002, nullptr));
  EXPECT_TRUE(slider.Matches(6001, explorer.GetSafeHwnd()));
  EXPECT_FALSE(slider.Matches(6001, wrong.GetSafeHwnd()));
  // A window other than the bound dialog is no match, although the command itself falls back to
  // that window when it runs.
  EXPECT_FALSE(slider.Matches(6001, window_.GetSafeHwnd()));
  // The dialogs are locals, while their parent lives until TearDown, so their windows must go
  // before the objects do.
  explorer.DestroyWindow();
  wrong.DestroyWindow();
}

// Records the calls these tests look at and ignores the rest. There is no video monitor until a
// test sets the handle.
class FakeMainWindow : public IMainWindowCommands {
 public:
  HWND GetMainWindowHandle() override { return nullptr; }
  HWND GetVideoMonitor() override { return monitor; }
  void OnListKey(UINT, int, bool) override {}
  void OnVideomonitorEscape() override { calls.push_back("esc"); }
  void PlaySelection() override { calls.push_back("play"); }
  void SelectNextDBSearchResult() override {}
  void SelectPrevDBSearchResult() override {}
  void OnNaviOpenNext() override {}
  void OnNaviOpenPrev() override {}
  void OnRVDatabaseSearch() override { calls.push_back("search"); }
  void OnSlideshowopts() override {}
  void OnRotateLeft() override {}
  void OnRotateRight() override {}

  HWND monitor = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ShortcutActions, MonitorControlsGoToTheVideoMonitorWhenItHasThem) {
  FakeMainWindow main;
  // The commands find the main window through this static pointer when they run; TearDown clears
  // it.
  IMainWindowCommands::s_current = &main;
  CommandRecorder monitor;
  ASSERT_TRUE(monitor.Make());
  main.monitor = monitor.GetSafeHwnd();
  CActionRoutableBtn button("VidmonPreset", "", 8, 3250, 0, FALSE);
  // The monitor is open but lacks the control, so the command goes to the window that had the key.
  EXPECT_EQ(Run(button, {kPress}), (Log{"cmd 3250"}));
  EXPECT_TRUE(monitor.log.empty());
  Child(monitor.GetSafeHwnd(), 3250);
  EXPECT_EQ(Run(button, {kPress}), Log{});
  // Run pumps the whole thread, so the monitor's message has been delivered too by the time its
  // log is read.
  EXPECT_EQ(monitor.log, (Log{"cmd 3250"}));
  monitor.DestroyWindow();
}

// A filter holds a command id and a dialog id. With dialog id 0 the command id alone decides;
// otherwise the window must have that id and also contain a control with the command id.
TEST_F(ShortcutActions, ContextFiltersTieCommandsToControlsOfDialogs) {
  IdDialog explorer(32592);
  ASSERT_TRUE(explorer.Make(&window_));
  Child(explorer.GetSafeHwnd(), 1099);
  // This is no program dialog, so it can be recognised only by its control id 1387, which makes
  // the second way of identifying a window testable.
  CommandRecorder byId;
  ASSERT_TRUE(byId.Make(window_.GetSafeHwnd(), 1387));
  Child(byId.GetSafeHwnd(), 6078);
  const HWND none = nullptr;
  struct Case {
    const char* what;
    CKeyCtrl filter;
    int command;
    HWND window;
    bool matches;
  } cases[] = {
      {"no dialog, no window", {34068, 0, 0}, 34068, none, true},
      {"another command id", {34068, 0, 0}, 34069, none, false},
      {"a dialog id needs a window", {1099, 32592, 0}, 1099, none, false},
      {"the program dialog with the control", {1099, 32592, 0}, 1099, explorer.GetSafeHwnd(), true},
      {"the dialog lacks the control", {1100, 32592, 0}, 1100, explorer.GetSafeHwnd(), false},
      {"another window by its control id", {6078, 1387, 0}, 6078, byId.GetSafeHwnd(), true},
      {"a window of another id", {6078, 1388, 0}, 6078, byId.GetSafeHwnd(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.filter.Matches(c.command, c.window), c.matches) << c.what;
  byId.DestroyWindow();
  explorer.DestroyWindow();
}

TEST_F(ShortcutActions, OwnerMethodsRunOnTheirMaskWhileAnOwnerExists) {
  // The action gets the address of the owner pointer, not its value, so one made before any owner
  // exists works as soon as an owner is set. The mask 3 stands for press and repeat.
  CMultiCtrlAction<IMainWindowCommands> search("CKestruneDlg::OnRVDatabaseSearch", "", 0, 3,
                                               &IMainWindowCommands::s_current,
                                               &IMainWindowCommands::OnRVDatabaseSearch, new CKeyCtrl(34068, 0, 0));
  search.Execute(kPress, nullptr);  // no owner: nothing, and no crash
  FakeMainWindow main;
  IMainWindowCommands::s_current = &main;
  for (int mode : {kPress, kRepeat, kRelease, kHeldRelease}) search.Execute(mode, nullptr);
  // Four modes ran but the mask lets two through, hence two calls.
  EXPECT_EQ(main.calls, (Log{"search", "search"}));
  // Matching is left to the filter passed at construction, so it needs neither an owner nor a
  // window here.
  EXPECT_TRUE(search.Matches(34068, nullptr));
  EXPECT_FALSE(search.Matches(1099, nullptr));

  CCallStartStopSelected play("StartStopSelected", "0x39", 1, 1);
  CCallVideomonitorESC escape("VideomonitorESC", "ESC", 0, 1);
  main.calls.clear();
  play.Execute(kPress, nullptr);
  // The mask is 1, so the release adds no second "play".
  play.Execute(kHeldRelease, nullptr);
  escape.Execute(kPress, nullptr);
  EXPECT_EQ(main.calls, (Log{"play", "esc"}));
}

// Writes each move as direction and then the pressed and released values, so one string shows how
// a mode was split up.
class FakeEngine : public IVideoEngineShortcuts {
 public:
  void ToggleDescription() override {}
  void MoveZoom(int dx, int dy, int pressed, int released) override {
    moves.push_back(std::to_string(dx) + "," + std::to_string(dy) + " " + std::to_string(pressed) + "/" +
                    std::to_string(released));
  }
  std::vector<std::string> moves;
};

TEST_F(ShortcutActions, ZoomMovesActOnEveryModeWithTheirDirection) {
  FakeEngine engine;
  // The mask 15 lets all four modes through: the engine has to hear of the release as well as the
  // press.
  CCallMoveZoomLeftUp leftUp("MoveZoomLeftUp", "", 8, 15);
  leftUp.Execute(kPress, nullptr);  // no engine: nothing
  IVideoEngineShortcuts::s_current = &engine;
  for (int mode : {kPress, kRepeat, kRelease, kHeldRelease}) leftUp.Execute(mode, nullptr);
  CCallMoveZoomRightDown rightDown("MoveZoomRightDown", "", 8, 15);
  rightDown.Execute(kPress, nullptr);
  // The expected numbers follow from the mode bits: the first is mode & 3, the second mode & 10. A
  // repeat (2) shows up in both as 2/2, a keyboard release (8) as 0/8, and a remote release (4) in
  // neither, as 0/0.
  EXPECT_EQ(engine.moves, (Log{"-1,-1 1/0", "-1,-1 2/2", "-1,-1 0/0", "-1,-1 0/8", "1,1 1/0"}));
}

// A list window that logs its navigation keys, and a dialog that hosts one.
class KeyList : public CommandRecorder, public INavigationKeyList {
 public:
  // Writes into the log inherited from the recorder, so navigation keys and window messages would
  // appear in one sequence.
  void OnNavigationKey(UINT key, bool repeat) override {
    log.push_back("nav " + std::to_string(key) + (repeat ? " repeat" : ""));
  }
};

// Stands for a dialog that knows its list. The pointer is not owned and is null until a test sets
// it, which is the state of a host whose list isn't there yet.
class ListHost : public CommandRecorder, public INavigationKeyListHost {
 public:
  INavigationKeyList* GetNavigationKeyList() override { return list; }
  INavigationKeyList* list = nullptr;
};

TEST_F(ShortcutActions, ListKeysReachTheListOfTheWindowThatHasTheKey) {
  CActionRoutableLB down("ListDown", "", 0, VK_DOWN);
  KeyList list;
  ASSERT_TRUE(list.Make());
  // VK_DOWN is 40. Press and repeat reach the list, the second marked as a repeat; neither kind of
  // release does.
  for (int mode : {kPress, kRepeat, kRelease, kHeldRelease}) down.Execute(mode, list.GetSafeHwnd());
  EXPECT_EQ(list.log, (Log{"nav 40", "nav 40 repeat"}));
  ListHost host;
  ASSERT_TRUE(host.Make());
  down.Execute(kPress, host.GetSafeHwnd());  // no list yet: nothing
  // The list is a window of its own and no child of the host, so the key can get there only
  // through the pointer the host hands out.
  host.list = &list;
  down.Execute(kPress, host.GetSafeHwnd());
  EXPECT_EQ(list.log, (Log{"nav 40", "nav 40 repeat", "nav 40"}));
  // This window is neither a list nor a host, so the key has nowhere to go; the log was compared
  // before this, and the call just has to return.
  down.Execute(kPress, window_.GetSafeHwnd());  // a window without a list
  list.DestroyWindow();
  host.DestroyWindow();
}

class GammaPanel : public IdDialog, public IGammaFaderState {
 public:
  using IdDialog::IdDialog;
  UINT GetGammaFaderState() override { return state; }
  UINT state = 0;
};

class HeaderOptimizer : public IdDialog, public IUndoRedoTextSource {
 public:
  using IdDialog::IdDialog;
  // Any id other than 5372 gets the redo text, so a wrong id passed on by the command would show
  // up in the comparison.
  CString GetUndoRedoText(int controlId) override { return controlId == 5372 ? "Undo crop" : "Redo crop"; }
};

TEST_F(ShortcutActions, GammaKeysShowOnlyWhileThePanelsFaderIsUsable) {
  // The condition is tied to the panel with id 32545. For any other window it has no say, and the
  // key counts as available.
  CGammaFaderShortcutCtrl gamma(32545);
  GammaPanel basic(32545);
  GammaPanel other(32544);
  ASSERT_TRUE(basic.Make(&window_));
  ASSERT_TRUE(other.Make(&window_));
  struct Case {
    const char* what;
    GammaPanel* panel;
    UINT state;
    bool available;
  } cases[] = {
      {"the fader is usable", &basic, 1, true},
      {"the fader is not", &basic, 0, false},
      {"only the low byte counts", &basic, 0x100, false},
      {"another panel is not asked", &other, 0, true},
  };
  for (const Case& c : cases) {
    // The state is read anew on each question, so changing it on the same panel is enough to
    // change the answer.
    c.panel->state = c.state;
    EXPECT_EQ(gamma.IsAvailable(c.panel->GetSafeHwnd()), c.available) << c.what;
  }
  EXPECT_TRUE(gamma.IsAvailable(window_.GetSafeHwnd()));

  CUndoRedoShortcutCtrl undo(5372);
  HeaderOptimizer header(32520);
  ASSERT_TRUE(header.Make(&window_));
  CString text;
  EXPECT_TRUE(undo.GetDescription(text, header.GetSafeHwnd()));
  EXPECT_STREQ(text.GetString(), "Undo crop");
  // window_ offers no undo text, so the call reports false and the caller must not rely on text.
  EXPECT_FALSE(undo.GetDescription(text, window_.GetSafeHwnd()));
  header.DestroyWindow();
  other.DestroyWindow();
  basic.DestroyWindow();
}

class FakePerformanceWindow : public IPerformanceWindow {
 public:
  void ToggleVisible() override { visible = !visible; }
  // A null name is written as "(null)", which keeps it apart from the empty string the test
  // expects.
  void SaveLog(const char* name) override { logs.push_back(name ? name : "(null)"); }
  bool visible = false;
  std::vector<std::string> logs;
};

// The application object doubles as the factory for the performance window: commands reach it
// through the global application object. The made pointer lets the test look at the result and
// changes with each creation.
class PerformanceApplication : public IApplicationObject, public CSingletonFactory<IPerformanceWindow> {
 public:
  void CreateInstance(IPerformanceWindow** instance) override {
    made = new FakePerformanceWindow;
    *instance = made;
  }
  FakePerformanceWindow* made = nullptr;
};

TEST_F(ShortcutActions, ThePerformanceWindowIsMadeOnceThenShownAndHiddenInTurn) {
  CCallActivatePerformanceDialog activate("ActivatePerformanceDialog", "0x58-Shift", 6, 1);
  CCallSavePerformanceDialog save("SavePerformanceDialog", "0x57-Shift", 6, 1);
  IApplicationObject* previous = GetApplicationObject();
  // Without an application object there is no factory, so the first run below must cope with
  // getting no window.
  SetApplicationObject(nullptr);
  activate.Execute(kPress, nullptr);  // nothing makes the window: nothing happens
  PerformanceApplication application;
  SetApplicationObject(&application);
  activate.Execute(kPress, nullptr);
  ASSERT_NE(application.made, nullptr);
  EXPECT_TRUE(application.made->visible);
  FakePerformanceWindow* first = application.made;
  activate.Execute(kPress, nullptr);
  // CreateInstance would have overwritten made, so an unchanged pointer shows that the second
  // press used the existing window and toggled it from visible to hidden.
  EXPECT_EQ(application.made, first) << "made once";
  EXPECT_FALSE(first->visible);
  save.Execute(kPress, nullptr);
  EXPECT_EQ(first->logs, (Log{""})) << "the dated default log";
  // The application is a local of this test, so the global pointer has to go back to the earlier
  // object before it ends.
  SetApplicationObject(previous);
}

// Records a few of the commands, and for the white balance also whether it came from the panel;
// the other methods are there because the interface demands them.
class FakeHub : public IVazazORShortcutManager {
 public:
  void OnToggleVideoMonitor() override {}
  void OnExportBitmap() override { calls.push_back("export"); }
  void LowerGamma() override {}
  void RaiseGamma() override {}
  void LowerContrast() override {}
  void RaiseContrast() override {}
  void LowerSharpness() override {}
  void RaiseSharpness() override {}
  void LowerSaturation() override {}
  void RaiseSaturation() override {}
  void LowerColorTemperature() override {}
  void RaiseColorTemperature() override {}
  void OnAutoExposure() override {}
  void OnOptiAutoColor() override {}
  void OnOptiAutoSharpen() override {}
  void OnOptiResetImageArea() override {}
  void OnOptiColorizeReset() override {}
  void PanoramaModeOn() override {}
  void PanoramaModeOff() override {}
  void TooglePanoramaMode() override {}
  void OnToggleBypass() override {}
  void ToogleDestructiveMode() override {}
  void OnOptiRedo() override {}
  void OnOptiUndo() override {}
  void ToggleWhiteBalance(bool fromPanel) override { calls.push_back(fromPanel ? "wb panel" : "wb"); }
  void ToggleSepia(bool) override { calls.push_back("sepia"); }
  void ToggleBlackWhite(bool) override {}
  void StartRedEyeRect() override {}
  void AlignHorizon() override {}
  void BeginRect() override {}
  void BeginAssignRect() override {}
  void ResetEffects() override { calls.push_back("reset"); }
  void FixEffects() override {}
  void ApplyAll() override {}
  std::vector<std::string> calls;
};

TEST_F(ShortcutActions, EditorCommandsReachTheHubWhileOneIsRegistered) {
  CCallWhiteBalance balance("WhiteBalance", "", 8, 1, 3294, 3294);
  // Both balance commands call the same hub method and differ in the flag: this one passes true,
  // logged as "wb panel". It also names its panel's dialog id, 32544.
  CCallNaviOptiWhiteBalance panelBalance("NaviOptiWhiteBalance", "", 10, 1, 5347, 5347, 32544);
  CCallNaviOptiResetEffects reset("NaviOptiResetEffects", "", 10, 1, 5360, 5360, 32542);
  balance.Execute(kPress, nullptr);  // no hub: nothing
  FakeHub hub;
  IVazazORShortcutManager::s_current = &hub;
  balance.Execute(kPress, nullptr);
  panelBalance.Execute(kPress, nullptr);
  // The mask 1 drops the release; otherwise the toggle would flip back when the key is let go.
  panelBalance.Execute(kHeldRelease, nullptr);
  reset.Execute(kPress, nullptr);
  // TearDown does not clear this pointer, so the test does it before the hub goes out of scope.
  IVazazORShortcutManager::s_current = nullptr;
  EXPECT_EQ(hub.calls, (Log{"wb", "wb panel", "reset"}));
  // Only the panel's command stands for its button.
  EXPECT_TRUE(panelBalance.Matches(5347, nullptr));
  EXPECT_FALSE(balance.Matches(5347, nullptr));
}

}  // namespace
