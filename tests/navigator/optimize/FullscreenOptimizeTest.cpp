// The full-screen view's optimisation dialog over a headless main window
// built from the program's skin: "Optimize" docks the navigator's strips
// at the left and moves the picture to their right, the dialog follows the
// tool bars, floats and docks again, closes by the header, and hands the
// mouse at the screen's edge on to the view.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/settings/CRegInt.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "video/fullscreen/IFullscreenView.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenOptimizeDlg.h"
#include "video/fullscreen/CFullscreenTopWnd.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenSettings.h"
#include "video/preview/CVideoEditMenu.h"
#include "navigator/optimize/CFullscreenOptimizeStrips.h"
#include "navigator/optimize/CNaviOptiBasicDlg.h"

namespace {

namespace settings = fullscreen_settings;
using Header = CKDTNavigatorHeaderOptimizer;

// Installs the test clock for the life of the object and takes it out again in the destructor, so
// a test that fails half-way doesn't leave its clock to the next one.
class ClockScope {
 public:
  explicit ClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~ClockScope() { platform::Clock::Install(nullptr); }
};

// Empties the queue and returns. PeekMessage doesn't wait as GetMessage would, so a test with
// nothing pending isn't held up.
void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Turns the window's screen rectangle into the parent's client coordinates, so the expected
// positions hold wherever the main window stands.
RECT ClientRectIn(CWnd& window, CWnd& parent) {
  RECT rect{};
  window.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

// Reads the window's own WS_VISIBLE bit. IsWindowVisible would also ask the parents, and so would
// fail under a hidden main window.
bool Visible(CWnd& window) { return window.GetSafeHwnd() && (window.GetStyle() & WS_VISIBLE) != 0; }

class FullscreenOptimize : public mainwnd_test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The registration must be there before "Optimize" is called: without it the view creates no
    // dialog. The settings are written out in full, so that the tests start docked whatever was
    // stored before.
    RegisterFullscreenOptimizeStrips(true);
    settings::Set(settings::kInPlaceOptiDlg, 1);
    settings::Set(settings::kEnableToolbarMoving, 1);
    settings::Set(settings::kShowToolbarWhileOptimizing, 0);
    settings::Set(settings::kSaveOptiMode, 0);
    // Not the first full screen: the bars start hidden.
    CRegInt shownOnce("Setup", "FullscreenToolbarShown", 0, 0);
    shownOnce = 1;
    shownOnce.Save();
    Open();
    view_ = std::make_unique<CFullscreenWnd>();
    view_->SetupScreen(window_.get(), 1);
    ASSERT_TRUE(view_->CreateView(window_.get(), RECT{0, 0, 800, 600}));
    view_->ActivateScreen();
    Pump();
    ASSERT_TRUE(view_->AreToolbarsCreated());
    view_->GetClientRect(&client_);
  }
  void TearDown() override {
    // The view goes first, while the main window it was created on and the registration of its
    // strips still exist.
    view_.reset();
    RegisterFullscreenOptimizeStrips(false);
    MainWindow::TearDown();
  }
  void Advance(int ms) {
    // Goes in steps of 10 ms and pumps after each one, so that timers and slides run through their
    // stages instead of seeing one big jump. A time that is no multiple of 10 is rounded up: 25
    // takes three steps and gives 30 ms.
    for (int t = 0; t < ms; t += 10) {
      clock_.AdvanceMilliseconds(10);
      Pump();
    }
  }
  void Command(UINT id) {
    // SendMessage runs the handler before it returns; the pump then delivers what the handler
    // posted, so the caller sees the settled state.
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
  }
  CFullscreenOptimizeStrips* Strips() {
    // Null when no dialog exists and also when the dialog's strips are of another type, so callers
    // assert it before use.
    CFullscreenOptimizeDlg* dialog = view_->GetOptimizeDialog();
    return dialog ? dynamic_cast<CFullscreenOptimizeStrips*>(dialog->GetStrips()) : nullptr;
  }
  RECT DialogRect() { return ClientRectIn(*view_->GetOptimizeDialog(), *view_); }
  RECT PictureRect() { return ClientRectIn(view_->GetScreen(), *view_); }
  void BarsTo(CWindowMover::Direction direction) {
    if (direction == CWindowMover::kShow)
      view_->ShowToolbars(CFullscreenWnd::kAll);
    else
      view_->HideToolbars(CFullscreenWnd::kAll);
    // Lets half a second of test time pass, so that the bars have finished sliding before a caller
    // reads positions.
    Advance(500);
  }

  platform::TestClock clock_{100000};
  // Declared after clock_, and so destroyed before it: the clock is uninstalled while it still
  // exists. Both are members, so they are in place before SetUp creates the view and stay until
  // after TearDown.
  ClockScope scope_{clock_};
  std::unique_ptr<CFullscreenWnd> view_;
  RECT client_{};
};

TEST_F(FullscreenOptimize, OptimizeDocksTheStripsAtTheLeftAndThePictureMovesRight) {
  Command(IAnimateWndContextMenu::kOptimizeCommand);
  ASSERT_TRUE(view_->IsOptimising());
  CFullscreenOptimizeDlg* dialog = view_->GetOptimizeDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Visible(*dialog));
  EXPECT_EQ(::GetParent(dialog->GetSafeHwnd()), view_->GetSafeHwnd()) << "docked, a child of the view";
  const RECT at = DialogRect();
  EXPECT_EQ(at.left, 0);
  EXPECT_EQ(at.right - at.left, CFullscreenOptimizeDlg::kWidth);
  EXPECT_EQ(at.top, 0) << "the bars are hidden";
  EXPECT_EQ(at.bottom, client_.bottom);
  const RECT picture = PictureRect();
  // The picture starts three pixels to the right of the dialog's column, so the two don't touch.
  // Its right edge stays at the view's.
  EXPECT_EQ(picture.left, CFullscreenOptimizeDlg::kWidth + 3);
  EXPECT_EQ(picture.right, client_.right);

  CFullscreenOptimizeStrips* strips = Strips();
  ASSERT_NE(strips, nullptr);
  // The three strips must be children of the dialog itself and not of the view. The rectangles
  // below are measured in the dialog for that reason.
  for (CWnd* part : {static_cast<CWnd*>(&strips->GetHeader()), static_cast<CWnd*>(strips->GetMenu()),
                     static_cast<CWnd*>(&strips->GetFooter())}) {
    EXPECT_TRUE(Visible(*part));
    EXPECT_EQ(::GetParent(part->GetSafeHwnd()), dialog->GetSafeHwnd());
  }
  EXPECT_EQ(strips->GetHeader().GetFullscreenWnd(), view_.get()) << "the strips' moves reach the view";
  EXPECT_EQ(strips->GetFooter().GetFullscreenWnd(), view_.get());
  const RECT header = ClientRectIn(strips->GetHeader(), *dialog), footer = ClientRectIn(strips->GetFooter(), *dialog),
             menu = ClientRectIn(*strips->GetMenu(), *dialog);
  RECT inside{};
  dialog->GetClientRect(&inside);
  EXPECT_EQ(header.left, CFullscreenOptimizeDlg::kMarginLeft);
  EXPECT_EQ(header.top, CFullscreenOptimizeDlg::kMarginTop);
  EXPECT_EQ(header.right, inside.right - CFullscreenOptimizeDlg::kMarginRight);
  EXPECT_EQ(footer.bottom, inside.bottom - CFullscreenOptimizeDlg::kMarginBottom);
  EXPECT_EQ(menu.top, header.bottom) << "the topic menu fills between header and footer";
  EXPECT_EQ(menu.bottom, footer.top);
  // The basic panel's topic is open at the start, as in the photo tab.
  CWnd* basic = strips->GetMenu()->GetBasicPanel();
  ASSERT_NE(basic, nullptr);
  EXPECT_TRUE(Visible(*basic));
  // Measured in the topic menu, not in the dialog. A topic that is visible but folded to its title
  // line would pass the visibility check, hence the least height of 100.
  const RECT panel = ClientRectIn(*basic, *strips->GetMenu());
  EXPECT_GT(panel.bottom - panel.top, 100) << panel.top << " " << panel.bottom;
  EXPECT_GE(panel.top, 0);

  // The header's close leaves the dialog; the picture takes the view again.
  strips->GetHeader().SendMessage(WM_COMMAND, MAKEWPARAM(Header::kClose, BN_CLICKED), 0);
  Pump();
  EXPECT_FALSE(view_->IsOptimising());
  // The pointer from before the close is used again here: closing is expected to hide the dialog,
  // not to delete it.
  EXPECT_FALSE(Visible(*dialog));
  const RECT whole = PictureRect();
  EXPECT_TRUE(::EqualRect(&whole, &client_));
}

TEST_F(FullscreenOptimize, TheDockedDialogSpansBetweenTheBarsWhileTheyShow) {
  Command(IAnimateWndContextMenu::kOptimizeCommand);
  ASSERT_TRUE(view_->IsOptimising());
  // The bars come after the dialog has opened, so this tests that an open dialog is laid out anew
  // and not only placed rightly at the start.
  BarsTo(CWindowMover::kShow);
  ASSERT_TRUE(view_->AreToolbarsShown());
  RECT at = DialogRect();
  EXPECT_EQ(at.top, view_->GetTopBar()->GetHeight());
  EXPECT_EQ(at.bottom, client_.bottom - view_->GetBottomBar()->GetHeight());
  BarsTo(CWindowMover::kHide);
  at = DialogRect();
  EXPECT_EQ(at.top, 0) << "the bars gone, the full height";
  EXPECT_EQ(at.bottom, client_.bottom);
}

TEST_F(FullscreenOptimize, TheBottomBarsButtonAndTheContextMenuFollowOptimising) {
  CFullscreenBottomWnd& bottom = *view_->GetBottomBar();
  // Also false when the button is missing. The check for true further down shows that it is there.
  const auto buttonChecked = [&bottom] {
    CWnd* button = bottom.GetDlgItem(static_cast<int>(CFullscreenBottomWnd::kOptimizeId));
    return button && button->SendMessage(BM_GETCHECK, 0, 0) != 0;
  };
  // Builds a menu with the three optimising items, lets the view edit it and reports on one of
  // them: 1 for checked, 0 for present but unchecked, -1 for removed. GetMenuState returns all
  // bits set for an unknown id, so that is asked before MF_CHECKED is tested; otherwise a removed
  // item would look checked.
  const auto menuChecks = [this](UINT id) {
    CRV_Menu menu;
    menu.CreatePopupMenu();
    for (UINT item : {IAnimateWndContextMenu::kOptimizeCommand, IAnimateWndContextMenu::kWholePictureCommand,
                      IAnimateWndContextMenu::kOptimizeInMonitorCommand})
      menu.AppendMenu(MF_STRING, item, "item");
    view_->AddMenuItems(menu);
    const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
    return state == static_cast<UINT>(-1) ? -1 : (state & MF_CHECKED) != 0 ? 1 : 0;
  };
  bottom.SendMessage(WM_COMMAND, MAKEWPARAM(CFullscreenBottomWnd::kOptimizeId, BN_CLICKED), 0);
  Pump();
  EXPECT_TRUE(view_->IsOptimising());
  EXPECT_TRUE(buttonChecked());
  EXPECT_EQ(menuChecks(IAnimateWndContextMenu::kOptimizeCommand), 1);
  EXPECT_EQ(menuChecks(IAnimateWndContextMenu::kWholePictureCommand), 0) << "docked";

  // Only the menu's offer is tested in mode 8. The mode goes back to 7 before the command below
  // ends optimising.
  host_.currentMode = 8;
  for (UINT id : {IAnimateWndContextMenu::kOptimizeCommand, IAnimateWndContextMenu::kWholePictureCommand,
                  IAnimateWndContextMenu::kOptimizeInMonitorCommand})
    EXPECT_EQ(menuChecks(id), -1) << "mode 8 offers no optimisation: " << id;
  host_.currentMode = 7;

  Command(IAnimateWndContextMenu::kOptimizeCommand);
  EXPECT_FALSE(view_->IsOptimising());
  EXPECT_FALSE(buttonChecked());
}

TEST_F(FullscreenOptimize, TheWholePictureSwitchFloatsTheDialogAndDocksItAgain) {
  Command(IAnimateWndContextMenu::kOptimizeCommand);
  ASSERT_TRUE(view_->IsOptimising());
  // SetUp starts with the in-place setting at 1, so the first switch gives 0 and a floating
  // dialog, and the second gives 1 and a docked one. The order of the rows matters, as each step
  // starts from the state the last one left.
  const struct {
    int inPlace;
    bool child;
    const char* what;
  } steps[] = {{0, false, "floating, over the whole picture"}, {1, true, "docked again"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    Command(IAnimateWndContextMenu::kWholePictureCommand);
    EXPECT_EQ(settings::Get(settings::kInPlaceOptiDlg), step.inPlace);
    ASSERT_TRUE(view_->IsOptimising()) << "it opens again";
    // Asked for anew in each step, because the switch closes and reopens the dialog and a pointer
    // from the step before may no longer hold.
    CFullscreenOptimizeDlg* dialog = view_->GetOptimizeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->IsDocked(), step.child);
    EXPECT_EQ((dialog->GetStyle() & WS_CHILD) != 0, step.child);
    // Either bit is enough to make the left side true, so the docked dialog must have neither a
    // popup style nor a sizing frame.
    EXPECT_EQ((dialog->GetStyle() & (WS_POPUP | WS_THICKFRAME)) != 0, !step.child);
    EXPECT_EQ(dialog->GetDialogId(), CFullscreenOptimizeDlg::kTemplateId) << "its shortcuts and help follow it";
    EXPECT_TRUE(Visible(*dialog));
    ASSERT_NE(Strips(), nullptr);
    EXPECT_TRUE(Visible(Strips()->GetHeader()));
    const RECT picture = PictureRect();
    EXPECT_EQ(picture.left, step.child ? CFullscreenOptimizeDlg::kWidth + 3 : 0);
    RECT header = ClientRectIn(Strips()->GetHeader(), *dialog);
    // The floating dialog's caption lies inside its client area, so the strips start below it.
    // Docked, there is no caption and only the margin counts.
    EXPECT_EQ(header.top, CFullscreenOptimizeDlg::kMarginTop + (step.child ? 0 : CFullscreenOptimizeDlg::kCaptionHeight));
  }
}

// The edge over the docked dialog's column is the dialog's unless the
// setting lets the bars come there too; the strips' moves are the view's.
TEST_F(FullscreenOptimize, TheTopEdgeOverTheDialogBringsTheBarsOnlyWhenAllowed) {
  const struct {
    int showWhileOptimizing;
    bool shown;
  } rows[] = {{0, false}, {1, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.showWhileOptimizing);
    settings::Set(settings::kShowToolbarWhileOptimizing, row.showWhileOptimizing);
    Command(IAnimateWndContextMenu::kOptimizeCommand);
    ASSERT_TRUE(view_->IsOptimising());
    // Six seconds of test time leave the bars hidden, which the next line asserts. If they were
    // still showing, the move could not prove that it brought them.
    Advance(6000);
    ASSERT_FALSE(view_->AreToolbarsShown());
    CKDTNavigatorHeaderOptimizer& header = Strips()->GetHeader();
    // The header's screen position gives the move's coordinates. With the header at screen row 30,
    // a client y of -30 means screen row 0, the top edge.
    RECT at{};
    header.GetWindowRect(&at);
    // A move at the header's first row lies in the view's top strip.
    MSG move{header.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, -at.top), 0, {}};
    // Called directly, because Pump only dispatches and never runs PreTranslateMessage, the place
    // where the header hands its moves on.
    header.PreTranslateMessage(&move);
    Advance(900);
    EXPECT_EQ(view_->AreToolbarsShown(), row.shown);
    Command(IAnimateWndContextMenu::kOptimizeCommand);
    ASSERT_FALSE(view_->IsOptimising());
    // The second row brings the bars up. Hiding them again gives a following row the same start.
    BarsTo(CWindowMover::kHide);
  }
}

TEST_F(FullscreenOptimize, WithoutTheStripsNothingOpens) {
  // SetUp has already created the view with the strips registered. Taking them out now shows that
  // the registration is asked for when the dialog opens, not when the view is created.
  RegisterFullscreenOptimizeStrips(false);
  Command(IAnimateWndContextMenu::kOptimizeCommand);
  EXPECT_FALSE(view_->IsOptimising());
  EXPECT_EQ(view_->GetOptimizeDialog(), nullptr);
  const RECT picture = PictureRect();
  EXPECT_TRUE(::EqualRect(&picture, &client_));
}

// Left and top stay where they are; the right edge is set to a width of 290 and the bottom is
// moved only if the height is below 600. Dragged to {10, 20, 500, 900}, the frame ends at 10 + 290
// = 300 and keeps its bottom of 900. Dragged to {10, 20, 100, 300}, it grows to 300 and 20 + 600 =
// 620.
TEST(FullscreenOptimizeFrame, ADraggedFrameKeepsItsWidthAndItsLeastHeight) {
  const struct {
    RECT dragged, kept;
    const char* what;
  } rows[] = {
      {{10, 20, 500, 900}, {10, 20, 300, 900}, "wider is cut back"},
      {{10, 20, 100, 300}, {10, 20, 300, 620}, "narrow and short grows"},
      {{-50, 0, 240, 600}, {-50, 0, 240, 600}, "as it should be"},
  };
  for (const auto& row : rows) {
    RECT rect = row.dragged;
    CFullscreenOptimizeDlg::ConstrainSizing(rect);
    EXPECT_TRUE(::EqualRect(&rect, &row.kept)) << row.what;
  }
}

// The editing menu's "Optimize", offered only in full screen, reaches the
// view the main window shows full screen.
class EditMenuOptimize : public mainwnd_test::MainWindow {};

TEST_F(EditMenuOptimize, TheEditingMenusOptimizeDocksTheDialogInFullScreen) {
  RegisterFullscreenOptimizeStrips(true);
  settings::Set(settings::kInPlaceOptiDlg, 1);
  CFullscreenWnd view;
  SetFullscreenView(&view);
  Open();
  CVazazORShortcutManager hub([] { return static_cast<CVideoEngine*>(nullptr); });
  IVazazORShortcutManager::s_current = &hub;
  // Two menus are built, one before and one after the switch to full screen, since each is
  // expected to show the offer that held when it was built.
  CVideoEditMenu outside;
  outside.Build();
  EXPECT_EQ(outside.GetMenuState(CVazazORShortcutManager::kFullscreenOptimizeCommand, MF_BYCOMMAND),
            static_cast<UINT>(-1))
      << "not outside full screen";
  window_->SetFullscreen(1, 0);
  Pump();
  ASSERT_TRUE(window_->IsFullscreen());
  ASSERT_TRUE(view.GetSafeHwnd());
  CVideoEditMenu menu;
  menu.Build();
  EXPECT_NE(menu.GetMenuState(CVazazORShortcutManager::kFullscreenOptimizeCommand, MF_BYCOMMAND),
            static_cast<UINT>(-1));
  // Goes through the menu's own Execute, which returns 1 for a command it has carried out. The hub
  // set above is part of that path, though it has no engine.
  EXPECT_EQ(menu.Execute(CVazazORShortcutManager::kFullscreenOptimizeCommand), 1);
  Pump();
  EXPECT_TRUE(view.IsOptimising());
  ASSERT_NE(view.GetOptimizeDialog(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(view.GetOptimizeDialog()->GetSafeHwnd()));
  // Leaving full screen destroys the view's window, which has to happen before the local view
  // object goes out of scope.
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(view.GetSafeHwnd());
  EXPECT_EQ(view.GetOptimizeDialog(), nullptr) << "the dialog goes with the view";
  // The hub and the view are locals of this test, so the global pointers to them are cleared
  // before it returns.
  IVazazORShortcutManager::s_current = nullptr;
  SetFullscreenView(nullptr);
  RegisterFullscreenOptimizeStrips(false);
}

}  // namespace
