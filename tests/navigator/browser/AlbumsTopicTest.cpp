// The albums topic and the album beside the browser in the running main
// window: the topic's title stands in the navigator with the others, its
// page shows the albums list and its tool bar's buttons reach the album
// operations; album mode shows the album element with its list and its
// information line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "fileinfo/info/CExplorerPlaylists.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/window/IDestinationNavigator.h"
#include "navigator/destination/CPlaylistNaviElement_KDT.h"
#include "navigator/destination/DestinationNavigatorRegistration.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "navigator/pages/CPlayListsListDlg.h"
#include "navigator/pages/CPlayListsListbox.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ResourceTable.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "tests/support/RunProgram.h"

namespace navigator_test {
namespace {

// Records which album operation the window asked for.
class RecordingAlbums : public IAlbumOperations {
 public:
  // Entries are string literals, so the stored pointers stay valid for the whole run. Tests clear
  // the list just before the step they check; the comparison then covers which operations were
  // asked for, how often and in what order.
  std::vector<const char*> calls;
  void LoadStartupContent() override {}
  void SaveRecentMix() override {}
  int LoadAlbumPath(const char* path) override {
    // A null path is kept as an empty string, because std::string cannot be built from a null
    // pointer.
    loaded = path ? path : "";
    return Call("load");
  }
  // Answers without recording, so a question about saving never shows up in the call lists the
  // tests compare.
  int AskSaveAlbum(UINT) override { return kNotSaved; }
  int SaveAlbum(bool) override { return Call("save"); }
  // The flag alone separates the two commands in the record: true gives "save all as", false gives
  // "save as".
  int SaveAlbumAs(bool withFiles) override { return Call(withFiles ? "save all as" : "save as"); }
  int CloseAlbum() override { return Call("close"); }
  int CreateNewAlbum() override { return Call("new"); }
  int OpenAlbum() override { return Call("open"); }
  void ImportPlaylist() override { Call("import"); }
  void ExportPlaylist() override { Call("export"); }
  int AddFilesToAlbum(const CFileInfoArray&, int, bool, bool) override {
    Call("add");
    return -1;
  }
  // Hands out whatever the test put into the public fields below. The text argument is left
  // untouched, and the return value says whether there is an album at all.
  bool GetAlbumSummary(int& count, INT64& bytes, INT64& lengthMs, CString&) override {
    count = entries;
    bytes = albumBytes;
    lengthMs = albumMs;
    return hasAlbum;
  }
  bool PlayAlbum() override { return Call("play") != 0; }
  bool hasAlbum = false;
  // Keeps the path of the latest load until it is overwritten. Clearing the call list does not
  // clear it, so a test that compares paths has to reset both.
  std::string loaded;
  int entries = 0;
  INT64 albumBytes = 0, albumMs = 0;

 private:
  // Returns 1 for each recorded operation, which the callers pass on as their own result;
  // PlayAlbum turns it into true.
  int Call(const char* name) {
    calls.push_back(name);
    return 1;
  }
};

// Puts the recorder in place of the real album operations, so the tests can press buttons and send
// commands in the real main window and then read what was asked for.
class Albums : public SourceNavigator {
 protected:
  void SetUp() override {
    SourceNavigator::SetUp();
    RegisterDestinationNavigator();
    // Hands out the address of a fixture member, so TearDown has to take it back before the
    // fixture is destroyed.
    SetAlbumOperations(&albums_);
  }
  void TearDown() override {
    SetAlbumOperations(nullptr);
    // The base fixture is torn down while the destination navigator is still registered, the
    // reverse of the order in SetUp.
    SourceNavigator::TearDown();
    UnregisterDestinationNavigator();
  }
  // Gives the title button's rectangle in screen coordinates. If the menu, the item, its topic or
  // the button is missing, the rectangle stays all zero, which a caller notices as a height of 0.
  RECT TitleRect(int topicId) {
    RECT rect{};
    CNavigatorMenuItemBase* item = Menu() ? Menu()->FindItem(topicId) : nullptr;
    if (item && item->GetTopic() && item->GetTopic()->GetButton()) item->GetTopic()->GetButton()->GetWindowRect(&rect);
    return rect;
  }
  RecordingAlbums albums_;
};

// Slow, about 10 s on two processors under the sanitizers: the whole main window, with its albums
// toolbar clicked through.
TEST_F(Albums, TheAlbumsTitleIsTheLastOneAndItsToolbarReachesTheAlbums) {
  OpenShown();
  ASSERT_NE(Menu(), nullptr);
  const RECT categories = TitleRect(20), albums = TitleRect(23);
  RECT menu{};
  Menu()->GetWindowRect(&menu);
  // This check has to stand beside the position checks: a missing title gives an all-zero
  // rectangle, which could satisfy some of them by accident.
  EXPECT_GT(albums.bottom - albums.top, 0) << "the albums title has no height";
  // The bottom edge of a rectangle is exclusive, so equal values mean that the two titles touch
  // without overlapping.
  EXPECT_GE(albums.top, categories.bottom) << "the albums title stands below the categories'";
  EXPECT_LE(albums.bottom, menu.bottom) << "the albums title lies inside the navigator";

  ClickTitle(23);
  // The comparison is with the whole list of open topics, so it waits until 23 is open and no
  // other topic is.
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{23}; }));
  auto* item = dynamic_cast<CNavigatorMenuItem*>(Menu()->FindItem(23));
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<CPlayListsListbox*>(window_->GetListbox(CPlayListsListDlg::kListId)), nullptr);
  CDialog* toolbar = item->GetHeader();
  ASSERT_TRUE(toolbar && toolbar->GetSafeHwnd());
  // Pairs each button with the operation it must reach. The save button is expected to ask for
  // "save as", not for the plain "save" that the recorder also knows.
  const struct {
    UINT command;
    const char* call;
  } presses[] = {
      {CKDTAlbumToolbarDlg::kNewButton, "new"},
      {CKDTAlbumToolbarDlg::kSaveButton, "save as"},
  };
  for (const auto& press : presses) {
    // Looked up separately because the command below is sent to the dialog directly and would
    // arrive even if the button did not exist.
    EXPECT_NE(toolbar->GetDlgItem(static_cast<int>(press.command)), nullptr) << press.call;
    albums_.calls.clear();
    // SendMessage returns after the handler has run, so the record can be read at once without
    // pumping messages.
    toolbar->SendMessage(WM_COMMAND, press.command, 0);
    EXPECT_EQ(albums_.calls, std::vector<const char*>{press.call});
  }
}

TEST_F(Albums, AlbumModeShowsTheAlbumBesideTheBrowser) {
  OpenShown();
  // The list is created with album mode, so a null here shows that the later lookup of 2951 finds
  // something new.
  EXPECT_EQ(window_->GetListbox(2951), nullptr) << "no album list before album mode";
  window_->SendMessage(WM_COMMAND, CTessoGUI_Vistorb::kAlbumModeButton, 0);
  Pump();
  EXPECT_TRUE(window_->IsAlbumMode());
  IDestinationNavigator* destination = window_->GetDestinationNavigator();
  ASSERT_NE(destination, nullptr);
  CWnd* panel = destination->GetWindow();
  ASSERT_TRUE(panel && panel->GetSafeHwnd() && panel->IsWindowVisible());
  CRV_RVTLCBaseListbox* list = window_->GetListbox(2951);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->GetControlWindow(), nullptr);
  // The panel stands right of the explorer's list.
  RECT explorer{}, album{};
  window_->GetListbox(2950)->GetControlWindow()->GetWindowRect(&explorer);
  panel->GetWindowRect(&album);
  // Both rectangles are in screen coordinates and can be compared directly, although the windows
  // have different parents.
  EXPECT_GE(album.left, explorer.right);
  // A panel can count as visible and still have been given no room, so its width is checked as
  // well.
  EXPECT_GT(album.right - album.left, 100);
  // Without the playback subsystem the album element knows no album: its
  // line says so.
  auto* element = dynamic_cast<CPlaylistNaviElement_KDT*>(list->GetParent());
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(element->GetAlbumInfo().GetString(), "0 Files | 0 Byte(s)");

  // Pairs each view command with the view type the list must report afterwards. The numbers are
  // the list's own values and do not follow the order of the commands.
  const struct {
    UINT command;
    int view;
  } views[] = {
      {CPlaylistNaviElement_KDT::kThumbnailsWithoutTextView, 3},
      {CPlaylistNaviElement_KDT::kDetailsView, 5},
      {CPlaylistNaviElement_KDT::kListView, 0},
  };
  for (const auto& view : views) {
    element->SendMessage(WM_COMMAND, view.command, 0);
    EXPECT_EQ(dynamic_cast<CTessoBaseListbox*>(list)->GetViewType(), view.view) << view.command;
  }

  // The same two command ids appear in the context menu of the albums list, in the menu test
  // further down; here they are sent to the album element instead.
  const struct {
    UINT command;
    const char* call;
  } saves[] = {{34234, "save as"}, {32685, "save all as"}};
  for (const auto& save : saves) {
    albums_.calls.clear();
    element->SendMessage(WM_COMMAND, save.command, 0);
    EXPECT_EQ(albums_.calls, std::vector<const char*>{save.call}) << "the panel's " << save.command;
  }

  // An album named on a later start's command line opens as the album.
  albums_.calls.clear();
  // An empty file is enough, since the recorder takes the path and never reads the album.
  const std::string handedOver = dir_.write("trip.alb", "");
  // The command line carries a drive path, so the host path of the temporary file is converted
  // first.
  EXPECT_TRUE(window_->OpenCommandLine(platform::ToDrivePath(handedOver).c_str(), false, 0));
  EXPECT_EQ(albums_.calls, (std::vector<const char*>{"load", "play"})) << "a named album opens and plays";
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetActiveListId(), 2951) << "the album list is the active list";

  albums_.calls.clear();
  // The same command that entered album mode leaves it again; the button is a toggle.
  window_->SendMessage(WM_COMMAND, CTessoGUI_Vistorb::kAlbumModeButton, 0);
  Pump();
  EXPECT_FALSE(window_->IsAlbumMode());
  EXPECT_EQ(albums_.calls, std::vector<const char*>{"close"}) << "leaving album mode closes the album";
  // Two outcomes are accepted: the panel is hidden, or it is still flagged visible but has no
  // width. The lambda is called on the spot, and only if the panel is visible.
  EXPECT_FALSE(panel->IsWindowVisible() && [&] {
    RECT r{};
    panel->GetWindowRect(&r);
    return r.right - r.left > 0;
  }()) << "the panel stays out of sight";
}

// The album menus as the program's build writes them beside the program,
// in the resource table while the test runs.
class AlbumMenus {
 public:
  // Runs the menu maker into a folder of the test's own and registers what it wrote. The exit code
  // is checked with EXPECT because the ASSERT macros return from the function and cannot be used
  // in a constructor.
  explicit AlbumMenus(const lumira::test::TempDir& dir) {
    const std::string folder = dir.file("menus");
    // Starts at -1 so that a code which was never filled in cannot pass for success.
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_MENUS, folder}, &code);
    EXPECT_EQ(code, 0);
    for (UINT id : kIds) {
      // The maker names each file after its menu id, so an id added to kIds also needs a file of
      // that name from the maker.
      const std::string bytes = lumira::test::TempDir::read(folder + "/" + std::to_string(id) + ".mnu");
      lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Menu, id,
                                                       std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
  }
  // The resource table is shared by the whole process, so the same ids are taken out again and
  // later tests do not see these menus.
  ~AlbumMenus() {
    for (UINT id : kIds) lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, id);
  }

 private:
  static constexpr UINT kIds[] = {CPlayListsListbox::kContextMenuId, CPlayListsListbox::kSortMenuId};
};

// Lists the ids by position, separators included, so that a comparison also covers the order and
// the grouping of the entries.
std::vector<UINT> CommandIds(CRV_Menu& menu) {
  std::vector<UINT> ids;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(static_cast<int>(i)));
  return ids;
}

TEST_F(Albums, TheAlbumMenusAndTheToolbarsCommandsReachTheAlbums) {
  // Declared before the window opens and before the two menus are built. As the first local it is
  // also destroyed last, after both menu objects.
  AlbumMenus menus(dir_);
  OpenShown();
  ClickTitle(23);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{23}; }));
  auto* item = dynamic_cast<CNavigatorMenuItem*>(Menu()->FindItem(23));
  ASSERT_NE(item, nullptr);
  CDialog* toolbar = item->GetHeader();
  ASSERT_TRUE(toolbar && toolbar->GetSafeHwnd());
  auto* list = dynamic_cast<CPlayListsListbox*>(window_->GetListbox(CPlayListsListDlg::kListId));
  ASSERT_NE(list, nullptr);

  CRV_Menu context;
  list->BuildContextMenu(&context, nullptr, 0, 0, 0);
  // The 0 in fifth place is what a separator reports as its id; it splits the four commands before
  // it from the three after it.
  EXPECT_EQ(CommandIds(context), (std::vector<UINT>{35235, 32586, 34234, 32685, 0, 57632, 35022, 35236}));
  CRV_Menu sort;
  ASSERT_TRUE(list->BuildSortMenu(sort));
  EXPECT_EQ(CommandIds(sort), (std::vector<UINT>{CKDTAlbumToolbarDlg::kSortName, CKDTAlbumToolbarDlg::kSortCreated,
                                                 CKDTAlbumToolbarDlg::kSortModified, CKDTAlbumToolbarDlg::kSortLength}));

  // An album file of the collection, shown as the list's one row.
  const std::string album = dir_.write("trip.alb", "");
  list->AddOrUpdatePath(platform::ToDrivePath(album).c_str());
  ASSERT_NE(list->GetFirstChildItem(nullptr), nullptr) << "the album's row";
  // With a single row, selecting all and selecting the first row are the same, which the next
  // check uses. The row also stays selected for the Open command in the table below.
  toolbar->SendMessage(WM_COMMAND, CKDTAlbumToolbarDlg::kSelectAllCommand, 0);
  EXPECT_EQ(list->GetFirstSelectedItem(), list->GetFirstChildItem(nullptr)) << "select all";

  // Open is expected to give "load", not "open": the selected album is loaded by its path, and the
  // recorder's OpenAlbum is not called.
  const struct {
    UINT command;
    std::vector<const char*> calls;
  } presses[] = {
      {CKDTAlbumToolbarDlg::kSaveEverythingCommand, {"save all as"}},
      {CKDTAlbumToolbarDlg::kSaveAsCommand, {"save as"}},
      {CKDTAlbumToolbarDlg::kNewCommand, {"new"}},
      {CKDTAlbumToolbarDlg::kOpenCommand, {"load"}},
  };
  // Sends each command by both routes, through the toolbar and straight to the list, and clears
  // the record between them so that one route cannot cover for the other.
  for (const auto& press : presses) {
    albums_.calls.clear();
    toolbar->SendMessage(WM_COMMAND, press.command, 0);
    EXPECT_EQ(albums_.calls, press.calls) << "the toolbar's " << press.command;
    albums_.calls.clear();
    list->ExecuteMenuCommand(press.command);
    EXPECT_EQ(albums_.calls, press.calls) << "the menu's " << press.command;
  }
}

// "Open..." reaching the window (the album element forwards it) opens the
// album chosen in the albums list, and nothing without a chosen one.
TEST_F(Albums, TheWindowsOpenCommandOpensTheAlbumChosenInTheAlbumsList) {
  OpenShown();
  ClickTitle(23);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{23}; }));
  auto* list = dynamic_cast<CPlayListsListbox*>(window_->GetListbox(CPlayListsListDlg::kListId));
  ASSERT_NE(list, nullptr);
  // Both paths are kept in named strings because the table below stores pointers into them.
  const std::string trip = platform::ToDrivePath(dir_.write("trip.alb", ""));
  const std::string party = platform::ToDrivePath(dir_.write("party.alb", ""));
  list->AddOrUpdatePath(trip.c_str());
  list->AddOrUpdatePath(party.c_str());

  // The second and third cases choose different albums, so opening the first row or the latest one
  // regardless of the choice would fail one of them. The first case expects no call and an empty
  // path.
  const struct {
    const char* chosen;
    std::vector<const char*> calls;
    std::string loaded;
  } cases[] = {
      {nullptr, {}, ""},
      {party.c_str(), {"load"}, party},
      {trip.c_str(), {"load"}, trip},
  };
  for (const auto& c : cases) {
    albums_.calls.clear();
    albums_.loaded.clear();
    // Removes the choice of the previous case; without it the two albums could end up selected
    // together.
    list->SelectAll(false);
    if (c.chosen) list->SelectAlbumByPath(c.chosen);
    // Sent to the main window, not to the list or its toolbar, so the window itself has to find
    // the chosen album.
    window_->SendMessage(WM_COMMAND, CPlayListsListbox::kOpenCommand, 0);
    EXPECT_EQ(albums_.calls, c.calls) << (c.chosen ? c.chosen : "none chosen");
    EXPECT_EQ(albums_.loaded, c.loaded);
  }
}

// The Albums list fills from the catalogue: an album it learns of from a
// save must be catalogued then, or the next fill drops its row, and a row
// made takes its place in name order.
class AlbumsCatalogue : public Albums {
 protected:
  // Reads the file names of the top-level rows in display order. Rows that are not file items are
  // skipped, and folders are cut off so that the result can be compared with plain names.
  static std::vector<std::string> Names(CPlayListsListbox* list) {
    std::vector<std::string> names;
    for (CRV_RVTLCViewItem* i = list->GetFirstChildItem(nullptr); i; i = list->GetNextSiblingItem(i))
      if (auto* row = dynamic_cast<CYVTessoItem*>(i))
        names.emplace_back(CTessoPath(row->GetFileInfo(TRUE)->GetPath()).GetFileName().GetString());
    return names;
  }
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so the database
  // environment outlives the window that uses it.
  mediadb::test::MediaDbTestEnv env_;
};

TEST_F(AlbumsCatalogue, SavedAlbumsKeepTheirRowsInNameOrderThroughTheNextFill) {
  OpenShown();
  ClickTitle(23);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{23}; }));
  auto* list = dynamic_cast<CPlayListsListbox*>(window_->GetListbox(CPlayListsListDlg::kListId));
  ASSERT_NE(list, nullptr);
  list->Refill();
  // Saved as New saves them, then learnt of as a save tells the list.
  for (const char* name : {"trip.alb", "party.alb"}) {
    const std::string path = env_.File("mnt/disk", "D:", std::string("Albums/") + name, "");
    CSetupPlaylist album(0);
    // Writes a real album file, because this test depends on what saving does to the catalogue,
    // which the recorder would not do.
    ASSERT_TRUE(album.SaveAlbum(path.c_str(), FALSE)) << name;
    list->AddOrUpdatePath(path.c_str());
  }
  const std::vector<std::string> sorted{"party.alb", "trip.alb"};
  EXPECT_EQ(Names(list), sorted) << "as the saves made them";
  // Rebuilds the rows from the catalogue. An album that had only been added as a row, without
  // being catalogued, would be missing afterwards.
  list->Refill();
  EXPECT_EQ(Names(list), sorted) << "after a fill from the catalogue";
}

// The album element hands its list's box to the layout, which places it
// over the list's tree control; a press on a row must reach the control,
// or no album row could be chosen or offer its menu.
TEST_F(Albums, APressOnTheAlbumListReachesItsTreeControl) {
  OpenShown();
  window_->SendMessage(WM_COMMAND, CTessoGUI_Vistorb::kAlbumModeButton, 0);
  Pump();
  CRV_RVTLCBaseListbox* list = window_->GetListbox(2951);
  ASSERT_NE(list, nullptr);
  CWnd* control = list->GetControlWindow();
  ASSERT_NE(control, nullptr);
  RECT place{};
  control->GetWindowRect(&place);
  // The first test point lies 10 pixels inside the corner, so the control must be larger than 20
  // in both directions for the point to be well within it.
  ASSERT_GT(place.right - place.left, 20);
  ASSERT_GT(place.bottom - place.top, 20);
  RECT box{};
  list->GetWindowRect(&box);
  // Allows 10 pixels on either side, since the box and the control need not share the same
  // borders. The check makes sure that the box really covers the control, or the hit test below
  // would prove nothing.
  EXPECT_TRUE(box.left <= place.left + 10 && box.right >= place.right - 10) << "the box lies over its control";
  // One point near the top left, where the first row would be, and one in the middle. For a
  // control from x 100 to 300 they are at x 110 and 200.
  const POINT row{place.left + 10, place.top + 10}, centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  // WindowFromPoint gives the window that a mouse press at that point would go to, so the box must
  // let the point through to the control beneath it.
  for (const POINT& at : {row, centre}) EXPECT_EQ(::WindowFromPoint(at), control->GetSafeHwnd()) << at.x << "," << at.y;
}

// The status row under the main area: the chosen disc's button checked,
// the meter showing how full that disc would be and the label the size.
TEST_F(Albums, TheStatusRowShowsTheAlbumAgainstTheChosenDisc) {
  OpenShown();
  CWnd* area = window_->GetDlgItem(CKestruneDlg::kMainArea);
  CWnd* dvd = window_->GetDlgItem(AlbumStatusRow::kDataDvdButton);
  ASSERT_TRUE(area && dvd && dvd->IsWindowVisible());
  RECT areaRect{}, buttonRect{};
  area->GetWindowRect(&areaRect);
  dvd->GetWindowRect(&buttonRect);
  EXPECT_GE(buttonRect.top, areaRect.bottom) << "the row stands below the main area";

  albums_.hasAlbum = true;
  albums_.entries = 2;
  albums_.albumBytes = 4700000000;
  albums_.albumMs = 7000000;
  // The labels follow from the summary above: 4700000000 bytes divided by 1048576 are 4482.3 MB,
  // and 7000000 ms are 7000 seconds, that is 1 hour, 56 minutes and 40 seconds. The audio CD is
  // labelled by playing time, the data discs by size. Both CDs reach level 1000, the data DVD
  // stays at 667.
  const struct {
    UINT command;
    int level;
    const char* label;
  } discs[] = {
      {CTessoGUI_Vistorb::kBurnDataDvd, 667, "4482.3 MB"},
      {CTessoGUI_Vistorb::kBurnAudioCd, 1000, "1h:56m:40s"},
      {CTessoGUI_Vistorb::kBurnDataCd, 1000, "4482.3 MB"},
  };
  const int buttons[] = {AlbumStatusRow::kAudioCdButton, AlbumStatusRow::kDataCdButton,
                         AlbumStatusRow::kDataDvdButton};
  for (const auto& disc : discs) {
    window_->SendMessage(WM_COMMAND, disc.command, 0);
    // The command ids double as the button ids, so exactly the button whose id equals the command
    // sent must be checked and the other two must not.
    for (int button : buttons)
      EXPECT_EQ(window_->IsUniButtonItemChecked(button) != 0, button == static_cast<int>(disc.command))
          << "button " << button << " after " << disc.command;
    EXPECT_EQ(window_->GetStatusRow().GetMeterLevel(), disc.level) << disc.command;
    CRV_Static* size = window_->GetStaticItem(AlbumStatusRow::kSizeLabel);
    ASSERT_NE(size, nullptr);
    EXPECT_STREQ(size->GetText().GetString(), disc.label) << disc.command;
  }
  // A smaller album lowers the meter at once.
  albums_.albumBytes = 1000000;
  // Choosing the same disc again makes the window ask for the summary anew. One million bytes are
  // so little against a DVD that the level comes out as 0.
  window_->SendMessage(WM_COMMAND, CTessoGUI_Vistorb::kBurnDataDvd, 0);
  EXPECT_EQ(window_->GetStatusRow().GetMeterLevel(), 0);

  // Without an album no disc is checked.
  albums_.hasAlbum = false;
  // No command is sent this time; the refresh alone has to notice that the summary now reports no
  // album and clear the check left by the last choice.
  window_->UpdateStatusBar();
  for (int button : buttons) EXPECT_EQ(window_->IsUniButtonItemChecked(button), 0) << button;
}

// Where dropped files went: the album being assembled or an album file.
class AlbumsDropRecorder : public IPlaylistDropTarget {
 public:
  std::vector<std::string> calls;
  // Recorded as the word "current" and the number of records, for example "current 1".
  BOOL AppendToCurrentPlaylist(const CFileInfoArray& records) override {
    calls.push_back("current " + std::to_string(records.GetCount()));
    return TRUE;
  }
  // Recorded as the album's file name without its folder and the number of records, for example
  // "trip.alb 1".
  BOOL AppendToPlaylistFile(CFileInfo* playlist, const CFileInfoArray& records) override {
    calls.push_back(std::string(CTessoPath(playlist->GetPath()).GetFileName().GetString()) + " " +
                    std::to_string(records.GetCount()));
    return TRUE;
  }
};

// Says yes to every question of the file operations and keeps its text.
class AlbumsYesBox : public IQuestionBox {
 public:
  std::vector<std::string> asked;
  int Ask(const char* text, UINT) override {
    asked.emplace_back(text ? text : "");
    return IDYES;
  }
  // Notices go into the same list as questions, so an unexpected message also fails a comparison
  // of the questions asked.
  void Inform(const char* text) override { asked.emplace_back(text ? text : ""); }
};

// The albums list open in the navigator with one album file's row.
class AlbumsListDrops : public Albums {
 protected:
  void SetUp() override {
    Albums::SetUp();
    SetPlaylistDropTarget(&drops_);
  }
  void TearDown() override {
    // The drop target is a member of this fixture, so it is withdrawn before the base class tears
    // down the window.
    SetPlaylistDropTarget(nullptr);
    Albums::TearDown();
  }
  // Returns null when the topic does not open, the list is missing or the row was not made. It has
  // a return value and so cannot use ASSERT itself; the callers check the result.
  CPlayListsListbox* OpenList(const std::string& albumName) {
    OpenShown();
    ClickTitle(23);
    if (!PumpUntil([&] { return OpenTopics() == std::vector<int>{23}; })) return nullptr;
    auto* list = dynamic_cast<CPlayListsListbox*>(window_->GetListbox(CPlayListsListDlg::kListId));
    if (!list) return nullptr;
    // Keeps the host path, which the file system checks need; the list gets the drive path made
    // from it.
    album_ = dir_.write(albumName, "");
    list->AddOrUpdatePath(platform::ToDrivePath(album_).c_str());
    return list->GetFirstChildItem(nullptr) ? list : nullptr;
  }
  // Screen points over the album's row and over the empty area below it.
  static bool RowAndEmptyPoints(CPlayListsListbox* list, POINT& row, POINT& empty) {
    CWnd* control = list->GetControlWindow();
    RECT rect{}, client{};
    if (!control || !list->GetView() || !list->GetView()->GetItemRect(list->GetFirstChildItem(nullptr), &rect))
      return false;
    control->GetClientRect(&client);
    row = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    empty = POINT{row.x, client.bottom - 4};
    // Must be checked before the conversion below, while both values are still in client
    // coordinates.
    if (empty.y <= rect.bottom) return false;
    control->ClientToScreen(&row);
    control->ClientToScreen(&empty);
    return true;
  }
  // Returns the record with a reference that belongs to the caller, who gives it up with Release.
  CFileInfo* Record(const std::string& name) {
    auto* record = new CFileInfo;
    record->AddRef();
    record->SetPath(platform::ToDrivePath(dir_.write(name, "x")).c_str());
    return record;
  }
  AlbumsDropRecorder drops_;
  std::string album_;
};

// Rows dropped on an album join it and count as such, dropped on the empty
// area they join the album being assembled; lists whose rows are not files
// get the no-drop answer; of other programs' files only media are taken.
TEST_F(AlbumsListDrops, DropsGoToTheAlbumUnderThePointerOrToTheAlbumBeingMade) {
  CPlayListsListbox* list = OpenList("trip.alb");
  ASSERT_NE(list, nullptr);
  POINT row{}, empty{};
  ASSERT_TRUE(RowAndEmptyPoints(list, row, empty)) << "the list has room below its one row";

  CFileInfoArray records;
  CFileInfo* photo = Record("beach.jpg");
  records.Add(photo);
  // Gives up the test's own reference; from here on the array keeps the record alive for both
  // drops.
  photo->Release();
  // The counts add up over the two drops, so the order of the rows matters: the first raises the
  // count for existing albums to 1, and the second leaves it there and raises the one for new
  // albums.
  const struct {
    const char* what;
    POINT at;
    const char* call;
    UINT existing, made;
  } drops[] = {
      {"onto the album's row", row, "trip.alb 1", 1, 0},
      {"onto the empty area", empty, "current 1", 1, 1},
  };
  for (const auto& drop : drops) {
    drops_.calls.clear();
    list->DropRecordsAt(records, drop.at);
    EXPECT_EQ(drops_.calls, std::vector<std::string>{drop.call}) << drop.what;
    EXPECT_EQ(list->GetDropInExistingCount(), drop.existing) << drop.what;
    EXPECT_EQ(list->GetDropInNewCount(), drop.made) << drop.what;
  }

  // 662 is the answer that refuses a drop and 0 the one that lets it through, which here is given
  // to the explorer's list 2950 and the album list 2951.
  const struct {
    UINT source;
    int answer;
  } sources[] = {{2952, 662}, {2955, 662}, {2957, 662}, {CPlayListsListbox::kListId, 662}, {2950, 0}, {2951, 0}};
  for (const auto& source : sources)
    EXPECT_EQ(CPlayListsListbox::DropAnswer(source.source), source.answer) << source.source;

  // In the mixed case the drop is accepted, yet just one record arrives: the photo counts and the
  // document is left out.
  const struct {
    const char* what;
    std::vector<std::string> names;
    HRESULT over;
    std::vector<std::string> calls;
  } shellDrops[] = {
      {"only documents", {"notes.doc", "data.xyz"}, E_FAIL, {}},
      {"a document and a photo", {"letter.doc", "sunset.jpg"}, S_OK, {"current 1"}},
  };
  for (const auto& drop : shellDrops) {
    CRvDragDrop::CDroppedFiles names;
    // The files all contain the same single letter, so it is the name that decides what counts as
    // media.
    for (const std::string& name : drop.names) names.Add(platform::ToDrivePath(dir_.write(name, "x")).c_str());
    drops_.calls.clear();
    // Starts as a move so that a refusal shows: the list has to change the value to none itself.
    // It is set again before the drag-over call because the enter call may have altered it.
    DWORD effect = DROPEFFECT_MOVE;
    list->OnDragEnterData(0, &names, &effect);
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(list->OnDragOverData(0, empty.x, empty.y, &effect, &names), drop.over) << drop.what;
    EXPECT_EQ(effect, drop.over == S_OK ? DWORD{DROPEFFECT_MOVE} : DWORD{DROPEFFECT_NONE}) << drop.what;
    // The drop is delivered even after a refusal, so the list has to filter the names here as well
    // and not rely on the earlier answer.
    list->OnDropData(&names, empty);
    EXPECT_EQ(drops_.calls, drop.calls) << drop.what;
  }
}

// The explorer showing an album file selects the album's row; entering a
// folder leaves no album selected.
TEST_F(AlbumsListDrops, TheExplorerOnAnAlbumSelectsItsRowAndOnAFolderNone) {
  CExplorerPlaylists playlists;
  playlists.Register();
  CPlayListsListbox* list = OpenList("TRIP.M3U");
  ASSERT_NE(list, nullptr);
  // Gives the album file one real entry after its row was made. The path is the same, so the row
  // still stands for it.
  dir_.write("TRIP.M3U", platform::ToDrivePath(dir_.write("beach.jpg", "x")) + "\r\n");
  auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
  ASSERT_NE(explorer, nullptr);
  // The folder comes second on purpose: the album's row is selected by then, so the case shows
  // that the selection is taken away.
  const struct {
    const char* what;
    std::string path;
    bool selected;
  } places[] = {
      {"the album", platform::ToDrivePath(album_), true},
      {"its folder", platform::ToDrivePath(dir_.path().string()) + "\\", false},
  };
  for (const auto& place : places) {
    ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath(place.path.c_str()), 0, nullptr, nullptr)) << place.what;
    Pump();
    EXPECT_EQ(list->GetFirstSelectedItem() != nullptr, place.selected) << place.what;
  }
  // The registered object is a local of this test, so the registration is withdrawn before it goes
  // out of scope.
  SetExplorerPlaylists(nullptr);
}

// Delete sends an album file to the trash, Shift-Delete asks and removes
// it for good, and an album whose file is gone leaves only the catalogue.
TEST_F(AlbumsListDrops, DeleteTrashesShiftDeleteRemovesAndAGoneFileOnlyLeavesTheCatalogue) {
  namespace fs = std::filesystem;
  // The trash folder is looked for under XDG_DATA_HOME, so the variable must be set in the
  // environment the tests run in.
  const fs::path trash = fs::path(std::getenv("XDG_DATA_HOME")) / "Trash" / "files";
  // The third case removes the file beforehand and so expects no question and nothing in the
  // trash.
  const struct {
    const char* name;
    bool shift, gone;
    std::vector<std::string> questions;
    bool trashed;
  } deletes[] = {
      {"delete.alb", false, false, {"Do you really want to move \"delete.alb\" to the trash?"}, true},
      {"shift-delete.alb", true, false, {"Would you like to delete \"shift-delete.alb\"?"}, false},
      {"gone.alb", false, true, {}, false},
  };
  // This first album is never selected for deletion. Its path stays in album_, and the last check
  // uses it to show that the deletes left it alone.
  CPlayListsListbox* list = OpenList("first.alb");
  ASSERT_NE(list, nullptr);
  for (const auto& c : deletes) {
    SCOPED_TRACE(c.name);
    const std::string album = dir_.write(c.name, "");
    const std::string drivePath = platform::ToDrivePath(album);
    list->AddOrUpdatePath(drivePath.c_str());
    // Drops any selection left over, so that the delete below can reach one album only.
    list->SelectAll(false);
    list->SelectAlbumByPath(drivePath.c_str());
    ASSERT_NE(list->GetFirstSelectedItem(), nullptr);
    ASSERT_EQ(list->GetNextSelectedItem(list->GetFirstSelectedItem()), nullptr) << "only this album is selected";
    // Removed after the row was made and selected, so the list still shows an album whose file no
    // longer exists.
    if (c.gone) fs::remove(album);
    if (c.shift) {
      lumira::user::InjectKey(VK_SHIFT, true);
      // Lets the injected key arrive before the delete is handled, since the handler is called
      // directly and has to find Shift already down.
      Pump();
    }
    AlbumsYesBox box;
    SetQuestionBox(&box);
    list->OnDeleteKeyPressed(nullptr);
    // The box lives for one round of the loop, so it is taken out before it is destroyed.
    SetQuestionBox(nullptr);
    if (c.shift) {
      // Without the release, Shift would still be held down in the next case and in later tests.
      lumira::user::InjectKey(VK_SHIFT, false);
      Pump();
    }
    EXPECT_EQ(box.asked, c.questions);
    EXPECT_FALSE(fs::exists(album));
    // Only the plain delete leaves a copy under the trash folder; the other two must not put one
    // there.
    EXPECT_EQ(fs::exists(trash / c.name), c.trashed);
  }
  EXPECT_TRUE(fs::exists(album_)) << "the album that was not selected stays";
}

}  // namespace
}  // namespace navigator_test
