// The photo tab's optimise view: the photo navigator in place of the
// navigator side, its header, menu and footer, and what their buttons and
// the hub's reports do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/presets/CJPXPresetList.h"
#include "mainwnd/window/ISourceNavigator.h"
#include "navigator/menu/CNavigatorMenuItemBase.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "tests/navigator/optimize/OptimizeFixture.h"

namespace {

using optimize_test::OptimizeView;
using optimize_test::Recorder;
using Header = CKDTNavigatorHeaderOptimizer;
using Footer = CKDTNavigatorFooterOptimize;

class PhotoNavigatorTest : public OptimizeView {};

// Answers no whenever it is asked about a mode change, by clearing the flag behind the allow
// pointer, and counts the questions. The separate layout count shows that a change went through
// and was reported.
class Refuser : public IPhotoExplorerTabListener {
 public:
  virtual ~Refuser() = default;
  void OnOptimizeModeChanging(bool, bool* allow) override {
    ++asked;
    *allow = false;
  }
  void OnLayoutChanged() override { ++layouts; }
  int asked = 0, layouts = 0;
};

// Reads the window's own WS_VISIBLE bit. IsWindowVisible would also look at the parents, and so
// give false for a shown child of a hidden window. A null window counts as not visible.
bool Visible(CWnd* window) { return window && (window->GetStyle() & WS_VISIBLE) != 0; }

int HeightOf(CWnd& window) {
  RECT rect{};
  window.GetWindowRect(&rect);
  return rect.bottom - rect.top;
}

// Checks the same things in both directions: overlay, visibility, list view and button state after
// opening, then their opposites after the header's close button. The navigator pointer taken while
// open is used again after the close, so the test also relies on the window being hidden and not
// destroyed.
TEST_F(PhotoNavigatorTest, OptimizeShowsThePhotoNavigatorOverTheStripAndCloseLeavesIt) {
  OpenOptimized();
  CNavigatorPane& pane = window_->GetNavigatorPane();
  CKDTNavigator* navigator = Navigator();
  EXPECT_EQ(pane.GetOverlay(), navigator);
  EXPECT_TRUE(Visible(navigator));
  EXPECT_TRUE(Visible(&navigator->GetHeader()));
  EXPECT_TRUE(Visible(&navigator->GetMenu()));
  EXPECT_TRUE(Visible(&navigator->GetFooter()));
  // The pane may have no source navigator, so its visibility is checked only if there is one.
  if (ISourceNavigator* source = pane.GetNavigator()) EXPECT_FALSE(Visible(source->GetWindow()));
  ASSERT_NE(Tab()->GetExplorerList(), nullptr);
  EXPECT_EQ(Tab()->GetExplorerList()->GetViewType(), CPhotoExplorerTab::kStripView);
  EXPECT_TRUE(Tab()->IsUniButtonItemChecked(static_cast<int>(CPhotoExplorerTab::kOptimizeButton)));

  Press(navigator->GetHeader(), Header::kClose);
  EXPECT_FALSE(Tab()->IsOptimizeMode());
  EXPECT_EQ(pane.GetOverlay(), nullptr);
  EXPECT_FALSE(Visible(navigator));
  EXPECT_NE(Tab()->GetExplorerList()->GetViewType(), CPhotoExplorerTab::kStripView);
  EXPECT_FALSE(Tab()->IsUniButtonItemChecked(static_cast<int>(CPhotoExplorerTab::kOptimizeButton)));
  if (ISourceNavigator* source = pane.GetNavigator()) EXPECT_TRUE(Visible(source->GetWindow()));
}

// Covers two ways out other than the header's close button. The view is opened again in between,
// since the first half has already left it.
TEST_F(PhotoNavigatorTest, TheViewButtonAndTheModeButtonsLeaveTheOptimiseView) {
  OpenOptimized();
  Press(*Tab(), CExplorerTab::kViewButton);
  EXPECT_FALSE(Tab()->IsOptimizeMode()) << "the view button";
  EXPECT_NE(Tab()->GetExplorerList()->GetViewType(), CPhotoExplorerTab::kStripView);

  Press(*Tab(), CPhotoExplorerTab::kOptimizeButton);
  ASSERT_TRUE(Tab()->IsOptimizeMode());
  // A mode button leaves without asking.
  Refuser refuser;
  // Added after the view is open: any earlier and it would refuse the opening itself. It also
  // means that a count of 0 below speaks for the leaving alone.
  Tab()->GetTabListeners().AddListener(&refuser);
  Press(*Tab(), CPhotoExplorerTab::kDatabaseButton);
  EXPECT_FALSE(Tab()->IsOptimizeMode()) << "the database button";
  EXPECT_EQ(refuser.asked, 0);
  EXPECT_GE(refuser.layouts, 1);
  // The listener is a local object, so it has to leave the list before the test returns; otherwise
  // the list would keep a pointer to a dead object.
  Tab()->GetTabListeners().RemoveListener(&refuser);
}

// A refusal has to undo the press completely: the question is put exactly once, the mode stays
// off, the button does not stay checked and the pane gets no overlay.
TEST_F(PhotoNavigatorTest, ARefusingListenerKeepsTheViewAndTheButton) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  Refuser refuser;
  Tab()->GetTabListeners().AddListener(&refuser);
  Press(*Tab(), CPhotoExplorerTab::kOptimizeButton);
  EXPECT_EQ(refuser.asked, 1);
  EXPECT_FALSE(Tab()->IsOptimizeMode());
  EXPECT_FALSE(Tab()->IsUniButtonItemChecked(static_cast<int>(CPhotoExplorerTab::kOptimizeButton)));
  EXPECT_EQ(window_->GetNavigatorPane().GetOverlay(), nullptr);
  Tab()->GetTabListeners().RemoveListener(&refuser);
}

// The topic id travels in the message's first parameter. With 0 the tab is there but stays out of
// the optimise view; with the basic topic's id the view opens and that topic is open in the menu.
TEST_F(PhotoNavigatorTest, TheOpenPhotoTabMessageOpensTheTopicItNames) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->SendMessage(CTessoGUI_Vistorb::kOpenPhotoTabMessage, 0, 0);
  EXPECT_FALSE(Tab()->IsOptimizeMode()) << "no topic: only the tab";
  window_->SendMessage(CTessoGUI_Vistorb::kOpenPhotoTabMessage, CKDTNavigatorMenuOptimize::kBasicTopic, 0);
  Pump();
  ASSERT_TRUE(Tab()->IsOptimizeMode());
  CNavigatorMenuItemBase* basic = Navigator()->GetMenu().FindItem(CKDTNavigatorMenuOptimize::kBasicTopic);
  ASSERT_NE(basic, nullptr);
  EXPECT_TRUE(basic->IsOpen());
}

// Compares heights, not positions. With a client height of 500, a header of 60 and a footer of 40,
// the menu must be 400 high, wherever the footer itself stands.
TEST_F(PhotoNavigatorTest, ResizingKeepsTheStripsHeightsAndGivesTheMenuTheRest) {
  OpenOptimized();
  CKDTNavigator* navigator = Navigator();
  const int header = HeightOf(navigator->GetHeader());
  const int footer = HeightOf(navigator->GetFooter());
  ASSERT_GT(header, 0);
  ASSERT_GT(footer, 0);
  // Shrinks first and then grows beyond the first size, so heights that are right in one direction
  // of resizing only would show.
  for (int height : {500, 320, 700}) {
    navigator->MoveWindow(0, 0, 260, height, TRUE);
    Pump();
    RECT client{};
    // The sum is taken from the client height, not from the height passed to MoveWindow, because a
    // border would make the two differ.
    navigator->GetClientRect(&client);
    EXPECT_EQ(HeightOf(navigator->GetHeader()), header) << height;
    EXPECT_EQ(HeightOf(navigator->GetFooter()), footer) << height;
    EXPECT_EQ(HeightOf(navigator->GetMenu()), client.bottom - header - footer) << height;
  }
}

// The footer stands right under the menu's topics, so that the panel ends
// with its tools; it follows a topic that closes, and stays inside a
// navigator too short for them.
TEST_F(PhotoNavigatorTest, TheFooterStandsUnderTheTopicsAndFollowsThem) {
  OpenOptimized();
  CKDTNavigator* navigator = Navigator();
  CKDTNavigatorMenuOptimize& menu = navigator->GetMenu();
  ASSERT_GT(menu.GetTopicCount(), 0);
  CRV_AssistantTopic* basic = menu.FindTopic(CKDTNavigatorMenuOptimize::kBasicTopic);
  ASSERT_NE(basic, nullptr);
  // Brings a window's rectangle from screen into navigator coordinates, so that it can be compared
  // with the client rectangle and with the heights given to MoveWindow.
  auto inNavigator = [&](CWnd& window) {
    RECT r{};
    window.GetWindowRect(&r);
    navigator->ScreenToClient(&r);
    return r;
  };
  // Looked up afresh at every call, because the topics move when one opens or closes. The index is
  // valid because the topic count was asserted to be above 0.
  auto topicsEnd = [&] {
    CWnd* last = menu.GetTopic(menu.GetTopicCount() - 1);
    return inNavigator(*last).bottom;
  };
  const int footer = HeightOf(navigator->GetFooter());
  navigator->MoveWindow(0, 0, 260, 900, TRUE);
  Pump();
  ASSERT_TRUE(basic->IsOpen());
  EXPECT_EQ(inNavigator(navigator->GetFooter()).top, topicsEnd()) << "with room to spare";
  // Proves there really is slack. Without it the footer would be at the navigator's bottom edge
  // anyway, and the equality above would not show that it follows the topics.
  EXPECT_LT(topicsEnd(), 900 - footer);
  // Kept as a number before the topic closes; it serves as the mark to compare with and later as
  // the base for a height that is too small.
  const int open = topicsEnd();
  basic->Close(true);
  Pump();
  EXPECT_LT(topicsEnd(), open);
  EXPECT_EQ(inNavigator(navigator->GetFooter()).top, topicsEnd()) << "after the basic topic closed";
  // Too short for the open tools: the menu closes what does not fit, and
  // the footer stays inside the navigator under what is left.
  basic->Open(true);
  // The navigator now ends 40 pixels above the place where the open topics ended, even before the
  // footer is counted. If they ended at 600, it is 560 high.
  navigator->MoveWindow(0, 0, 260, open - 40, TRUE);
  Pump();
  RECT client{};
  navigator->GetClientRect(&client);
  const RECT placed = inNavigator(navigator->GetFooter());
  EXPECT_LE(placed.bottom, client.bottom) << "in a navigator too short for the tools";
  // Not an equality as above: in the short navigator a gap between the last topic and the footer
  // is allowed, an overlap is not.
  EXPECT_GE(placed.top, topicsEnd()) << "in a navigator too short for the tools";
}

// A count below 1 means there is nothing to undo, whatever text comes with it: -2 with "Gamma"
// shows the same line as 0, disables the button and is stored as 0.
TEST_F(PhotoNavigatorTest, TheUndoLineAndButtonsFollowTheHubsReports) {
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  struct Case {
    int undo;
    const char* text;
    int redo;
    const char* line;
    bool undoEnabled, redoEnabled;
  };
  const Case cases[] = {
      {0, "Brightness", 0, "-- No \"undo\" available --", false, false},
      {3, "Brightness", 1, "Brightness", true, true},
      {-2, "Gamma", 0, "-- No \"undo\" available --", false, false},
  };
  for (const Case& c : cases) {
    header.RefreshUndo(c.undo, c.text, nullptr, nullptr, nullptr);
    // Sent after the undo report, so the check of the line also shows that a redo report does not
    // write its own text there.
    header.RefreshRedo(c.redo, "Redo text", nullptr, nullptr, nullptr);
    CString line;
    header.GetDlgItem(static_cast<int>(Header::kUndoText))->GetWindowText(line);
    EXPECT_STREQ(line.GetString(), c.line) << c.undo;
    EXPECT_EQ(header.GetDlgItem(static_cast<int>(Header::kUndo))->IsWindowEnabled() != FALSE, c.undoEnabled) << c.undo;
    EXPECT_EQ(header.GetDlgItem(static_cast<int>(Header::kRedo))->IsWindowEnabled() != FALSE, c.redoEnabled) << c.undo;
    EXPECT_EQ(header.GetUndoCount(), c.undo < 1 ? 0 : c.undo);
  }
}

// The text is the action's name, a line break and the verb, as in "Brightness\nundo". The count
// only decides between that and the sentence for nothing available: 3 and 1 give the same undo
// text. Undo and redo are judged separately, as the row with 1 and 0 shows.
TEST_F(PhotoNavigatorTest, UndoAndRedoNameTheActionTheyWouldTake) {
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  struct Case {
    int undo, redo;
    const char* undoText;
    const char* redoText;
  };
  const Case cases[] = {
      {0, 0, "-- No \"undo\" available --", "-- No restore possible --"},
      {3, 2, "Brightness\nundo", "Contrast\nrepeat"},
      {1, 0, "Brightness\nundo", "-- No restore possible --"},
  };
  for (const Case& c : cases) {
    header.RefreshUndo(c.undo, "Brightness", nullptr, nullptr, nullptr);
    header.RefreshRedo(c.redo, "Contrast", nullptr, nullptr, nullptr);
    EXPECT_STREQ(header.GetControlActionText(Header::kUndo).GetString(), c.undoText) << c.undo;
    EXPECT_STREQ(header.GetControlActionText(Header::kRedo).GetString(), c.redoText) << c.redo;
    EXPECT_STREQ(header.GetControlActionText(Header::kClose).GetString(), "") << "other controls have none";
  }
}

TEST_F(PhotoNavigatorTest, TheOptimiseViewTakesItsOwnWidthAndLeavesTheAlbumList) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  CNavigatorPane& pane = window_->GetNavigatorPane();
  auto width = [&pane] {
    RECT rect{};
    pane.GetWindowRect(&rect);
    return static_cast<int>(rect.right - rect.left);
  };
  // Measured before the view opens, since this is the width the pane has to return to after the
  // close.
  const int browsing = width();
  ASSERT_TRUE(CTessoMain::HasInstance());
  // Makes the album list the active one first, so that finding the explorer list active afterwards
  // proves a change and not a leftover.
  CTessoMain::GetInstance()->SetActiveListId(CTessoMain::kAlbumList);
  Press(*Tab(), CPhotoExplorerTab::kOptimizeButton);
  ASSERT_TRUE(Tab()->IsOptimizeMode());
  EXPECT_EQ(CTessoMain::GetInstance()->GetActiveListId(), CTessoMain::kExplorerList);
  EXPECT_EQ(Tab()->GetOptimizeColumnWidth(), 280) << "the skin's TAB_EXPLORER_OPTI_MIN_WIDTH";
  EXPECT_EQ(width(), 280);
  EXPECT_NE(browsing, 280) << "the fixture's browsing width must differ to tell the two apart";
  Press(Navigator()->GetHeader(), Header::kClose);
  EXPECT_EQ(width(), browsing) << "the browser's navigator takes its own width again";
}

// At the optimise view's own width the header's controls that follow the
// right edge must not grow into those that keep their place: the undo line
// once covered the "R" of Redo.
TEST_F(PhotoNavigatorTest, TheHeadersControlsKeepApartAtTheOptimiseWidth) {
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  std::vector<std::pair<int, RECT>> shown;
  // Walks the header's direct children. Hidden ones are left out, since controls that are not
  // shown may share a place without covering anything.
  for (HWND child = ::GetWindow(header.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!(::GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT rect{};
    ::GetWindowRect(child, &rect);
    shown.emplace_back(::GetDlgCtrlID(child), rect);
  }
  // Keeps the test from passing on an empty or nearly empty list, where the loops below would have
  // no pairs to compare.
  ASSERT_GE(shown.size(), 4u);
  // Starting b at a + 1 takes each pair once and never a control with itself: four controls give
  // six pairs.
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b) {
      RECT both{};
      // IntersectRect treats right and bottom edges as outside the rectangle, so controls that
      // merely touch do not count as overlapping.
      EXPECT_FALSE(::IntersectRect(&both, &shown[a].second, &shown[b].second))
          << "controls " << shown[a].first << " and " << shown[b].first << " overlap";
    }
}

// Optimising from the album shows the album's photo in the explorer list.
TEST_F(PhotoNavigatorTest, TheAlbumsEntryIsSelectedInTheExplorerThatShowsIt) {
  const std::filesystem::path folder = dir_.path() / "album";
  std::filesystem::create_directories(folder);
  // The files hold a plain word, not a picture; the test needs their names in the list and nothing
  // from their contents.
  for (const char* name : {"one.jpg", "two.jpg"}) std::ofstream(folder / name) << "jpeg";
  std::ofstream(dir_.path() / "elsewhere.jpg") << "jpeg";
  Open();
  ASSERT_NE(Tab(), nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder((platform::ToDrivePath(folder.string()) + "\\").c_str()));
  CExplorerListBox* list = Tab()->GetExplorerList();
  ASSERT_NE(list, nullptr);
  // Gives the list up to 200 rounds to show the file. If it never turns up the loop simply ends,
  // and the selection check of the first case fails instead of the test hanging.
  for (int i = 0; i < 200 && !list->FindItemByPath(platform::ToDrivePath((folder / "two.jpg").string()).c_str(), nullptr);
       ++i)
    Pump();
  const auto selected = [list] {
    std::vector<std::string> names;
    for (CRV_RVTLCViewItem* row = list->GetFirstSelectedItem(); row; row = list->GetNextSelectedItem(row))
      names.emplace_back(row->text);
    return names;
  };
  // The order of the cases matters: the second expects the selection that the first one made,
  // since its own file is in the parent folder and not in the list.
  const struct {
    std::filesystem::path entry;
    std::vector<std::string> selected;
  } cases[] = {
      {folder / "two.jpg", {"two.jpg"}},
      {dir_.path() / "elsewhere.jpg", {"two.jpg"}},  // not in the list: the selection stays
  };
  for (const auto& c : cases) {
    // A fresh playlist for each case, so that position 0 is the entry just appended and not the
    // one from the case before.
    CSetupPlaylist album(CTessoMain::kAlbumList);
    ASSERT_GE(album.AppendPath(platform::ToDrivePath(c.entry.string()).c_str(), 0, nullptr), 0);
    ASSERT_EQ(album.SetPosition(0, 2), 1);  // the picture on show
    Tab()->ShowPlaylistInExplorer(album);
    EXPECT_EQ(selected(), c.selected) << c.entry;
  }
}

// Bypass is shown only in non-destructive mode, while the switch is shown only in expert mode. The
// switch's checked state follows the destructive flag even while it is hidden: easy and
// non-destructive expects it hidden but checked.
TEST_F(PhotoNavigatorTest, BypassAndTheNonDestructiveSwitchFollowTheModes) {
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  struct Case {
    eAppMode mode;
    bool destructive;
    bool bypassShown, switchShown, switchChecked;
  };
  // The skin's easy mode lists 6440 under "OptiHdrHide".
  const Case cases[] = {
      {eAppModeExpert, true, false, true, false},
      {eAppModeExpert, false, true, true, true},
      {eAppModeEasy, false, true, false, true},
      {eAppModeEasy, true, false, false, false},
  };
  for (const Case& c : cases) {
    SetAppMode(c.mode);
    SetDestructive(c.destructive);
    // The flag is set in the fixture first and then reported to the header, so that the setting
    // and the report agree when the buttons are read.
    header.RefreshDestructiveMode(c.destructive ? 1 : 0);
    const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.destructive);
    EXPECT_EQ(Shown(header, Header::kBypass), c.bypassShown) << what;
    EXPECT_EQ(Shown(header, Header::kNonDestructive), c.switchShown) << what;
    EXPECT_EQ(header.IsUniButtonItemChecked(static_cast<int>(Header::kNonDestructive)) != 0, c.switchChecked) << what;
  }
  // The button's check is the reverse of the reported number: 1 leaves it unchecked, 0 checks it.
  header.RefreshBypass(1);
  EXPECT_FALSE(header.IsUniButtonItemChecked(static_cast<int>(Header::kBypass))) << "bypass on: effects off";
  header.RefreshBypass(0);
  EXPECT_TRUE(header.IsUniButtonItemChecked(static_cast<int>(Header::kBypass)));
}

// The destructive flag splits the buttons: with it only save is shown, without it reset and apply,
// plus fix in expert mode. Easy mode changes just the fix column, as the two rows with false show.
TEST_F(PhotoNavigatorTest, TheFootersButtonsFollowTheTwoModes) {
  OpenOptimized();
  Footer& footer = Navigator()->GetFooter();
  struct Case {
    eAppMode mode;
    bool destructive;
    bool reset, fix, apply, save;
  };
  // The skin's easy mode lists 5326 and 5330 under "OptiFooter".
  const Case cases[] = {
      {eAppModeExpert, true, false, false, false, true},
      {eAppModeExpert, false, true, true, true, false},
      {eAppModeEasy, false, true, false, true, false},
      {eAppModeEasy, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SetAppMode(c.mode);
    SetDestructive(c.destructive);
    // The modes are set before this call, which brings the footer's buttons in line with them.
    footer.UpdateButtons();
    const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.destructive);
    EXPECT_EQ(Shown(footer, Footer::kResetAll), c.reset) << what;
    EXPECT_EQ(Shown(footer, Footer::kFixEffects), c.fix) << what;
    EXPECT_EQ(Shown(footer, Footer::kApplyAll), c.apply) << what;
    EXPECT_EQ(Shown(footer, Footer::kSaveEffects), c.save) << what;
  }
}

// One recorder listens to both strips, so a press that reached the wrong strip, or made a second
// call, would change the list. Fix and save are two buttons with the same call: both expect "Fix".
TEST_F(PhotoNavigatorTest, HeaderAndFooterButtonsReachTheirListeners) {
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  Footer& footer = Navigator()->GetFooter();
  Recorder recorder;
  header.GetListeners().AddListener(&recorder);
  footer.GetListeners().AddListener(&recorder);
  struct Case {
    CWnd* strip;
    UINT id;
    const char* call;
  };
  const Case cases[] = {
      {&header, Header::kUndo, "Undo"},          {&header, Header::kRedo, "Redo"},
      {&header, Header::kBypass, "Bypass"},      {&footer, Footer::kResetAll, "Reset"},
      {&footer, Footer::kFixEffects, "Fix"},     {&footer, Footer::kSaveEffects, "Fix"},
      {&footer, Footer::kApplyAll, "ApplyAll"},
  };
  for (const Case& c : cases) {
    // Each comparison is with a list of exactly one entry, so what the previous press left has to
    // go.
    recorder.calls.clear();
    Press(*c.strip, c.id);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call}) << c.id;
  }
  // Checked means the edits stay beside the photo.
  for (const bool checked : {true, false}) {
    recorder.calls.clear();
    // The number sent is the reverse of the check: checked expects SetDestructiveMode(0),
    // unchecked expects SetDestructiveMode(1).
    header.CheckUniButtonItem(static_cast<int>(Header::kNonDestructive), checked, FALSE);
    Press(header, Header::kNonDestructive);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{checked ? "Destructive 0" : "Destructive 1"});
  }
  header.GetListeners().RemoveListener(&recorder);
  footer.GetListeners().RemoveListener(&recorder);
}

// The footer offers the kept original only while the photo on show has
// one, in either mode, and its button asks the hub to bring it back.
TEST_F(PhotoNavigatorTest, TheFooterOffersTheOriginalWhileOneIsKept) {
  OpenOptimized();
  Footer& footer = Navigator()->GetFooter();
  Recorder recorder;
  footer.GetListeners().AddListener(&recorder);
  SetAppMode(eAppModeExpert);
  for (const bool destructive : {true, false})
    for (const bool kept : {false, true}) {
      SCOPED_TRACE(std::to_string(destructive) + "/" + std::to_string(kept));
      SetDestructive(destructive);
      // Set before the undo report, because that report is the moment at which the footer is
      // expected to look again. The loop goes through all four pairs of the two flags, and the
      // button must follow kept alone.
      recorder.keptOriginal = kept;
      footer.RefreshUndo(0, "", "", "", "");
      EXPECT_EQ(Shown(footer, Footer::kRevertToOriginal), kept);
    }
  // The loop ended with kept true, so the button is on show for the press. Clearing drops whatever
  // was recorded up to here and leaves the press to be judged alone.
  recorder.calls.clear();
  Press(footer, Footer::kRevertToOriginal);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"Revert"});
  footer.GetListeners().RemoveListener(&recorder);
}

TEST_F(PhotoNavigatorTest, ThePresetsComboListsItsOwnEntriesThenThePresets) {
  const std::string folder = CJPXPresetList::GetPresetsFolder();
  std::string onDisk;
  // The preset folder comes as a Windows path; std::filesystem needs the matching path on the disk
  // to create the files.
  ASSERT_TRUE(platform::ToLinuxPath(folder, onDisk));
  std::filesystem::create_directories(onDisk);
  for (const char* name : {"Warm.jpx", "Cool.jpx"}) std::ofstream(std::filesystem::path(onDisk) / name) << "[x]\n";
  // Opened after the two files are written, so that they are there when the header fills its
  // combo.
  OpenOptimized();
  Header& header = Navigator()->GetHeader();
  CRV_ComboBox* combo = header.GetComboBoxItem(static_cast<int>(Header::kPresets));
  ASSERT_NE(combo, nullptr);
  // Four entries of the header's own plus the two files make six.
  ASSERT_EQ(combo->GetCount(), 6);
  // The own entries carry their index, 0 to 3, as item data, and a preset carries kFirstId or
  // more. That lets the id alone tell a command from a preset.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(combo->GetItemData(i)), i);
  EXPECT_GE(static_cast<int>(combo->GetItemData(4)), CJPXPresetList::kFirstId);
  // The qualified name calls the CComboBox version directly, past any override in CRV_ComboBox.
  EXPECT_EQ(combo->CComboBox::GetCurSel(), 0);
  // The dashed line and the first entry do nothing.
  header.OnPresetChosen(Header::kDashedLine);
  header.OnPresetChosen(Header::kChoosePreset);
  EXPECT_EQ(combo->GetCount(), 6);
  std::filesystem::remove_all(onDisk);
}

// The name dialog and the questions answered from a script.
class ScriptedHeader : public CKDTNavigatorHeaderOptimizer {
 public:
  // Answers for the name dialog, taken from the front one by one. When none are left the dialog
  // counts as cancelled, which also ends a loop that keeps asking.
  std::vector<std::string> names;
  std::vector<bool> overwrite;
  std::vector<std::string> asked;
  int refused = 0;

 protected:
  bool AskPresetName(std::string& name) override {
    // Written down before the name is replaced, so the log holds what the dialog proposed and not
    // what was answered.
    asked.push_back(name);
    if (names.empty()) return false;
    name = names.front();
    names.erase(names.begin());
    return true;
  }
  bool AskOverwrite() override {
    // A script that has run out answers no, so a question the test did not plan for never
    // overwrites a file.
    const bool answer = !overwrite.empty() && overwrite.front();
    if (!overwrite.empty()) overwrite.erase(overwrite.begin());
    asked.push_back(answer ? "overwrite yes" : "overwrite no");
    return answer;
  }
  void TellNotOneName() override { ++refused; }
};

// Follows one save through four names. "My Effects" is proposed first; "..\\x" and "a/b" are
// refused, and each is proposed again in the next dialog. "Mine" exists, the answer to overwriting
// is no, and the dialog returns with "Mine". "Other" is free and ends the save with true.
TEST_F(PhotoNavigatorTest, SavingAPresetRefusesNamesOutsideTheFolderAndAsksAgainAfterNo) {
  const std::string folder = CJPXPresetList::GetPresetsFolder();
  std::string onDisk;
  ASSERT_TRUE(platform::ToLinuxPath(folder, onDisk));
  std::filesystem::create_directories(onDisk);
  std::ofstream(std::filesystem::path(onDisk) / "Mine.jpx") << "[x]\n";
  ScriptedHeader header;
  header.names = {"..\\x", "a/b", "Mine", "Other"};
  header.overwrite = {false};
  EXPECT_TRUE(header.SavePreset());
  EXPECT_EQ(header.refused, 2);
  EXPECT_EQ(header.asked,
            (std::vector<std::string>{"My Effects", "..\\x", "a/b", "overwrite no", "Mine"}));
  // Looks in the parent folder, where "..\\x" would have landed had it been joined to the preset
  // folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(onDisk).parent_path() / "x.jpx"));

  // Has no scripted names, so the first dialog is already a cancel.
  ScriptedHeader cancelled;
  EXPECT_FALSE(cancelled.SavePreset()) << "cancelling the name dialog saves nothing";
  std::filesystem::remove_all(onDisk);
}

// A good name gives folder, name and ".jpx"; a bad one gives an empty string. Spaces are fine.
// Separators, a colon, the dot names, an empty name and control characters such as a tab are
// refused, and so is a trailing dot, which Windows drops from file names.
TEST(PresetNames, OnlyOnePlainFileNameBecomesAPresetPath) {
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"Warm", "C:\\p\\Warm.jpx"}, {"My Effects", "C:\\p\\My Effects.jpx"},
      {"..\\x", ""},               {"..", ""},
      {".", ""},                   {"a/b", ""},
      {"C:x", ""},                 {"", ""},
      {"x.", ""},                  {"tab\there", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKDTNavigatorHeaderOptimizer::PresetPathOf("C:\\p\\", c.name), c.path) << c.name;
}

TEST_F(PhotoNavigatorTest, EasyModeRebuildsTheMenuWithTheBasicTopicOpen) {
  OpenOptimized();
  SetAppMode(eAppModeExpert);
  CKDTNavigatorMenuOptimize& menu = Navigator()->GetMenu();
  // Closed while still in expert mode, so that the open topic found after the switch comes from
  // the rebuild and is not a state carried over.
  menu.CloseTopic(CKDTNavigatorMenuOptimize::kBasicTopic);
  Pump();
  SetAppMode(eAppModeEasy);
  ASSERT_EQ(menu.GetItems().size(), 1u);
  EXPECT_EQ(menu.GetItems().front()->GetTopicId(), CKDTNavigatorMenuOptimize::kBasicTopic);
  EXPECT_TRUE(menu.GetItems().front()->IsOpen());
  ASSERT_EQ(menu.GetOpenTopics().size(), 1u);
  EXPECT_NE(menu.GetBasicPanel(), nullptr);
  int list = 0;
  // Only the return value counts: with the basic topic open there is no list id to give.
  EXPECT_FALSE(menu.GetOpenTopicListId(list));
}

}  // namespace

namespace {

// The expert mode's three panels in a menu that has room for the closed
// titles and the basic panel only.
class OptimizeMenuTest : public OptimizeView {
 protected:
  using Menu = CKDTNavigatorMenuOptimize;
  void SetUp() override {
    OptimizeView::SetUp();
    // A failed ASSERT or a skip in the base SetUp returns from that function only, so this one has
    // to stop by itself before it uses a view that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    OpenOptimized();
    SetAppMode(eAppModeExpert);
    Menu& menu = Navigator()->GetMenu();
    ASSERT_EQ(menu.GetItems().size(), 3u);
    menu.OpenTopic(Menu::kBasicTopic, false);
    Pump();
    ASSERT_TRUE(IsOpen(Menu::kBasicTopic));
    // Measured after the basic topic has opened, so the height covers its panel and the closed
    // titles. The 4 spare pixels are too few for another panel: a need of 300 gives a menu of 304.
    ShrinkTo(menu.NeededHeight() + 4);
  }
  // Resizes the menu alone. Resizing the navigator would lay out its strips again and give the
  // menu a different height.
  void ShrinkTo(int height) {
    Navigator()->GetMenu().MoveWindow(0, 0, 260, height, TRUE);
    Pump();
  }
  // A topic that is not in the menu counts as closed.
  bool IsOpen(int topic) {
    CNavigatorMenuItemBase* item = Navigator()->GetMenu().FindItem(topic);
    return item && item->IsOpen();
  }
  // Hides the fixture's Open that the tests above start with; in this class the name lists the ids
  // of the open topics, in the order the menu gives them.
  std::vector<int> Open() {
    std::vector<int> ids;
    for (CNavigatorMenuItemBase* item : Navigator()->GetMenu().GetOpenTopics()) ids.push_back(item->GetTopicId());
    return ids;
  }
};

TEST_F(OptimizeMenuTest, TheTopicsStandInTableOrderWithTheirPanels) {
  Menu& menu = Navigator()->GetMenu();
  std::vector<int> ids;
  for (CNavigatorMenuItemBase* item : menu.GetItems()) ids.push_back(item->GetTopicId());
  EXPECT_EQ(ids, (std::vector<int>{Menu::kBasicTopic, Menu::kAdvancedTopic, Menu::kCreativeTopic}));
  EXPECT_NE(menu.GetBasicPanel(), nullptr);
  EXPECT_NE(menu.GetAdvancedPanel(), nullptr);
  EXPECT_NE(menu.GetCreativePanel(), nullptr);
}

// SetUp leaves room for one panel, so opening advanced closes basic, and opening basic again
// closes advanced. The second step shows that the basic topic has no special standing and that the
// order of opening decides.
TEST_F(OptimizeMenuTest, ATopicThatDoesNotFitClosesTheOneOpenedLongestAgo) {
  Navigator()->GetMenu().OpenTopic(Menu::kAdvancedTopic, true);
  Pump();
  EXPECT_TRUE(IsOpen(Menu::kAdvancedTopic));
  EXPECT_FALSE(IsOpen(Menu::kBasicTopic)) << "the basic panel made room";
  EXPECT_EQ(Open(), std::vector<int>{Menu::kAdvancedTopic});
  Navigator()->GetMenu().OpenTopic(Menu::kBasicTopic, true);
  Pump();
  EXPECT_EQ(Open(), std::vector<int>{Menu::kBasicTopic}) << "the advanced panel made room in turn";
}

TEST_F(OptimizeMenuTest, LoadingTheStoredStatesOpensAllThreeWhateverTheRoom) {
  // Has to be on before the states are loaded, so that the host returns the values written below.
  host_.readsBack = true;
  // The keys go by position in the menu and not by topic id: "expanded0", "expanded1" and
  // "expanded2".
  for (int position = 0; position < 3; ++position)
    host_.WriteSettingInt("OptiMenu", ("expanded" + std::to_string(position)).c_str(), 1);
  Menu& menu = Navigator()->GetMenu();
  menu.LoadTopicStates();
  Pump();
  EXPECT_TRUE(IsOpen(Menu::kBasicTopic));
  EXPECT_TRUE(IsOpen(Menu::kAdvancedTopic));
  EXPECT_TRUE(IsOpen(Menu::kCreativeTopic));
  // The menu still has the small height from SetUp, so three open topics show that loading does
  // not close one to make room, as OpenTopic does.
  EXPECT_EQ(Open().size(), 3u);
}

}  // namespace
