// The photo tab inside the main window built headless from the program's
// skin, with the browser's real explorer list.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/mode/CAppModeMgr.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/items/CYVTessoItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/explorer/CYVWorkHistoryItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseFileInfo.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "mainwnd/window/CExplorerActivation.h"
#include "mainwnd/window/PictureZoomStep.h"
#include "navigator/tabs/CPhotoExplorerTab.h"
#include "navigator/tabs/ExplorerTabRegistration.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "ui/activity/IActivityCtrlFactory.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/mainwnd/controller/QuietAlbumOperations.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"
#include "tests/support/ProgramMenus.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "ui/activity/CBackgroundActivity.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoBoxFlags.h"
#include "skin/controls/button/CRV_UniButton.h"

namespace {

bool Checked(CWnd* tab, UINT id) {
  auto* button = dynamic_cast<CRV_UniButton*>(tab->GetDlgItem(static_cast<int>(id)));
  return button && button->GetCheck() != 0;
}

class PhotoTabTest : public mainwnd_test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    RegisterBrowserLists();
    RegisterExplorerTab();
    for (const char* folder : {"A/B", "C"}) std::filesystem::create_directories(dir_.file(folder));
  }
  void TearDown() override {
    MainWindow::TearDown();
    UnregisterExplorerTab();
    UnregisterBrowserLists();
    ReleaseItemResources();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  CPhotoExplorerTab* Tab() { return dynamic_cast<CPhotoExplorerTab*>(window_->GetMainTab()); }
  CExplorerListBox* List() { return Tab() ? Tab()->GetExplorerList() : nullptr; }
  std::string Folder(const char* name) { return platform::ToDrivePath(dir_.file(name)) + "\\"; }
  void Click(UINT id) {
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
  }
  bool Enabled(UINT id) {
    CWnd* button = Tab()->GetDlgItem(static_cast<int>(id));
    return button && button->IsWindowEnabled();
  }
  CString Shown() { return List() ? List()->GetCurrentPath() : CString(); }
};

// The tab's own mode takes 0 as 1, but the Folder and Database buttons
// show the side the user chose, at once and at the next start.
TEST_F(PhotoTabTest, TheFolderAndDatabaseButtonsShowTheSideChosenLastTime) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  Tab()->SetMode(0);
  EXPECT_EQ(Tab()->GetMode(), 1);
  EXPECT_EQ(CExplorerTab::LoadStoredMode(), 0);
  struct Step {
    UINT click;
    int stored;
  };
  for (const Step& step : {Step{CPhotoExplorerTab::kDatabaseButton, 1}, Step{CPhotoExplorerTab::kFolderButton, 0}}) {
    SCOPED_TRACE(step.click);
    Click(step.click);
    EXPECT_EQ(Tab()->GetMode(), 1);
    EXPECT_EQ(CExplorerTab::LoadStoredMode(), step.stored);
    // The next start: a new window and tab over the same settings.
    window_->DestroyWindow();
    Pump();
    Open();
    ASSERT_NE(Tab(), nullptr);
    EXPECT_EQ(Checked(Tab(), CPhotoExplorerTab::kDatabaseButton), step.stored == 1);
    EXPECT_EQ(Checked(Tab(), CPhotoExplorerTab::kFolderButton), step.stored == 0);
  }
}

TEST_F(PhotoTabTest, AnEmptyHistoryDisablesTheFourButtons) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->GetBrowseHistory()->RemoveAll();
  Tab()->UpdateHistoryButtons();
  for (UINT id : {CExplorerTab::kBack, CExplorerTab::kBackMenu, CExplorerTab::kForward, CExplorerTab::kForwardMenu})
    EXPECT_FALSE(Enabled(id)) << id;
}

// Back, forward and parent move the explorer list through the history the
// list's own moves made, and the buttons follow the history's ends.
TEST_F(PhotoTabTest, BackForwardAndParentMoveTheList) {
  Open();
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A").c_str()));
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A/B").c_str()));
  EXPECT_TRUE(Enabled(CExplorerTab::kBack));
  EXPECT_FALSE(Enabled(CExplorerTab::kForward));
  struct Step {
    UINT button;
    const char* shown;
  };
  const Step steps[] = {
      {CExplorerTab::kBack, "A"},
      {CExplorerTab::kForward, "A/B"},
      {CExplorerTab::kParent, "A"},
  };
  for (const Step& step : steps) {
    Click(step.button);
    EXPECT_EQ(Shown().CompareNoCase(Folder(step.shown).c_str()), 0) << step.button << " shows " << Shown().GetString();
  }
  EXPECT_TRUE(Enabled(CExplorerTab::kBack));
}

// A browse to a place shows it in the list and the path line; one without
// a place tries again when the retry comes, with the newest place of the
// history that is no category, else the start folder.
TEST_F(PhotoTabTest, BrowseToAndItsRetryGoToTheNewestPlaceThatIsNoCategory) {
  Open();
  ASSERT_NE(List(), nullptr);
  CBrowseHistoryList* history = window_->GetBrowseHistory();
  ASSERT_NE(history, nullptr);
  auto* place = new CBFISimple(2950, Folder("A/B").c_str(), nullptr);
  place->AddRef();
  EXPECT_EQ(window_->BrowseTo(place), 1);
  place->Release();
  EXPECT_EQ(Shown().CompareNoCase(Folder("A/B").c_str()), 0) << Shown().GetString();
  EXPECT_EQ(window_->GetInfoText(CKestruneDlg::kExplorerPathText).CompareNoCase(Folder("A/B").c_str()), 0);

  const struct {
    std::vector<std::pair<const char*, int>> entries;
    const char* shown;
  } cases[] = {
      {{{"A", 2950}, {"A/B", 2956}}, "A"},  // the category's place is passed over
      {{{"A/B", 2956}}, "C"},               // only a category: the start folder
      {{}, "C"},
  };
  for (const auto& c : cases) {
    // The list stands elsewhere before the retry; the history is set once
    // the list was read again (which notes its folder there).
    ASSERT_TRUE(Tab()->ChangeFolder(Folder("A/B").c_str()));
    EXPECT_EQ(window_->BrowseTo(nullptr), 0) << "no place to go to";
    EXPECT_EQ(Shown().CompareNoCase(Folder("A/B").c_str()), 0) << "read again where it stands";
    history->RemoveAll();
    for (const auto& [name, listId] : c.entries) history->AddPath(Folder(name).c_str(), listId, nullptr);
    // The start folder follows the list; the user's choice stands in here.
    CExplorerStartFolder::Set(Folder("C").c_str());
    window_->SendMessage(WM_TIMER, CKestruneDlg::kBrowseRetryTimer, 0);
    Pump();
    EXPECT_EQ(Shown().CompareNoCase(Folder(c.shown).c_str()), 0) << c.shown << ": " << Shown().GetString();
    EXPECT_EQ(window_->GetInfoText(CKestruneDlg::kExplorerPathText).CompareNoCase(Shown()), 0) << c.shown;
  }
  CExplorerStartFolder::Reset();
}

TEST_F(PhotoTabTest, ClosingTheTabDestroysItOnce) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  const HWND tab = Tab()->GetSafeHwnd();
  EXPECT_TRUE(window_->CloseExplorerTab());
  EXPECT_EQ(window_->GetMainTab(), nullptr);
  EXPECT_FALSE(::IsWindow(tab));
  EXPECT_FALSE(window_->CloseExplorerTab()) << "there is none left";
}

// A worker's record made without a window finds the tab's indicator
// through the main window.
TEST_F(PhotoTabTest, ARecordWithoutWindowReachesTheTabsIndicator) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  CActivityCtrl* indicator = window_->GetActivityCtrl();
  ASSERT_NE(indicator, nullptr) << "the skin's IDC_BACKGROUND_ACTIVITY made no indicator";
  size_t seen = 0;
  std::thread worker([&] {
    CBackgroundActivity activity("thumbnail", nullptr);
    seen = indicator->GetActivityCount();
  });
  worker.join();
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(indicator->GetActivityCount(), 0u);
  window_->DestroyWindow();
  EXPECT_EQ(GetMainActivityCtrlFactory(), nullptr);
}

TEST_F(PhotoTabTest, TheSizeSliderSetsTheThumbnailSizeAndFollowsIt) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  CRV_Fader* slider = Tab()->GetSizeSlider();
  ASSERT_NE(slider, nullptr) << "the skin's IDC_THUMBSIZE_FADER made no slider";
  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  EXPECT_EQ(slider->GetMaximum(), 1000);
  EXPECT_EQ(slider->GetDefaultValue(), std::lround(1000 * unit.GetDefaultSliderPos())) << "the 100-pixel size";
  EXPECT_EQ(slider->GetValue(), std::lround(1000 * unit.GetSliderPos()));
  EXPECT_EQ(slider->GetStep(), 100) << "a page of the track is a step of \"+\"";

  const struct {
    long value;
    int size;
  } cases[] = {{0, 30}, {1000, 310}, {500, 100}};
  for (const auto& c : cases) {
    slider->SetValue(c.value, true, true);
    Pump();
    EXPECT_EQ(unit.GetThumbsize(), c.size) << "slider at " << c.value;
  }
  // A click on the track left of the thumb pages the size down a step.
  const long before = slider->GetValue();
  slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 9));
  slider->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(9, 9));
  Pump();
  EXPECT_NEAR(slider->GetValue(), before - 100, 1) << "then it sits where the whole-pixel size is";
  const int paged = unit.GetThumbsize();
  EXPECT_LT(paged, 100);
  // "+" moves the size, and the slider follows without reporting back.
  Click(CPhotoExplorerTab::kLarger);
  EXPECT_GT(unit.GetThumbsize(), paged);
  EXPECT_EQ(slider->GetValue(), std::lround(1000 * unit.GetSliderPos()));
}

// In the strip the slider shows the zoom of the picture above it, and
// moving it there reports nothing back; out of the strip it shows the
// thumbnail size again.
TEST_F(PhotoTabTest, InTheStripTheSliderShowsThePicturesZoom) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(window_->ActivateList(2950, 0, false));
  ASSERT_NE(explorer, nullptr);
  CRV_Fader* slider = Tab()->GetSizeSlider();
  ASSERT_NE(slider, nullptr);
  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  window_->SwitchView(4);
  const int size = unit.GetThumbsize();
  const struct {
    double factor;
    long position;
  } cases[] = {{2.0, 651}, {0.1, 0}, {10.0, 1000}, {1.0, 500}};
  for (const auto& c : cases) {
    window_->OnPictureZoomChanged(c.factor);
    Pump();
    EXPECT_EQ(slider->GetValue(), c.position) << c.factor;
    EXPECT_EQ(unit.GetThumbsize(), size) << "the thumbnails keep their size at " << c.factor;
  }
  window_->OnPictureZoomChanged(2.0);
  window_->SwitchView(2);
  EXPECT_EQ(slider->GetValue(), std::lround(1000 * unit.GetSliderPos())) << "the thumbnail size again";
}

// The back and forward menus list the history's entries, nearest first,
// where their resource says "empty", which goes; a side with nothing to
// list makes no menu.
TEST_F(PhotoTabTest, TheHistoryMenusListTheEntriesInPlaceOfEmpty) {
  lumira::test::ProgramMenus menus(LUMIRA_MAKE_MENUS, {959});
  ASSERT_TRUE(menus.ok());
  Open();
  ASSERT_NE(List(), nullptr);
  for (const char* folder : {"A", "A/B", "C"}) ASSERT_TRUE(Tab()->ChangeFolder(Folder(folder).c_str()));
  // Each item's command is its place in the menu; no "empty" stays.
  const auto entries = [this](bool back) {
    CRV_Menu menu;
    if (!Tab()->BuildHistoryMenu(menu, back)) return -1;
    const int count = static_cast<int>(menu.GetMenuItemCount());
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(menu.GetMenuItemID(i), 3140u + static_cast<UINT>(i));
      CString text;
      menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
      EXPECT_FALSE(text.IsEmpty() || text == "empty") << i;
    }
    return count;
  };
  const int back = entries(true);
  EXPECT_GE(back, 2) << "A/B and A at least";
  EXPECT_EQ(entries(false), -1) << "nothing ahead";
  Click(CExplorerTab::kBack);
  EXPECT_EQ(entries(true), back - 1);
  EXPECT_EQ(entries(false), 1);
}

// The size button's menu comes from its resources: the thumbnail sizes,
// "allign to list size" checked while whole columns fill the list and
// switching that; in the strip the zoom, every item live.
TEST_F(PhotoTabTest, TheSizeMenuOffersTheSizesOrInTheStripTheZoom) {
  lumira::test::ProgramMenus menus(LUMIRA_MAKE_MENUS,
                                   {CPhotoExplorerTab::kThumbSizeMenuId, CPhotoExplorerTab::kZoomMenuId});
  ASSERT_TRUE(menus.ok());
  Open();
  ASSERT_NE(Tab(), nullptr);
  ASSERT_NE(window_->ActivateList(2950, 0, false), nullptr);
  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  const BOOL quantize = unit.IsQuantize();
  const std::vector<UINT> sizes = {35090, 35093, 35094, 0, 35091};
  const std::vector<UINT> zoom = {34284, 34281, 34282, 0, 34283, 34293, 34294, 0, 35011};
  const struct {
    const char* what;
    int view;
    BOOL quantize;
    std::vector<UINT> items;
    std::vector<UINT> live;
    UINT checked;  // 0: none of the items
  } rows[] = {
      {"thumbnails fitted", 2, TRUE, sizes, {35090, 35093, 35094, 35091}, 35091},
      {"thumbnails as set", 2, FALSE, sizes, {35090, 35093, 35094, 35091}, 0},
      {"the strip", 4, TRUE, zoom, {34284, 34281, 34282, 34283, 34293, 34294, 35011}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    unit.SetQuantize(row.quantize);
    window_->SwitchView(row.view);
    CRV_Menu menu;
    ASSERT_TRUE(Tab()->BuildSizeMenu(menu));
    std::vector<UINT> items, live;
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
      const UINT id = menu.GetMenuItemID(i);
      items.push_back(id);
      const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
      if (id && !(state & MF_GRAYED)) live.push_back(id);
      if (id && id != 35011) EXPECT_EQ((state & MF_CHECKED) != 0, id == row.checked) << id;
    }
    EXPECT_EQ(items, row.items);
    EXPECT_EQ(live, row.live);
  }
  window_->SwitchView(2);
  for (BOOL after : {FALSE, TRUE}) {
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(CPhotoExplorerTab::kFitToListCommand, 0), 0);
    EXPECT_EQ(unit.IsQuantize(), after) << "the menu's switch";
  }
  unit.SetQuantize(quantize);
}

// The program makes no database list (2954) yet, so only the explorer
// list's side of the view switch can be shown here.
TEST_F(PhotoTabTest, TheExplorerListTakesEachViewTheMainWindowSwitchesTo) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(window_->ActivateList(2950, 0, false));
  ASSERT_NE(explorer, nullptr);
  for (int mode : {1, 4, 2, 3}) {
    window_->SwitchView(mode);
    EXPECT_EQ(explorer->GetViewType(), mode);
  }
  window_->SwitchView(9);
  EXPECT_EQ(explorer->GetViewType(), 3) << "no mode beyond 6";
}

// The view button goes to the strip and back to the view the list had
// before; the button is checked exactly while the strip shows, also when
// the view was switched elsewhere (the View menu).
TEST_F(PhotoTabTest, TheViewButtonTogglesTheStripAndReturnsToTheViewBefore) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(window_->ActivateList(2950, 0, false));
  ASSERT_NE(explorer, nullptr);
  for (int before : {2, 3, 1}) {
    window_->SwitchView(before);
    EXPECT_FALSE(Checked(Tab(), CExplorerTab::kViewButton)) << before;
    Click(CExplorerTab::kViewButton);
    EXPECT_EQ(explorer->GetViewType(), 4) << "from " << before;
    EXPECT_TRUE(Checked(Tab(), CExplorerTab::kViewButton)) << before;
    Click(CExplorerTab::kViewButton);
    EXPECT_EQ(explorer->GetViewType(), before);
    EXPECT_FALSE(Checked(Tab(), CExplorerTab::kViewButton)) << before;
  }
  window_->SwitchView(4);
  EXPECT_TRUE(Checked(Tab(), CExplorerTab::kViewButton)) << "the View menu's strip";
}

// The pictures handed to the preview.
class ShownPictures : public RegisteredPictureView {
 public:
  bool ShowPicture(const char* path, const char*) override {
    shown.emplace_back(path);
    return true;
  }
  std::string GetShownPicture() override { return shown.empty() ? std::string() : shown.back(); }
  std::vector<std::string> shown;
};

// The strip shows one photo above it: entered with none chosen, it takes
// the list's first photo (past the folders), not the engine's idle
// picture; entered over a chosen photo, that one; a folder without photos
// leaves the preview alone. The photo on show is not handed over again.
TEST_F(PhotoTabTest, TheStripShowsTheChosenPhotoOrTheFirstWhenNoneIsChosen) {
  std::filesystem::create_directories(dir_.file("P/sub"));
  for (const char* name : {"P/b.jpg", "P/c.jpg"}) {
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file(name)}, &code);
    ASSERT_EQ(code, 0);
  }
  Open();
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("P").c_str()));
  const auto row = [&](const char* name) { return List()->FindItemByPath((Folder("P") + name).c_str(), nullptr); };
  for (int i = 0; i < 1000 && !(row("b.jpg") && row("c.jpg")); ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(row("b.jpg"), nullptr);
  ASSERT_NE(row("c.jpg"), nullptr);
  ShownPictures view;
  const auto toStripAndBack = [&] {
    Click(CExplorerTab::kViewButton);
    EXPECT_EQ(List()->GetViewType(), CPhotoExplorerTab::kStripView);
    Click(CExplorerTab::kViewButton);
  };
  List()->SelectAll(false);
  if (CRV_RVTLCViewItem* folder = row("sub")) List()->SetCaret(folder);
  toStripAndBack();
  ASSERT_EQ(view.shown, std::vector<std::string>{Folder("P") + "b.jpg"}) << "none chosen: the first photo";
  EXPECT_EQ(List()->GetFirstSelectedItem(), row("b.jpg")) << "and it is chosen, as the strip shows it";
  toStripAndBack();
  EXPECT_EQ(view.shown.size(), 1u) << "the photo on show is not handed over again";
  List()->SelectAll(false);
  List()->SelectItem(row("c.jpg"), true, false);
  List()->SetCaret(row("c.jpg"));
  toStripAndBack();
  EXPECT_EQ(view.shown.back(), Folder("P") + "c.jpg") << "the chosen photo";
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A").c_str()));
  Pump();
  const size_t before = view.shown.size();
  toStripAndBack();
  EXPECT_EQ(view.shown.size(), before) << "a folder without photos";
}

// Fit and 1:1 need the strip: a remembered "yes" switches to it without a
// box, a remembered "no" leaves the list's view.
TEST_F(PhotoTabTest, FitAndActualSizeAskForTheStripFirst) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(window_->ActivateList(2950, 0, false));
  ASSERT_NE(explorer, nullptr);
  // The answers are looked up for the application's boxes.
  CWinApp application;
  CreateNotToShowAgainStore();
  const struct {
    UINT button, question;
    UINT answer;
    int view;
  } cases[] = {
      {CPhotoExplorerTab::kFit, CKestruneDlg::kFitNeedsStripText, IDNO, 2},
      {CPhotoExplorerTab::kFit, CKestruneDlg::kFitNeedsStripText, IDYES, 4},
      {CPhotoExplorerTab::kActualSize, CKestruneDlg::kActualSizeNeedsStripText, IDNO, 2},
      {CPhotoExplorerTab::kActualSize, CKestruneDlg::kActualSizeNeedsStripText, IDYES, 4},
  };
  for (const auto& c : cases) {
    window_->SwitchView(2);
    GetNotToShowAgainStore()->ClearAll();
    GetNotToShowAgainStore()->Remember(c.question, c.answer);
    Click(c.button);
    EXPECT_EQ(explorer->GetViewType(), c.view) << c.button << " answered " << c.answer;
    EXPECT_EQ(Checked(Tab(), CExplorerTab::kViewButton), c.view == 4) << c.button;
  }
  DestroyNotToShowAgainStore();
}

TEST_F(PhotoTabTest, TheMainWindowSetsAndReadsTheTabsPathLine) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  EXPECT_EQ(window_->GetInfoText(CKestruneDlg::kExplorerPathText), Shown()) << "the list's folder at start";
  window_->SetInfoText(CKestruneDlg::kExplorerPathText, "C:\\Pictures\\");
  EXPECT_EQ(window_->GetInfoText(CKestruneDlg::kExplorerPathText), "C:\\Pictures\\");
  EXPECT_EQ(Tab()->GetPathText(), "C:\\Pictures\\");
}

TEST_F(PhotoTabTest, TheWorkHistoryKeepsFortyFoldersAcrossWindows) {
  Open();
  CBrowseHistoryList* work = window_->GetWorkHistory();
  EXPECT_EQ(GetWorkHistoryList(), work) << "the explorer's \"Progress\" place lists it";
  for (int n = 0; n < 45; ++n) work->AddPath(("C:\\Work\\" + std::to_string(n) + "\\").c_str(), 2950, nullptr);
  EXPECT_EQ(work->GetCount(), 40);
  window_->DestroyWindow();
  EXPECT_EQ(GetWorkHistoryList(), nullptr);

  CBrowseHistoryList stored;
  stored.SetLimit(100);
  stored.Load("WorkHistory");
  ASSERT_EQ(stored.GetCount(), 40) << "saved at closing";
  char text[80] = {};
  stored.GetText(39, text, sizeof text);
  EXPECT_STREQ(text, "C:\\Work\\44\\");
}

}  // namespace

namespace {

std::vector<std::string> Children(CExplorerListBox* tree, CRV_RVTLCViewItem* node) {
  std::vector<std::string> names;
  for (CRV_RVTLCViewItem* child = tree->GetFirstChildItem(node); child; child = tree->GetNextSiblingItem(child))
    names.emplace_back(child->text);
  return names;
}

CRV_RVTLCViewItem* FindProgressNode(CExplorerListBox* tree) {
  std::vector<CRV_RVTLCViewItem*> pending{tree->GetFirstChildItem(nullptr)};
  while (!pending.empty()) {
    for (CRV_RVTLCViewItem* item = pending.back(); item; item = tree->GetNextSiblingItem(item)) {
      if (dynamic_cast<CYVWorkHistoryItem*>(item)) return item;
      if (CRV_RVTLCViewItem* child = tree->GetFirstChildItem(item)) pending.insert(pending.begin(), child);
    }
    pending.pop_back();
  }
  return nullptr;
}

// Each folder the explorer goes to joins the work history once, newest
// last; a place that is no folder on a drive does not. The desktop tree's
// opened "Progress" node lists the newest folder first at once.
TEST_F(PhotoTabTest, TheExplorersFoldersJoinTheWorkHistoryAndTheTreesProgressNode) {
  Open();
  ASSERT_NE(List(), nullptr);
  CBrowseHistoryList* work = window_->GetWorkHistory();
  work->RemoveAll();
  auto* tree = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2957));
  ASSERT_NE(tree, nullptr) << "the desktop tree is the first topic";
  CRV_RVTLCViewItem* progress = FindProgressNode(tree);
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("C").c_str()));
  tree->FillWorkHistory(work, progress);
  ASSERT_EQ(Children(tree, progress), std::vector<std::string>{"C"});

  const struct {
    std::string place;
    std::vector<std::string> work;  // oldest first
    const char* newest;             // the first row under "Progress"
  } cases[] = {
      {Folder("A"), {"C", "A"}, "A"},
      {Folder("A/B"), {"C", "A", "A/B"}, "B"},
      {Folder("C"), {"A", "A/B", "C"}, "C"},  // moves up, not twice
      {"DRIVELIST\\", {"A", "A/B", "C"}, "C"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Tab()->ChangeFolder(c.place.c_str())) << c.place;
    ASSERT_EQ(work->GetCount(), static_cast<int>(c.work.size())) << c.place;
    for (size_t i = 0; i < c.work.size(); ++i) {
      char text[MAX_PATH] = {};
      work->GetText(static_cast<int>(i), text, sizeof text);
      EXPECT_EQ(CString(text).CompareNoCase(Folder(c.work[i].c_str()).c_str()), 0) << c.place << " #" << i << " " << text;
    }
    const std::vector<std::string> rows = Children(tree, progress);
    ASSERT_FALSE(rows.empty()) << c.place;
    EXPECT_EQ(rows.front(), c.newest) << c.place;
  }
}

// An opened or played file takes the explorer's work history to its
// folder; only the explorer's own files do, and a name without a folder
// adds nothing.
TEST_F(PhotoTabTest, AFileOpenedFromTheExplorerBringsItsFolderIntoTheWorkHistory) {
  Open();
  CBrowseHistoryList* work = window_->GetWorkHistory();
  ASSERT_NE(work, nullptr);
  const struct {
    std::string path;
    int listId;
    bool joins;
  } cases[] = {
      {Folder("D") + "photo.jpg", 2950, true},
      {Folder("D/E") + "song.mp3", 2950, true},
      {Folder("F") + "photo.jpg", 2951, false},
      {"photo.jpg", 2950, false},
      {"", 2950, false},
  };
  for (const auto& c : cases) {
    work->RemoveAll();
    EXPECT_EQ(window_->SyncFolderListOfFile(c.path, c.listId), c.joins) << c.path << " of " << c.listId;
    ASSERT_EQ(work->GetCount(), c.joins ? 1 : 0) << c.path;
    if (!c.joins) continue;
    char text[MAX_PATH] = {};
    work->GetText(0, text, sizeof text);
    EXPECT_EQ(CString(text).CompareNoCase(c.path.substr(0, c.path.find_last_of('\\') + 1).c_str()), 0) << text;
  }
}

// A video opened from the explorer waits until the mouse button is up; a
// folder change, a drop, or the next open through the tab, drops what
// waits.
TEST_F(PhotoTabTest, AVideoOpensOnceTheButtonIsUpUnlessSomethingElseCameFirst) {
  std::filesystem::create_directories(dir_.file("V/Sub"));
  { std::ofstream(dir_.file("V/clip.mp4"), std::ios::binary) << std::string(64, '\0'); }
  Open();
  ASSERT_NE(List(), nullptr);
  const std::string video = Folder("V") + "clip.mp4";
  const std::string folder = Folder("V/Sub");
  auto pointAt = [&](const std::string& path) {
    ASSERT_TRUE(Tab()->ChangeFolder(Folder("V").c_str()));
    CRV_RVTLCViewItem* row = List()->FindItemByPath(path.c_str(), nullptr);
    if (!row) row = List()->FindItemByPath(path.substr(0, path.size() - 1).c_str(), nullptr);
    ASSERT_NE(row, nullptr) << path;
    List()->SelectItem(row, true, false);
  };
  enum class Then { Tick, FolderChange, OpenFolderRow, Drop };
  const struct {
    Then then;
    const char* what;
  } cases[] = {
      {Then::Tick, "the button is up at the tick"},
      {Then::FolderChange, "the list went elsewhere"},
      {Then::OpenFolderRow, "a folder row was opened next"},
      {Then::Drop, "something was dropped on a list"},
  };
  for (const auto& c : cases) {
    pointAt(video);
    EXPECT_EQ(window_->OnExplorerSelectionPlay(), 0) << c.what << ": not at once";
    EXPECT_TRUE(window_->IsDelayedOpenPending()) << c.what;
    switch (c.then) {
      case Then::Tick:
        window_->SendMessage(WM_TIMER, CTessoGUI_Vistorb::kDelayedOpenTimer, 0);
        break;
      case Then::FolderChange:
        ASSERT_TRUE(Tab()->ChangeFolder(Folder("C").c_str()));
        break;
      case Then::OpenFolderRow: {
        CRV_RVTLCViewItem* row = List()->FindItemByPath(folder.c_str(), nullptr);
        if (!row) row = List()->FindItemByPath(folder.substr(0, folder.size() - 1).c_str(), nullptr);
        ASSERT_NE(row, nullptr);
        List()->SelectItem(row, true, false);
        OpenExplorerItem();
        EXPECT_EQ(Shown().CompareNoCase(Folder("V").c_str()), 0) << "the folder row leaves the list where it is";
        EXPECT_TRUE(List()->GetControlWindow()->IsWindowEnabled());
        break;
      }
      case Then::Drop: {
        // An empty drag's container: the drop itself moves nothing.
        auto* dragged = new CRV_RVTLCDropContainer(nullptr, nullptr);
        dragged->AddRef();
        window_->SendMessage(CMasterTab::kDropDoneMessage, 0, reinterpret_cast<LPARAM>(dragged));
        dragged->Release();
        break;
      }
    }
    EXPECT_FALSE(window_->IsDelayedOpenPending()) << c.what;
  }
  // Anything but a video opens at once.
  pointAt(folder);
  window_->OnExplorerSelectionPlay();
  EXPECT_FALSE(window_->IsDelayedOpenPending());
}

// The status line dates the photos by their capture dates, as the camera
// wrote them, once the list has read them: every row while none is
// selected, one selected photo by its month, two by the months of the
// earliest and the latest; a selected row that goes leaves the rest.
TEST_F(PhotoTabTest, TheStatusLineDatesThePhotosByTheirCaptureDates) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
  std::filesystem::create_directories(dir_.file("D"));
  const struct {
    const char* name;
    const char* taken;
  } photos[] = {{"march.jpg", "2024:03:10 12:00:00"}, {"may.jpg", "2024:05:20 08:30:00"}};
  for (const auto& photo : photos) {
    const std::string path = dir_.file((std::string("D/") + photo.name).c_str());
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", path}, &code);
    ASSERT_EQ(code, 0);
    lumira::test::RunProgram(
        {"exiftool", "-q", "-overwrite_original", std::string("-DateTimeOriginal=") + photo.taken, path}, &code);
    ASSERT_EQ(code, 0);
  }
  std::setlocale(LC_TIME, "C");
  Open();
  ASSERT_NE(List(), nullptr);
  // The rows on show are read, as the list draws them.
  window_->MoveWindow(0, 0, 1000, 700);
  window_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("D").c_str()));
  const auto line = [&] {
    CString text;
    if (CWnd* status = Tab()->GetDlgItem(static_cast<int>(CPhotoExplorerTab::kStatusLine))) status->GetWindowText(text);
    return std::string(text.GetString());
  };
  // The files are read in the background; the line follows within 10 s.
  const auto waitFor = [&](const std::string& part) {
    for (int i = 0; i < 1000 && line().find(part) == std::string::npos; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return line();
  };
  EXPECT_NE(waitFor(" | March 2024 - May 2024").find(" | March 2024 - May 2024"), std::string::npos)
      << "no selection: every row, " << line();
  EXPECT_EQ(line().rfind("2 Files/Folders | ", 0), 0u) << line();
  // Grouped, the rows stand under their groups' headers and still count.
  List()->SetGrouped(TRUE);
  ASSERT_TRUE(List()->IsGroupingActive());
  List()->SelectAll(false);
  Tab()->UpdateStatusLine();
  EXPECT_EQ(line().rfind("2 Files/Folders | ", 0), 0u) << "grouped: " << line();
  EXPECT_NE(line().find(" | March 2024 - May 2024"), std::string::npos) << "grouped: " << line();
  List()->SetGrouped(FALSE);
  const auto row = [&](const char* name) { return List()->FindItemByPath((Folder("D") + name).c_str(), nullptr); };
  ASSERT_NE(row("march.jpg"), nullptr);
  ASSERT_NE(row("may.jpg"), nullptr);
  List()->SelectItem(row("march.jpg"), true, false);
  EXPECT_NE(waitFor(" | March 2024 | march.jpg").find(" | March 2024 | march.jpg"), std::string::npos) << line();
  EXPECT_EQ(line().rfind("2 Files/Folders | ", 0), 0u) << line();
  List()->SelectItem(row("may.jpg"), true, true);
  EXPECT_NE(waitFor(" | March 2024 - May 2024").find(" | March 2024 - May 2024"), std::string::npos) << line();
  EXPECT_EQ(line().rfind("2 Files/Folders | ", 0), 0u) << line();
  List()->SelectItem(row("may.jpg"), false, true);
  Pump();
  List()->DeleteItem(row("march.jpg"));
  EXPECT_EQ(line().rfind("1 Files/Folders | ", 0), 0u) << line();
  EXPECT_EQ(line().substr(line().size() - 11), " | May 2024") << line();
}

// Records the files handed to the album.
class AlbumAdds : public mainwnd_test::QuietAlbumOperations {
 public:
  AlbumAdds() { SetAlbumOperations(this); }
  ~AlbumAdds() override { SetAlbumOperations(nullptr); }
  int AddFilesToAlbum(const CFileInfoArray& files, int, bool, bool) override {
    for (int i = 0; i < files.GetCount(); ++i) added.emplace_back(files.GetAt(i)->GetPath());
    return -1;
  }
  std::vector<std::string> added;
};

// "To album" stands in the tab while the album panel, which has its own,
// is closed, and hands the explorer's selected photos to the album.
TEST_F(PhotoTabTest, ToAlbumStandsWhileTheAlbumPanelIsClosedAndAddsTheSelection) {
  std::filesystem::create_directories(dir_.file("P"));
  for (const char* name : {"P/a.jpg", "P/b.jpg"}) {
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file(name)}, &code);
    ASSERT_EQ(code, 0);
  }
  AlbumAdds albums;
  Open();
  ASSERT_NE(List(), nullptr);
  window_->ShowWindow(SW_SHOW);
  CWnd* button = Tab()->GetDlgItem(static_cast<int>(CPhotoExplorerTab::kAddToAlbum));
  ASSERT_NE(button, nullptr) << "the skin's IDC_BTN_ADD_TO_PLAYLIST";
  for (bool panel : {true, false}) {
    window_->SetAlbumMode(panel);
    EXPECT_EQ(button->IsWindowVisible() != FALSE, !panel) << (panel ? "panel open" : "panel closed");
  }
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("P").c_str()));
  CRV_RVTLCViewItem* row = List()->FindItemByPath((Folder("P") + "a.jpg").c_str(), nullptr);
  ASSERT_NE(row, nullptr);
  List()->SelectAll(false);
  List()->SelectItem(row, true, false);
  Click(CPhotoExplorerTab::kAddToAlbum);
  ASSERT_EQ(albums.added.size(), 1u);
  EXPECT_EQ(CString(albums.added[0].c_str()).CompareNoCase((Folder("P") + "a.jpg").c_str()), 0) << albums.added[0];
}

// The easy mode shows the plain thumbnails in name order and hides the
// sort and drive tools the skin's mode file lists; the expert mode shows
// them again, with "To album" while the album panel is closed, and leaves
// the view and the order as the user sets them.
TEST_F(PhotoTabTest, TheTabFollowsTheEasyAndTheExpertMode) {
  // A manager of its own reads this test's skin.
  if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->OnApplicationClosing();
  CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  Open();
  ASSERT_NE(List(), nullptr);
  window_->ShowWindow(SW_SHOW);
  const auto shown = [&](UINT id) {
    CWnd* control = Tab()->GetDlgItem(static_cast<int>(id));
    return control && control->IsWindowVisible();
  };
  const UINT expertOnly[] = {CExplorerTab::kDrives, CExplorerTab::kReverseSort, CExplorerTab::kSortMenu};
  const auto expectEasy = [&](const char* when) {
    EXPECT_EQ(List()->GetViewType(), CPhotoExplorerTab::kPlainThumbnailView) << when;
    EXPECT_EQ(List()->GetSortColumn(), CPhotoExplorerTab::kEasySortColumn) << when;
    EXPECT_FALSE(List()->IsSortDescending()) << when;
    for (UINT id : expertOnly) EXPECT_FALSE(shown(id)) << when << ": " << id;
  };
  expectEasy("at the start");
  window_->SetAlbumMode(false);
  CAppModeMgr::GetInstance()->SetMode(eAppModeExpert);
  for (UINT id : expertOnly) EXPECT_TRUE(shown(id)) << "expert: " << id;
  EXPECT_TRUE(shown(CPhotoExplorerTab::kAddToAlbum)) << "expert, album panel closed";
  window_->SwitchView(CPhotoExplorerTab::kThumbnailView);
  List()->SetSortColumn(CTessoBaseListbox::kSortSize, true);
  Pump();
  EXPECT_EQ(List()->GetViewType(), CPhotoExplorerTab::kThumbnailView) << "expert keeps the view";
  CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  expectEasy("back in easy mode");
}

// "Convert" acts on the folder's files: greyed for a folder without rows
// and for a selection that holds a detached folder entry, which stands for
// no files of its own.
TEST_F(PhotoTabTest, ConvertIsGreyedWhereTheListHasNothingToConvert) {
  int code = -1;
  lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("A/p.jpg")}, &code);
  ASSERT_EQ(code, 0);
  Open();
  ASSERT_NE(List(), nullptr);
  ASSERT_NE(Tab()->GetDlgItem(static_cast<int>(CExplorerTab::kRipSelection)), nullptr) << "the skin's IDC_COPY_RIP_SEL";
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("C").c_str()));
  Pump();
  EXPECT_FALSE(Enabled(CExplorerTab::kRipSelection)) << "an empty folder";
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A").c_str()));
  Pump();
  EXPECT_TRUE(Enabled(CExplorerTab::kRipSelection)) << "a folder with a photo and a sub folder";
  CRV_RVTLCViewItem* row = List()->FindItemByPath(Folder("A/B").c_str(), nullptr);
  if (!row) row = List()->FindItemByPath(Folder("A/B").substr(0, Folder("A/B").size() - 1).c_str(), nullptr);
  ASSERT_NE(row, nullptr);
  auto* item = dynamic_cast<CYVTessoItem*>(row);
  ASSERT_NE(item, nullptr);
  List()->SelectItem(row, false, false);
  Pump();
  item->GetFileInfo(TRUE)->m_stateB |= CFileInfo::B1_Fixed;
  List()->SelectItem(row, true, false);
  Pump();
  EXPECT_FALSE(Enabled(CExplorerTab::kRipSelection)) << "a detached folder selected beside the photo";
  item->GetFileInfo(TRUE)->m_stateB &= static_cast<WORD>(~CFileInfo::B1_Fixed);
  List()->SelectItem(row, false, false);
  Pump();
  EXPECT_TRUE(Enabled(CExplorerTab::kRipSelection));
}

// A place of the navigator shown in the explorer (a category here).
class NamedPlace : public CBrowseFileInfo {
 public:
  NamedPlace(int listId, const char* text) : listId_(listId), text_(text) {}
  LONG AddRef() override { return ++references_; }
  LONG Release() override {
    const LONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  int GetListId() override { return listId_; }
  const char* GetDisplayText() override { return text_.c_str(); }

 private:
  LONG references_ = 0;
  int listId_;
  std::string text_;
};

// The title names the place the explorer shows: a folder by its last name,
// the drive list and the work history by their names, any other place (a
// category, a database result) as the place names itself.
// The window's preview panel is the tab's size slider, the control the
// zoom commands and the engine's refreshes move.
TEST_F(PhotoTabTest, ThePreviewPanelIsTheTabsSizeSlider) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  CWnd* slider = Tab()->GetDlgItem(CPhotoExplorerTab::kSizeSlider);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(window_->GetPreviewPanel(), slider);
}

TEST_F(PhotoTabTest, TheTitleNamesThePlaceTheExplorerShows) {
  Open();
  ASSERT_NE(List(), nullptr);
  const auto title = [&] {
    CString text;
    if (CWnd* line = Tab()->GetDlgItem(static_cast<int>(CPhotoExplorerTab::kTitleLine))) line->GetWindowText(text);
    return std::string(text.GetString());
  };
  // The skin's symbol beside the title, by the kind of place.
  const auto icon = [&] {
    auto* line = dynamic_cast<CRV_Static*>(Tab()->GetDlgItem(static_cast<int>(CPhotoExplorerTab::kTitleLine)));
    return line && line->GetFrameCount() == CPhotoExplorerTab::kPlaceIconCount ? static_cast<int>(line->GetFrame())
                                                                               : -1;
  };
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A/B").c_str()));
  EXPECT_EQ(title(), "B");
  EXPECT_EQ(icon(), 3) << "a folder";
  Click(CExplorerTab::kDrives);
  EXPECT_EQ(title(), "Computer");
  ASSERT_TRUE(Tab()->ChangeFolder(kWorkHistoryPath));
  EXPECT_EQ(title(), "Progress");
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A").c_str()));
  List()->SwitchToState(new NamedPlace(2956, "Holidays"));
  EXPECT_EQ(title(), "Holidays") << "a category";
  EXPECT_EQ(icon(), 0) << "a category";
}

}  // namespace

namespace {

// The tab's album toggle opens and closes the album panel beside the
// browser, and follows the panel when the main window's own button moves it.
// The tab fills the main splitter's first pane; its own splitter holds
// the navigator (the skin's width) and right of it the lists, below the
// tools. The album panel beside it takes the area's whole height, and the
// panes come back to the main window when the tab goes.
TEST_F(PhotoTabTest, TheTabsSplitterHoldsTheNavigatorAndTheLists) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->SetAlbumMode(false);
  Pump();
  const auto place = [this](CWnd& part) {
    RECT rect{};
    part.GetWindowRect(&rect);
    window_->ScreenToClient(&rect);
    return rect;
  };
  CWnd* mainArea = window_->GetDlgItem(CKestruneDlg::kMainArea);
  ASSERT_NE(mainArea, nullptr);
  const RECT area = place(*mainArea);
  CWnd& navigator = window_->GetNavigatorPane();
  CWnd& lists = window_->GetListArea();
  ASSERT_TRUE(navigator.GetSafeHwnd() && lists.GetSafeHwnd());
  EXPECT_TRUE(::IsChild(Tab()->GetSplitterFrame().GetSafeHwnd(), navigator.GetSafeHwnd()));
  EXPECT_TRUE(::IsChild(Tab()->GetSplitterFrame().GetSafeHwnd(), lists.GetSafeHwnd()));
  const RECT tab = place(*Tab());
  const RECT nav = place(navigator);
  const RECT list = place(lists);
  EXPECT_TRUE(::EqualRect(&tab, &area)) << "the tab fills the area while the album panel is closed";
  EXPECT_EQ(nav.left, area.left);
  EXPECT_EQ(nav.top, area.top + Tab()->GetStripHeight());
  EXPECT_EQ(nav.right - nav.left, 256) << "the skin's TABSPLITTERFRAME MinLeft";
  EXPECT_EQ(nav.bottom, area.bottom);
  EXPECT_EQ(list.left, nav.right + 4) << "the bar between them";
  EXPECT_EQ(list.top, nav.top);
  EXPECT_EQ(list.right, area.right);
  EXPECT_EQ(list.bottom, area.bottom);

  window_->SetAlbumMode(true);
  Pump();
  CWnd* album = window_->GetDestinationPane();
  if (album) {
    const RECT panel = place(*album);
    const RECT narrowed = place(*Tab());
    EXPECT_EQ(panel.top, area.top) << "the album panel stands beside the tab, not under its tools";
    EXPECT_EQ(panel.right, area.right);
    EXPECT_LT(narrowed.right, panel.left);
    EXPECT_EQ(place(lists).right, narrowed.right);
  }
  window_->SetAlbumMode(false);

  ASSERT_TRUE(window_->CloseExplorerTab());
  EXPECT_TRUE(::IsChild(window_->GetSafeHwnd(), navigator.GetSafeHwnd()));
  EXPECT_TRUE(::IsChild(window_->GetSplitterFrame().GetSafeHwnd(), lists.GetSafeHwnd()))
      << "the lists are the main splitter's first pane again";
}

TEST_F(PhotoTabTest, TheAlbumToggleOpensAndClosesTheAlbumPanelAndFollowsIt) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->SetAlbumMode(false);
  ASSERT_NE(Tab()->GetDlgItem(static_cast<int>(CMasterTab::kDestinationToggle)), nullptr)
      << "the skin's IDC_BTN_TOGGLE_DST_NAVI";
  enum class By { TabClick, MainButton, TabSetter };
  const struct {
    By by;
    bool shownAfter;
    const char* what;
  } steps[] = {
      {By::TabClick, true, "a click opens the closed panel"},
      {By::TabClick, false, "a second click closes it"},
      {By::MainButton, true, "the main window's toggle opens it"},
      {By::TabSetter, true, "asking for what is shown changes nothing"},
      {By::TabSetter, false, "asking for the closed panel closes it"},
  };
  for (const auto& step : steps) {
    const bool before = window_->IsAlbumMode();
    switch (step.by) {
      case By::TabClick:
        Click(CMasterTab::kDestinationToggle);
        break;
      case By::MainButton:
        window_->SendMessage(WM_COMMAND, MAKEWPARAM(CTessoGUI_Vistorb::kAlbumModeButton, 0), 0);
        Pump();
        break;
      case By::TabSetter:
        EXPECT_EQ(Tab()->SetDestinationToggle(step.shownAfter), before) << step.what;
        break;
    }
    EXPECT_EQ(window_->IsAlbumMode(), step.shownAfter) << step.what;
    EXPECT_EQ(Checked(Tab(), CMasterTab::kDestinationToggle), step.shownAfter) << step.what;
  }
  window_->SetAlbumMode(false);
}

}  // namespace

namespace {

// A folder of the work history is still reached at its own place in the
// folder tree, not under "Progress" (whose rows would make the arrow keys
// walk the history instead of the folders).
TEST_F(PhotoTabTest, TheFolderTreeReachesAWorkFolderAtItsOwnPlace) {
  Open();
  ASSERT_NE(List(), nullptr);
  for (const char* folder : {"A", "A/B", "C"}) ASSERT_TRUE(Tab()->ChangeFolder(Folder(folder).c_str()));
  ASSERT_GE(window_->GetWorkHistory()->GetCount(), 3);
  auto* tree = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2957));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->NavigateTo(Folder("A/B").c_str(), nullptr));
  CRV_RVTLCViewItem* node = tree->GetFirstSelectedItem();
  ASSERT_NE(node, nullptr);
  auto* row = dynamic_cast<CYVTessoItem*>(node);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetFileInfo(TRUE), nullptr);
  EXPECT_EQ(CString(row->GetFileInfo(TRUE)->GetPath()).CompareNoCase(Folder("A/B").c_str()), 0);
  CRV_RVTLCViewItem* parent = tree->GetParentItem(node);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(dynamic_cast<CYVWorkHistoryItem*>(parent), nullptr) << "reached under Progress";
  EXPECT_EQ(std::string(parent->text), "A");
}

}  // namespace

namespace {

// The picture view's zoom as the engine keeps it: a factor, 0 while the
// picture fits the preview; the sides fit at the factors of a picture
// four times as wide as the preview and a quarter as high.
class ZoomingView : public RegisteredPictureView {
 public:
  bool FitPicture() override { return Take("fit", 0); }
  bool SetPictureZoom(double factor) override { return Take("zoom", factor); }
  bool FitPictureAlong(bool height) override { return Take(height ? "height" : "width", height ? 4.0 : 0.25); }
  bool StepPictureZoom(bool in) override { return Take(in ? "in" : "out", zoom * (in ? 1.25 : 0.8)); }
  double GetPictureZoom() override { return zoom; }
  bool Take(const char* what, double factor) {
    calls.emplace_back(what);
    zoom = factor;
    return true;
  }
  std::vector<std::string> calls;
  double zoom = 1.0;
};

// Every zoom command of the strip's menu is live and zooms the picture
// above the strip, as do the picture windows' zoom keys; the slider shows
// the zoom that results. Out of the strip, where no picture shows, the
// menu's zoom and the keys leave the picture alone.
TEST_F(PhotoTabTest, TheStripsZoomCommandsZoomThePictureAndTheSliderFollows) {
  lumira::test::ProgramMenus menus(LUMIRA_MAKE_MENUS, {CPhotoExplorerTab::kZoomMenuId});
  ASSERT_TRUE(menus.ok());
  Open();
  ASSERT_NE(Tab(), nullptr);
  ASSERT_NE(window_->ActivateList(2950, 0, false), nullptr);
  CRV_Fader* slider = Tab()->GetSizeSlider();
  ASSERT_NE(slider, nullptr);
  ZoomingView view;
  window_->SwitchView(CPhotoExplorerTab::kStripView);
  CRV_Menu menu;
  ASSERT_TRUE(Tab()->BuildSizeMenu(menu));
  const auto live = [&](UINT id) {
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (menu.GetMenuItemID(i) == id) return !(menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED);
    return false;
  };
  const struct {
    UINT command;
    bool inMenu;
    const char* call;
    double zoom;  // 0: fitted, the slider stays
  } rows[] = {
      {34284, true, "zoom", 0.5},    {34281, true, "zoom", 1.0},    {34282, true, "zoom", 2.0},
      {34283, true, "fit", 0},       {34293, true, "width", 0.25},  {34294, true, "height", 4.0},
      {3239, false, "zoom", 1.0},    {3243, false, "fit", 0},       {3241, false, "in", 1.25},
      {3242, false, "out", 0.8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    if (row.inMenu) EXPECT_TRUE(live(row.command));
    view.zoom = 1.0;
    view.calls.clear();
    Tab()->ShowPictureZoom(123);
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(row.command, 0), 0);
    Pump();
    EXPECT_EQ(view.calls, std::vector<std::string>{row.call});
    EXPECT_DOUBLE_EQ(view.zoom, row.zoom);
    EXPECT_EQ(slider->GetValue(), row.zoom > 0 ? picturezoom_step::SliderPosition(row.zoom) : 123);
  }
  window_->SwitchView(CPhotoExplorerTab::kThumbnailView);
  for (UINT command : {34284u, 34282u, 34293u, 34294u, 3241u, 3242u}) {
    view.calls.clear();
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    EXPECT_TRUE(view.calls.empty()) << command << " out of the strip";
  }
}

// Over the strip the size slider zooms the picture, a tenth at its start
// and ten times at its end; over thumbnails it sizes them and leaves the
// picture alone.
TEST_F(PhotoTabTest, TheSizeSliderZoomsThePictureOverTheStripAndSizesThumbnailsElsewhere) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  ASSERT_NE(window_->ActivateList(2950, 0, false), nullptr);
  CRV_Fader* slider = Tab()->GetSizeSlider();
  ASSERT_NE(slider, nullptr);
  ZoomingView view;
  const auto move = [&](int position) {
    window_->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                         reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
  };
  window_->SwitchView(CPhotoExplorerTab::kStripView);
  const struct {
    int position;
    double zoom;
  } rows[] = {{0, 0.1}, {500, 1.0}, {1000, 10.0}};
  for (const auto& row : rows) {
    view.calls.clear();
    move(row.position);
    EXPECT_EQ(view.calls, std::vector<std::string>{"zoom"}) << row.position;
    EXPECT_NEAR(view.zoom, row.zoom, 1e-9) << row.position;
  }
  window_->SwitchView(CPhotoExplorerTab::kThumbnailView);
  const int before = CThumbSizeUnit::Instance().GetCurrentSize();
  view.calls.clear();
  move(1000);
  EXPECT_TRUE(view.calls.empty()) << "thumbnails leave the picture";
  EXPECT_GT(CThumbSizeUnit::Instance().GetCurrentSize(), before);
}

}  // namespace

namespace {

// The photo tab beside the navigator the program makes.
class PhotoTabBesideTheNavigator : public navigator_test::SourceNavigator {
 protected:
  void SetUp() override {
    SourceNavigator::SetUp();
    RegisterExplorerTab();
  }
  void TearDown() override {
    SourceNavigator::TearDown();
    UnregisterExplorerTab();
  }
  CPhotoExplorerTab* Tab() { return dynamic_cast<CPhotoExplorerTab*>(window_->GetMainTab()); }
};

// "Folder" brings the folder tree's topic to the front, "Database" the
// database's topic where the mode has one; either way the side chosen is
// stored for the next start, and the button pressed stands checked.
TEST_F(PhotoTabBesideTheNavigator, TheFolderAndDatabaseButtonsSwitchTheNavigatorsTopic) {
  if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->OnApplicationClosing();
  const eAppMode before = CAppModeMgr::GetInstance()->GetMode();
  const struct {
    eAppMode mode;
    UINT button;
    std::vector<int> open;
  } rows[] = {
      {eAppModeExpert, CPhotoExplorerTab::kDatabaseButton, {22}},
      {eAppModeExpert, CPhotoExplorerTab::kFolderButton, {100}},
      {eAppModeEasy, CPhotoExplorerTab::kFolderButton, {100}},
      {eAppModeEasy, CPhotoExplorerTab::kDatabaseButton, {21}},  // the easy mode has no database topic
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << ", button " << row.button);
    CAppModeMgr::GetInstance()->SetMode(row.mode);
    OpenShown();
    ASSERT_NE(Tab(), nullptr);
    // Another topic stands open first.
    ClickTitle(21);
    ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{21}; }));
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(row.button, BN_CLICKED), 0);
    EXPECT_TRUE(PumpUntil([&] { return OpenTopics() == row.open; })) << ::testing::PrintToString(OpenTopics());
    EXPECT_EQ(Tab()->GetMode(), 1);
    EXPECT_EQ(CExplorerTab::LoadStoredMode(), row.button == CPhotoExplorerTab::kDatabaseButton ? 1 : 0);
    for (UINT button : {CPhotoExplorerTab::kFolderButton, CPhotoExplorerTab::kDatabaseButton})
      EXPECT_EQ(Checked(Tab(), button), button == row.button) << button;
    window_->DestroyWindow();
  }
  CAppModeMgr::GetInstance()->SetMode(before);
}

}  // namespace

namespace {

// An archive opened from the explorer goes to the unpacking of the
// explorer's selection, which first asks for the folder; cancelled there,
// nothing is unpacked, and the list takes input again.
TEST_F(PhotoTabTest, AnArchiveOpensTheUnpackingOfItsFiles) {
  std::filesystem::create_directories(dir_.file("Z"));
  int code = -1;
  lumira::test::RunProgram({"python3", "-c",
                            "import sys, zipfile\n"
                            "with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('inside.txt', 'packed')",
                            dir_.file("Z/photos.zip")},
                           &code);
  ASSERT_EQ(code, 0);
  Open();
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("Z").c_str()));
  CRV_RVTLCViewItem* row = List()->FindItemByPath((Folder("Z") + "photos.zip").c_str(), nullptr);
  ASSERT_NE(row, nullptr);
  List()->SelectItem(row, true, false);
  browser_lists_test::ModalBoxCloser closer(IDCANCEL);
  OpenExplorerItem();
  EXPECT_EQ(closer.caption, "Select a folder for archived files...");
  EXPECT_TRUE(List()->GetControlWindow()->IsWindowEnabled());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("Z/inside.txt")));
}

}  // namespace

namespace {

// A link in the tips of the tab's tools is the main window's to follow:
// here one that gives the main window a command, the album panel's toggle.
TEST_F(PhotoTabTest, TheTabHandsItsLinksToTheMainWindow) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->SetAlbumMode(false);
  constexpr WPARAM kCommandLink = 11;
  Tab()->SendMessage(mainmsg::kLinkAction, kCommandLink, CTessoGUI_Vistorb::kAlbumModeButton);
  Pump();
  EXPECT_TRUE(window_->IsAlbumMode());
  window_->SetAlbumMode(false);
}

}  // namespace
