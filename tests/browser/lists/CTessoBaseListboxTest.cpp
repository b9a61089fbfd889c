/*
 * Checks a list's own behaviour: saved state and its fallback to the skin, colours, view types,
 * tile sizes, sorting, status text, listeners, keys, drops and the progress box. Most tests drive
 * the fixture's list directly and read the result back from the list, its view or the commands its
 * owner received. State tests write the user's settings and a skin file first and then load, since
 * loading is what brings the two together. The settings file and the list registry are shared
 * beyond a single list, so tests clear their section or count from the size they found.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/lists/IBrowserListHost.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "skin/treelist/TreeListDefs.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/lists/CTessoRVTLCView.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace browser_lists_test {
namespace {

namespace fs = std::filesystem;

// The settings path is kept in drive spelling, but crudini runs as an external program and needs
// the Linux path.
std::string UserSettingsLinuxPath() {
  std::string file;
  platform::ToLinuxPath(GetConfigurationManager()->GetUserSettingsPath().GetFullPath().GetString(), file);
  return file;
}

// The flush puts the value in the file before the list opens the settings through an object of its
// own.
void WriteUserSettings(const char* section, const char* key, int value) {
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  user.WriteInt(section, key, value);
  user.Flush();
}

void ClearListboxSection(const char* section) {
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  user.WriteString(section, nullptr, nullptr);  // removes the section
  user.Flush();
}

// ---------------------------------------------------------------- list state

class ListStateTest : public BaseListboxTest {
 protected:
  // The skin folder holds no Surface.ini until WriteSkin makes one, and the section is cleared, so
  // a test starts with neither user nor skin values for this list.
  void SetUp() override {
    BaseListboxTest::SetUp();
    calls_.skinFolder = platform::ToDrivePath(skin_.path().string()) + "\\";
    ClearListboxSection("LISTBOX_2950");
  }
  // The settings file outlives the list, so the section is removed again and later tests don't
  // load what this one saved.
  void TearDown() override {
    ClearListboxSection("LISTBOX_2950");
    BaseListboxTest::TearDown();
  }
  // Each skin in a folder of its own: the ini cache keeps a file it read.
  void WriteSkin(const std::string& text) {
    // The counter goes up before use, so the first skin lies in "skin1" and the next in "skin2".
    // Writing to the same path again would let the cache answer with the earlier text.
    const std::string folder = "skin" + std::to_string(++skins_);
    fs::create_directory(skin_.path() / folder);
    skin_.write(folder + "/Surface.ini", text);
    calls_.skinFolder = platform::ToDrivePath((skin_.path() / folder).string()) + "\\";
  }
  int skins_ = 0;

  lumira::test::TestApplicationCalls calls_;
  lumira::test::TempDir skin_;
};

// Covers the round trip: save, read the raw keys with a separate program, then load into a second
// list. Reading with crudini shows what really is in the file, apart from the program's own ini
// code.
TEST_F(ListStateTest, SortAndViewAreSavedUnderTheListsSection) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  box_->SetSortColumn(CTessoBaseListbox::kSortSize, true);
  box_->SetViewType(CTessoBaseListbox::kDetail);
  box_->SaveListState(nullptr, nullptr);  // no section yet: nothing written
  box_->LoadListState(nullptr, nullptr);  // takes "LISTBOX_2950"
  // Sort and view are set a second time because the load replaced them with the values for an
  // empty section.
  box_->SetSortColumn(CTessoBaseListbox::kSortSize, true);
  box_->SetViewType(CTessoBaseListbox::kDetail);
  box_->SetTileSize(120, 120);
  box_->SaveListState(nullptr, nullptr);
  const std::string file = UserSettingsLinuxPath();
  auto read = [&](const char* key) {
    std::string value = lumira::test::RunProgram({"crudini", "--get", file, "LISTBOX_2950", key});
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
  };
  EXPECT_EQ(read("SortColumn"), "10");
  EXPECT_EQ(read("SortReverse"), "1");
  EXPECT_EQ(read("Viewmode"), "1");
  // The key is spelled like this in the settings file; another spelling would no longer find sizes
  // saved before.
  EXPECT_EQ(read("BigIconsisze"), "120");

  // A new list over the same section comes back the same way.
  auto* again = new CTessoBaseListbox;
  again->AddRef();
  ASSERT_EQ(again->CreateWithView(&owner_, kListId, RECT{0, 0, 300, 300}, 0, 0, 0), 0);
  again->LoadListState(nullptr, nullptr);
  EXPECT_EQ(again->GetSortColumn(), CTessoBaseListbox::kSortSize);
  EXPECT_TRUE(again->IsSortDescending());
  EXPECT_EQ(again->GetViewType(), CTessoBaseListbox::kDetail);
  EXPECT_EQ(again->GetTileSize().cx, 120);
  // The window is destroyed while the object is still held, since the release that follows may end
  // the object.
  again->DestroyWindow();
  again->Release();
}

// Sort and view fall back separately: with a user sort of 36 and view of 1, the sort comes from
// the skin as 12 while the view stays 1. A value out of range counts like a missing key, and if
// the skin has none either, sort 1 and view 2 apply.
TEST_F(ListStateTest, UnsetValuesFallBackToTheSkin) {
  struct Case {
    const char* what;
    int userSort;  // -1: key missing
    int userView;  // -1: key missing
    const char* skin;
    int sort;
    int view;
  };
  const Case cases[] = {
      {"user settings rule", 10, 1, "[LISTBOX_2950]\nSortColumn=11\nViewmode=5\n", 10, 1},
      {"sort missing: the skin's", -1, 1, "[LISTBOX_2950]\nSortColumn=11\nViewmode=5\n", 11, 1},
      {"sort 36 counts as missing", 36, 1, "[LISTBOX_2950]\nSortColumn=12\n", 12, 1},
      {"view 7: the skin's", 10, 7, "[LISTBOX_2950]\nViewmode=5\n", 10, 5},
      {"neither has them: name and thumbnails", -1, 7, "[OTHER]\n", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearListboxSection("LISTBOX_2950");
    // A negative number means that the key isn't written at all, so the load meets a really
    // missing key.
    if (c.userSort >= 0) WriteUserSettings("LISTBOX_2950", "SortColumn", c.userSort);
    if (c.userView >= 0) WriteUserSettings("LISTBOX_2950", "Viewmode", c.userView);
    WriteSkin(c.skin);
    box_->LoadListState(nullptr, nullptr);
    EXPECT_EQ(box_->GetStateSection(), "LISTBOX_2950");
    EXPECT_EQ(box_->GetSortColumn(), c.sort);
    EXPECT_EQ(box_->GetViewType(), c.view);
  }
}

// The layout is taken as a whole from one source. With user columns "1,10" the list shows Name and
// File size, and the skin's columns 0 and 1 are not mixed in. A layout lacking its titles is
// passed over, which leaves the built-in pair: an untitled column and Name.
TEST_F(ListStateTest, TheDetailsViewAlwaysHasTitledColumns) {
  struct Case {
    const char* what;
    const char* user;  // the user's layout keys, or null
    const char* skin;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"neither has a layout: the name column", nullptr, "[LISTBOX_2950]\nViewmode=1\n", {"", "Name"}},
      {"the skin's layout", nullptr,
       "[LISTBOX_2950]\nColData=0,1,10\nColWidths=1,200,80\nColNames=\"\",\"Name\",\"File size\"\n",
       {"", "Name", "File size"}},
      {"the user's layout rules", "1,10", "[LISTBOX_2950]\nColData=0,1\nColWidths=1,200\nColNames=\"\",\"Name\"\n",
       {"Name", "File size"}},
      {"a skin layout without titles counts as none", nullptr, "[LISTBOX_2950]\nColData=0,1,10\nColWidths=1,200,80\n",
       {"", "Name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearListboxSection("LISTBOX_2950");
    if (c.user) {
      CRVIniFile user;
      GetConfigurationManager()->GetUserSettings(user);
      user.WriteString("LISTBOX_2950", "ColData", c.user);
      user.WriteString("LISTBOX_2950", "ColWidths", "200,80");
      user.WriteString("LISTBOX_2950", "ColNames", "\"Name\",\"File size\"");
      user.Flush();
    }
    WriteSkin(c.skin);
    box_->LoadListState(nullptr, nullptr);
    // The columns are looked at in the detail view, so the switch comes after the load, which may
    // have set another view type.
    box_->SetViewType(CTessoBaseListbox::kDetail);
    CRV_RVTLCView* view = box_->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetColumnCount(), static_cast<int>(c.titles.size()));
    for (size_t i = 0; i < c.titles.size(); ++i) {
      char title[64] = {};
      HDITEM item{};
      // The mask asks for text and width together; the text is copied into the local buffer, whose
      // size goes along in cchTextMax.
      item.mask = HDI_TEXT | HDI_WIDTH;
      item.pszText = title;
      item.cchTextMax = sizeof title;
      view->GetColumn(static_cast<int>(i), &item);
      EXPECT_EQ(title, c.titles[i]) << i;
      // The untitled column may be as narrow as 1 pixel, so only titled ones must reach 80, the
      // narrowest titled width in the layouts above.
      if (!c.titles[i].empty()) EXPECT_GE(item.cxy, 80) << "a titled column can be seen: " << i;
    }
  }
}

// The value is a list with one entry per mode, starting at mode 0. A mode without an entry keeps
// its flag: "0" switches mode 0 off and leaves 1 and 2 on, and an empty value leaves the three on.
TEST_F(ListStateTest, AlternatingColoursAreSwitchedOffByTheSkin) {
  struct Case {
    const char* value;
    std::vector<bool> modes;  // 0 to 2
  };
  const Case cases[] = {
      {"1,0,1", {true, false, true}},
      {"0", {false, true, true}},
      {"", {true, true, true}},
  };
  auto* view = dynamic_cast<CTessoRVTLCView*>(box_->GetView());
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The flags are switched on before each load, so that an off flag can only come from this
    // case's skin.
    for (int m = 0; m < CTessoRVTLCView::kModeCount; ++m) view->SetModeFlag(m, true);
    WriteSkin(std::string("[LISTBOX_2950]\nSetAlternatingColor=") + c.value + "\n");
    box_->LoadListState(nullptr, nullptr);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(view->GetModeFlag(m), c.modes[static_cast<size_t>(m)]) << m;
  }
}

// An empty section name turns loading and saving off: the sort set before stays, and the later
// save has no section to write to. The default of -5 comes back only if the key is missing.
TEST_F(ListStateTest, AnEmptySectionReadsAndWritesNothing) {
  box_->SetSortColumn(CTessoBaseListbox::kSortType, false);
  box_->LoadListState("", nullptr);
  EXPECT_EQ(box_->GetSortColumn(), CTessoBaseListbox::kSortType);
  box_->SaveListState(nullptr, nullptr);
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  EXPECT_EQ(user.GetInt("LISTBOX_2950", "SortColumn", -5), -5);
}

// ---------------------------------------------------------------- colours, view types, registry

TEST_F(BaseListboxTest, BackgroundColourPicksReadableTextAndAlternateRows) {
  // The mean of the three channels picks the text, and alternate rows move 15 away from the
  // background. RGB(200, 200, 200) is light, so text is black and the rows go down to 185; RGB(10,
  // 20, 30) is dark, so text is white and the rows go up to 25, 35, 45. RGB(255, 10, 120) has mean
  // 128 and counts as light; its green, 10 - 15, stops at 0.
  struct Case {
    COLORREF background;
    COLORREF text;
    COLORREF comment;
    COLORREF alternate;
  };
  const Case cases[] = {
      {RGB(200, 200, 200), RGB(0, 0, 0), 0x373737, RGB(185, 185, 185)},
      {RGB(10, 20, 30), RGB(255, 255, 255), 0xC8C8C8, RGB(25, 35, 45)},
      {RGB(250, 5, 128), RGB(0, 0, 0) /* mean 127: dark */, 0, 0},
      {RGB(255, 10, 120), RGB(0, 0, 0), 0x373737, RGB(240, 0, 105)},
  };
  CRV_RVTLCView* view = box_->GetView();
  for (const Case& c : cases) {
    // A zero comment colour marks the case that is checked here by itself. (250 + 5 + 128) / 3 is
    // 127 in whole numbers, still dark, so the channels rise by 15: 250 stops at 255, 5 becomes 20
    // and 128 becomes 143.
    if (c.comment == 0) {
      box_->SetBackgroundColour(c.background);
      EXPECT_EQ(view->GetColor(CRV_RVTLCView::kText), RGB(255, 255, 255)) << "mean 127 counts as dark";
      EXPECT_EQ(view->GetColor(CRV_RVTLCView::kHighlight) & 0xFFFFFF, RGB(255, 20, 143)) << "clamped at 255";
      continue;
    }
    box_->SetBackgroundColour(c.background);
    EXPECT_EQ(box_->GetBackgroundColour(), c.background);
    EXPECT_EQ(view->GetColor(CRV_RVTLCView::kText), c.text);
    EXPECT_EQ(view->GetColor(CRV_RVTLCView::kHighlightText), c.text);
    EXPECT_EQ(view->GetColor(CRV_RVTLCView::kComment), c.comment);
    // The view holds the alternate row colour with its top byte set, unlike the text colours, so
    // the expected value needs that byte as well.
    EXPECT_EQ(view->GetColor(CRV_RVTLCView::kHighlight), c.alternate | 0xFF000000u);
  }
}

// Both lists are alive and registered when the colour is applied, yet only the fixture's takes it.
// The return value tells whether a colour was applied: 1 for a real one, 0 for kNoColour, which
// also leaves the earlier colour in place.
TEST_F(BaseListboxTest, AChosenColourReachesOnlyTheMainWindowsLists) {
  auto* outside = new CTessoBaseListbox;
  outside->AddRef();
  ASSERT_EQ(outside->CreateWithView(&owner_, 2990, RECT{0, 0, 100, 100}, 0, 0, 0), 0);
  const COLORREF before = outside->GetBackgroundColour();
  EXPECT_EQ(ApplyListBackgroundColour("", RGB(40, 50, 60)), 1);
  EXPECT_EQ(box_->GetBackgroundColour(), RGB(40, 50, 60));
  EXPECT_EQ(outside->GetBackgroundColour(), before);
  LoadListBackgroundColour(nullptr);
  EXPECT_EQ(GetListBackgroundColour(), RGB(40, 50, 60));
  EXPECT_EQ(ApplyListBackgroundColour("", CTessoBaseListbox::kNoColour), 0);
  EXPECT_EQ(box_->GetBackgroundColour(), RGB(40, 50, 60)) << "no colour changes nothing";
  outside->DestroyWindow();
  outside->Release();
}

// The registry may hold lists from elsewhere, such as the fixture's, so positions count from the
// size found at the start. Releasing the last reference removes a's entry and b moves up into its
// place.
TEST_F(BaseListboxTest, TheRegistryKeepsConstructionOrder) {
  const size_t before = CTessoBaseListbox::Registry().size();
  auto* a = new CTessoBaseListbox;
  auto* b = new CTessoBaseListbox;
  a->AddRef();
  b->AddRef();
  ASSERT_EQ(CTessoBaseListbox::Registry().size(), before + 2);
  EXPECT_EQ(CTessoBaseListbox::Registry()[before], a);
  EXPECT_EQ(CTessoBaseListbox::Registry()[before + 1], b);
  a->Release();
  EXPECT_EQ(CTessoBaseListbox::Registry().size(), before + 1);
  EXPECT_EQ(CTessoBaseListbox::Registry()[before], b);
  b->Release();
}

// Types 2 and 3 share style 4 and differ only in whether text is shown, so reading the type back
// needs both values. A style that belongs to no type, such as 7, reads back as kNoViewType.
TEST_F(BaseListboxTest, ViewTypesMapToViewStylesAndBack) {
  struct Case {
    int type;
    int style;
    int showText;
    int readBack;
  };
  const Case cases[] = {
      {0, 1, 1, 0}, {1, 3, 1, 1}, {2, 4, 1, 2}, {3, 4, 0, 3}, {4, 6, 0, 4}, {5, 2, 1, 5}, {6, 5, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    box_->SetViewType(c.type);
    EXPECT_EQ(box_->GetView()->GetViewStyle(), c.style);
    EXPECT_EQ(box_->GetShowText(), c.showText);
    EXPECT_EQ(box_->GetViewType(), c.readBack);
  }
  box_->SetViewStyle(7);
  EXPECT_EQ(box_->GetViewType(), CTessoBaseListbox::kNoViewType);
}

// A size set while the strip is shown is remembered without touching the strip's tiles. It takes
// effect on the return to thumbnails, where the cell must be wider for 150 than it was for 100.
TEST_F(BaseListboxTest, TileSizeWaitsInTheStripAndAppliesInThumbnails) {
  box_->SetViewType(CTessoBaseListbox::kThumbnail);
  box_->SetTileSize(100, 100);
  const SIZE shown = box_->GetView()->TileCell();
  box_->SetViewType(CTessoBaseListbox::kStrip);
  const SIZE strip = box_->GetView()->TileCell();
  box_->SetTileSize(150, 150);
  EXPECT_EQ(box_->GetView()->TileCell().cx, strip.cx) << "the strip keeps its square tiles";
  box_->SetViewType(CTessoBaseListbox::kThumbnail);
  EXPECT_GT(box_->GetView()->TileCell().cx, shown.cx);
  EXPECT_EQ(box_->GetTileSize().cx, 150);
}

// The list's horizontal slider lies inside the control's window, below the
// part where rows are drawn: a strip tile as tall as the whole window loses
// its bottom under the slider.
TEST_F(BaseListboxTest, StripTilesFitAboveTheHorizontalSlider) {
  CRVTreeListBaseV1_15* control = box_->GetView()->GetControl();
  ASSERT_NE(control, nullptr);
  box_->SetViewType(CTessoBaseListbox::kStrip);
  box_->GetControlWindow()->MoveWindow(0, 0, 600, 170, TRUE);
  Pump();
  RECT list{}, slider{};
  ASSERT_TRUE(control->GetPartRect(TLCP_LIST, &list));
  ASSERT_TRUE(control->GetPartRect(TLCP_HSCROLL, &slider));
  // Guards the test itself: unless the slider takes room below the rows, a tile as tall as the
  // window would pass too.
  ASSERT_LT(list.bottom, slider.bottom) << "the fixture's list has its slider below the rows";
  const int rows = static_cast<int>(list.bottom - list.top);
  EXPECT_LE(box_->GetTileSize().cy, rows);
  EXPECT_LE(box_->GetView()->TileCell().cy, rows);
  // The two bounds allow a band of eight heights: with 150 pixels for rows, a cell of 143 to 150
  // passes. The lower bound stops tiles from fitting merely by being far too small.
  EXPECT_GT(box_->GetView()->TileCell().cy, rows - 8) << "the tiles still fill the strip";
  const RECT& tile = box_->GetView()->TileRect();
  EXPECT_EQ(tile.right - tile.left, tile.bottom - tile.top) << "a strip shows no names, so its photos stay square";
}

// The comparison turns its sign round when descending, for folders too, yet a descending sort
// still lists "zeta" first. Sorting code must therefore read the answer with the direction in
// mind; changing only one of the two would send folders to the bottom. Two files of 1000 bytes tie
// on size, so a.jpg goes before b.jpg by name.
TEST_F(BaseListboxTest, FoldersComeFirstAndTiesGoByDisplayName) {
  lumira::test::TempDir dir;
  CYVFileItem* folder = AddRow(dir.file("zeta"), kFolderType);
  CYVFileItem* small = AddRow(dir.file("b.jpg"), kPictureType);
  CYVFileItem* same = AddRow(dir.file("a.jpg"), kPictureType);
  small->GetFileInfo(TRUE)->SetFileSize(1000);
  same->GetFileInfo(TRUE)->SetFileSize(1000);
  for (int column : {1, 10, 11, 12, 34}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(box_->CompareItems(folder, small, column, false), -1);
    EXPECT_EQ(box_->CompareItems(folder, small, column, true), 1);
    EXPECT_EQ(box_->CompareItems(small, folder, column, false), 1);
    EXPECT_EQ(box_->CompareItems(small, folder, column, true), -1);
  }
  EXPECT_EQ(box_->CompareItems(same, small, CTessoBaseListbox::kSortSize, false), -1);
  EXPECT_EQ(box_->CompareItems(small, same, CTessoBaseListbox::kSortSize, false), 1);
  box_->SetSortColumn(CTessoBaseListbox::kSortName, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"zeta", "b.jpg", "a.jpg"}));
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"zeta", "a.jpg", "b.jpg"}));
}

TEST_F(BaseListboxTest, TheStatusTextCountsFilesSelectionAndFolders) {
  lumira::test::TempDir dir;
  AddRow(dir.file("sub"), kFolderType);
  AddRow(dir.file("other"), kFolderType);
  std::vector<CYVFileItem*> files;
  for (int i = 0; i < 10; ++i) {
    files.push_back(AddRow(dir.file("f" + std::to_string(i) + ".jpg"), kPictureType));
    // The first three files have 1024, 2048 and 3072 bytes, 6 * 1024 together; the others have 1
    // MB each, so a sum that took in an unselected file would stand out.
    files.back()->GetFileInfo(TRUE)->SetFileSize(i < 3 ? 1024 * (i + 1) : 1024 * 1024);
  }
  // The last argument keeps the earlier selection, so three rows end up selected instead of the
  // last one alone.
  for (int i = 0; i < 3; ++i) box_->SelectItem(files[static_cast<size_t>(i)], true, true);
  const CString text = box_->GetListAsText();
  EXPECT_NE(std::string(text.GetString()).find(" / "), std::string::npos) << text.GetString();
  EXPECT_NE(std::string(text.GetString()).find("in 3 / 10 file(s)"), std::string::npos) << text.GetString();
  EXPECT_NE(std::string(text.GetString()).find("-  2 folder"), std::string::npos) << text.GetString();
  char six[128];
  FormatFileSizeToBuffer(6 * 1024, six, sizeof six);
  // rfind with position 0 matches only at the start, so the text must begin with the selected
  // size.
  EXPECT_EQ(std::string(text.GetString()).rfind(six, 0), 0u) << text.GetString();
}

// ---------------------------------------------------------------- listeners

class Recorder : public CRV_RVTLCBaseListboxListener {
 public:
  // Several recorders write to one log, which must outlive them; the prefix tells them apart and
  // the sequence of entries shows the order of calls.
  Recorder(const char* name, std::vector<std::string>* log) : name_(name), log_(log) {}
  // Logs before it runs the hook, so whatever the hook sets off would appear after this entry.
  bool OnListSelectionChanged(const CRV_Sender& sender, int) override {
    log_->push_back(name_ + ":selection");
    lastSender = static_cast<UINT>(sender.GetExtra());
    if (onSelection) onSelection();
    return false;
  }
  bool OnListContextMenu(const CRV_Sender&, POINT) override {
    log_->push_back(name_ + ":menu");
    // True claims the click and ends the query, so listeners registered later aren't asked.
    return takesMenu;
  }
  std::function<void()> onSelection;
  bool takesMenu = false;
  UINT lastSender = 0;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// A listener hears the event it registered for, and 0 registers it for both events used here. The
// selection therefore reaches "selection" and "all" but not "menu"; on the right click, "menu"
// answers true and "all" isn't asked.
TEST_F(BaseListboxTest, ListenersHearTheirEventsInRegistrationOrder) {
  std::vector<std::string> log;
  Recorder selection("selection", &log), menu("menu", &log), all("all", &log);
  box_->RegisterListener(&selection, CRV_RVTLCBaseListboxListenerAccu::EVENT_SELECTIONCHANGED);
  box_->RegisterListener(&menu, CRV_RVTLCBaseListboxListenerAccu::EVENT_CONTEXTMENU);
  box_->RegisterListener(&all, 0);
  lumira::test::TempDir dir;
  CYVFileItem* row = AddRow(dir.file("a.jpg"), kPictureType);
  box_->SelectAndNotify(row, true, false);
  EXPECT_EQ(log, (std::vector<std::string>{"selection:selection", "all:selection"}));
  EXPECT_EQ(selection.lastSender, kListId);
  log.clear();
  menu.takesMenu = true;
  EXPECT_EQ(box_->OnContextMenu(POINT{5, 5}), 0) << "a listener took the click";
  EXPECT_EQ(log, (std::vector<std::string>{"menu:menu"})) << "the first true answer ends the query";
  // The recorders live on this test's stack and the list outlives them, so they must be taken out
  // before the test returns.
  for (Recorder* r : {&selection, &menu, &all}) box_->UnregisterListener(r);
}

TEST_F(BaseListboxTest, AListenerRemovedDuringANotificationIsNotCalled) {
  std::vector<std::string> log;
  Recorder first("first", &log), second("second", &log);
  box_->RegisterListener(&first, 0);
  box_->RegisterListener(&second, 0);
  // The second listener goes away while the first is being called, so delivery must look at the
  // current registrations before each call instead of trusting a list made at the start.
  first.onSelection = [&] { box_->UnregisterListener(&second); };
  lumira::test::TempDir dir;
  CYVFileItem* row = AddRow(dir.file("a.jpg"), kPictureType);
  box_->SelectAndNotify(row, true, false);
  EXPECT_EQ(log, (std::vector<std::string>{"first:selection"}));
  // The same event raised from inside its own delivery does nothing.
  log.clear();
  // The hook raises the event it is being called for. Without a guard it would call itself without
  // end; the single log entry shows that the inner event was dropped.
  first.onSelection = [&] { box_->SelectAndNotify(row, false, false); };
  box_->SelectAndNotify(row, true, false);
  EXPECT_EQ(log, (std::vector<std::string>{"first:selection"}));
  box_->UnregisterListener(&first);
}

// ---------------------------------------------------------------- active list, keys

class Host : public IBrowserListHost {
 public:
  int GetActiveListId() override { return active; }
  void SetActiveListId(int listId) override { active = listId; }
  void AppendShortcutsToMenu(CWnd*, CRV_Menu*) override {}
  int active = kInitialActiveListId;
};

// The active id lives in the host, so without one a set is lost and a get gives the initial id.
// The id is set to a foreign 2959 before each event, so that focus and click each have to bring it
// back to this list.
TEST_F(BaseListboxTest, FocusAndClicksMakeTheListActive) {
  EXPECT_EQ(GetActiveListId(), IBrowserListHost::kInitialActiveListId) << "without a main window";
  SetActiveListId(2959);  // nobody keeps it
  EXPECT_EQ(GetActiveListId(), IBrowserListHost::kInitialActiveListId);
  Host host;
  SetBrowserListHost(&host);
  host.active = 2959;
  box_->OnFocusChange(1);
  EXPECT_EQ(GetActiveListId(), static_cast<int>(kListId));
  host.active = 2959;
  box_->OnButtonDown(POINT{3, 4}, nullptr);
  EXPECT_EQ(GetActiveListId(), static_cast<int>(kListId));
  EXPECT_EQ(box_->GetLastClick().x, 3);
  // The host is a local object behind a global pointer, so it is withdrawn before it goes out of
  // scope.
  SetBrowserListHost(nullptr);
}

// Enter goes the same way as a double click: the owner gets one command with that code. With
// nothing selected the activation returns 0.
TEST_F(BaseListboxTest, EnterActivatesTheSelectionAsADoubleClick) {
  EXPECT_EQ(box_->ActivateSelection(), 0) << "nothing selected";
  lumira::test::TempDir dir;
  CYVFileItem* row = AddRow(dir.file("a.jpg"), kPictureType);
  box_->SelectItem(row, true, false);
  EXPECT_EQ(box_->OnNavigationKey(VK_RETURN, 0, 0, false), 1);
  Pump();
  int doubleClicks = 0;
  // The high word of a command's WPARAM holds the notification code, so selection commands in the
  // same record aren't counted.
  for (WPARAM w : owner_.commands) doubleClicks += HIWORD(w) == CRV_RVTLCBaseListbox::kDoubleClicked;
  EXPECT_EQ(doubleClicks, 1);
}

// The states start at -1, so a field the list failed to fill would show. Unless the profile mode
// is 1, fields 43 and 44 are removed and the other 54 take the state passed in; in mode 1 the 56
// fields are alike.
TEST_F(BaseListboxTest, CommandStatesRemoveTheUserAccessCommandsWithoutProfiles) {
  std::vector<int> states(CTessoBaseListbox::CommandStateIds().size(), -1);
  box_->GetCommandStates(states.data(), CTessoBaseListbox::kCommandGrayed);
  const bool perUser = GetConfigurationManager()->GetProfileMode() == 1;
  ASSERT_EQ(states.size(), 56u);
  // Blocking for other users and authorising for all are fields 43 and 44
  // of the record, next to hiding and showing.
  for (size_t i = 0; i < states.size(); ++i) {
    const bool access = i == 43 || i == 44;
    EXPECT_EQ(states[i], access && !perUser ? CTessoBaseListbox::kCommandRemoved : CTessoBaseListbox::kCommandGrayed)
        << "field " << i;
  }
}

}  // namespace
}  // namespace browser_lists_test

namespace browser_lists_test {
namespace {

// A list that records where its context menu would open.
class MenuList : public CTessoBaseListbox {
 public:
  // Records the call instead of opening a menu, which would wait for input; position and flags can
  // then be compared.
  void ShowContextMenu(int x, int y, CWnd*, int flags) override { menus.push_back({x, y, flags}); }
  struct Menu {
    int x, y, flags;
  };
  std::vector<Menu> menus;
};

// The menu opens at a fixed offset from the caret row in screen coordinates: a row whose corner is
// at 100, 200 on the screen gives 130, 210. With no caret row the key returns 0 and no menu is
// asked for.
TEST_F(BaseListboxTest, AltOpensTheContextMenuBesideTheCaretRow) {
  auto* list = new MenuList;
  list->AddRef();
  ASSERT_EQ(list->CreateWithView(&owner_, 2955, RECT{0, 0, 300, 300}, 0, 0, 0), 0);
  EXPECT_EQ(list->OnNavigationKey(VK_MENU, 0, 0, false), 0) << "no caret row: nothing";
  EXPECT_TRUE(list->menus.empty());
  lumira::test::TempDir dir;
  auto* row = new CYVFileItem(MakeRecord(dir.file("a.jpg"), kPictureType));
  row->AddRef();
  list->AddItem(row);
  list->SelectItem(row, true, false);
  ASSERT_EQ(list->GetCaretItem(), row);
  RECT r{};
  ASSERT_TRUE(list->GetView()->GetItemRect(row, &r));
  // The view gives the rectangle relative to the control, while the menu takes screen positions,
  // so it is converted before the comparison.
  list->GetControlWindow()->ClientToScreen(&r);
  EXPECT_EQ(list->OnNavigationKey(VK_MENU, 0, 0, false), 1);
  ASSERT_EQ(list->menus.size(), 1u);
  EXPECT_EQ(list->menus[0].x, r.left + 30);
  EXPECT_EQ(list->menus[0].y, r.top + 10);
  EXPECT_EQ(list->menus[0].flags, CTessoBaseListbox::kCommandRemoved);
  list->DestroyWindow();
  list->Release();
}

// Entering answers S_OK but resets the offered effect to none, and moving over the list fails
// until the list has set an effect. From then on that effect is handed back to the drag source.
// The variable starts as copy so that the reset can be seen.
TEST_F(BaseListboxTest, ADropIsRefusedUntilTheListSetsAnEffect) {
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(box_->OnDragEnterData(0, nullptr, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(box_->OnDragOverData(0, 10, 10, &effect, nullptr), E_FAIL);
  box_->SetDropEffect(DROPEFFECT_COPY);
  EXPECT_EQ(box_->OnDragOverData(0, 10, 10, &effect, nullptr), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(box_->DragLeave(), S_OK);
}

}  // namespace
}  // namespace browser_lists_test

namespace browser_lists_test {
namespace {

// A second call while the box is open returns the same box, and closing it clears the stored
// pointer. The failing id is tried after the close, since an open box would be handed back
// whatever the id.
TEST_F(BaseListboxTest, TheProgressBoxIsMadeOnceAndClosed) {
  constexpr UINT kMessageLayout = 3094;  // one text line, one bar, Cancel
  CProgressMessageDlg* box = box_->ShowProgressMessage(kMessageLayout, 0, TRUE);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(box->IsWindowVisible());
  EXPECT_EQ(box_->ShowProgressMessage(kMessageLayout, 0, FALSE), box) << "the box is reused";
  box_->CloseProgressMessage();
  EXPECT_EQ(box_->GetProgressBox(), nullptr);
  EXPECT_EQ(box_->ShowProgressMessage(4711, 0, FALSE), nullptr) << "no template for the id";
}

}  // namespace
}  // namespace browser_lists_test
