// Tooltips, hover information, the state icons of the skin, the two
// listener notifications with a caller's value and the explorer's usage
// counters of the base list box.
#include <string>
#include <vector>

#include "app/route/IInfoBoxRoute.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "platform/base/CRT.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListenerAccu.h"
#include "skin/treelist/TreeListRecords.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace browser_lists_test {
namespace {

// A row with an information text of its own.
class InfoRow : public CYVFileItem {
 public:
  InfoRow(CFileInfo* record, const char* info) : CYVFileItem(record), info_(info) {}
  // With no text set it returns FALSE and leaves the buffer untouched; otherwise lstrcpyn cuts the
  // text to length - 1 characters plus the terminator.
  BOOL GetInfoText(char* buffer, int length) override {
    if (info_.empty() || length <= 0) return FALSE;
    lstrcpyn(buffer, info_.c_str(), length);
    return TRUE;
  }

 protected:
  // Protected, so a row can neither live on the stack nor be deleted by a test; it ends through
  // its reference count.
  ~InfoRow() override = default;

 private:
  std::string info_;
};

// A list that records the hover information it is asked to show.
class HoverList : public CTessoBaseListbox {
 public:
  // Only records the call, so a test can count how often information was asked for and with which
  // column, row and rectangle.
  void ShowHoverInfo(int column, CYVTessoItem* item, const RECT& screenRect) override {
    shown.push_back({column, item, screenRect});
  }
  struct Shown {
    int column;
    CYVTessoItem* item;
    RECT rect;
  };
  std::vector<Shown> shown;
  // Returned by CountsViewTypeUsage, so a test can turn the same list into a counting one between
  // two loads.
  bool explorer = false;

 protected:
  ~HoverList() override = default;
  bool CountsViewTypeUsage() const override { return explorer; }
};

// Installs itself as the info box route for its own lifetime and answers IDOK at once, so no modal
// box can block a test. The destructor clears the route instead of restoring an earlier one, so
// only one instance may exist at a time.
class SilentInfoBoxes : public IInfoBoxRoute {
 public:
  SilentInfoBoxes() { SetInfoBoxRoute(this); }
  ~SilentInfoBoxes() override { SetInfoBoxRoute(nullptr); }
  bool HasRememberedAnswer(UINT) override { return false; }
  int InfoMessageBox(UINT, LPCSTR, UINT) override { return IDOK; }
};

// Runs the base list box tests on a HoverList. list_ and box_ point to the same object: box_
// drives it through the base interface, list_ reaches what the test class adds.
class TipsTest : public BaseListboxTest {
 protected:
  void SetUp() override {
    // The display has to run before the first window is made, so this precedes the owner and the
    // list.
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    list_ = new HoverList;
    box_ = list_;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, kListId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
  }
  // Adds a row whose file name is also its label. The reference is taken before AddItem, and the
  // returned pointer serves the tests to identify the row later.
  InfoRow* Row(const std::string& name, DWORD type, const char* info = "") {
    auto* row = new InfoRow(MakeRecord(dir_.file(name), type), info);
    row->AddRef();
    row->SetText(name.c_str());
    box_->AddItem(row);
    return row;
  }
  // A view type with the name and size columns.
  void View(int type) {
    // The type is set first because the layout goes to whatever view GetView returns afterwards.
    // The lists run in parallel: column 1 is 150 wide and titled Name, column 10 is 100 wide and
    // titled Size.
    box_->SetViewType(type);
    box_->GetView()->SetColumnLayout("1,10", "150,100", "\"Name\",\"Size\"");
  }
  // A screen point inside the name column of the row.
  POINT OnName(CRV_RVTLCViewItem* row) {
    RECT r{};
    box_->GetView()->GetItemRect(row, &r);
    // x = 50 falls inside the name column, which View makes 150 wide as the first one; y is the
    // middle of the row, so a changed row height does no harm.
    POINT p{50, (r.top + r.bottom) / 2};
    box_->GetControlWindow()->ClientToScreen(&p);
    return p;
  }
  static std::string TipText(CTessoToolTip* tip) {
    // A missing tip or tool gives an empty string, so a search in the result finds nothing instead
    // of failing on a null pointer.
    tagsTTTool* tool = tip ? tip->FindTool(0) : nullptr;
    return tool ? tool->text : std::string();
  }

  lumira::test::TempDir dir_;
  HoverList* list_ = nullptr;
};

TEST_F(TipsTest, TheTipShowsTheRowsInformationAndLeavesWithTheMouse) {
  InfoRow* row = Row("a.jpg", kPictureType, "Taken 2007");
  InfoRow* silent = Row("b.jpg", kPictureType);
  EXPECT_EQ(box_->GetToolTip(), nullptr) << "made on the first tip";
  // The silent row comes first to show that making the window does not depend on a text. The same
  // tip pointer is then used for the second row.
  box_->OnItemTip(silent);
  CTessoToolTip* tip = box_->GetToolTip();
  ASSERT_NE(tip, nullptr) << "the window is made even when the row has nothing to say";
  EXPECT_EQ(TipText(tip).find("Taken"), std::string::npos);

  box_->OnItemTip(row);
  EXPECT_NE(TipText(tip).find("Taken 2007"), std::string::npos) << TipText(tip);
  EXPECT_TRUE(tip->IsWindowVisible());
  // A null row stands for the mouse having left the rows; it hides the window.
  box_->OnItemTip(nullptr);
  EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(TipsTest, ColumnTipsShowTheColumnUnderTheCursorInDetailViews) {
  InfoRow* row = Row("holiday.jpg", kPictureType, "Taken 2007");
  View(CTessoBaseListbox::kDetailFixed);
  box_->SetColumnTips(TRUE);
  const POINT p = OnName(row);
  // OnItemTip receives only the row, so the column has to come from the cursor, which must be in
  // place before the call. The name then replaces the row's own information text.
  SetCursorPos(p.x, p.y);
  box_->OnItemTip(row);
  const std::string text = TipText(box_->GetToolTip());
  EXPECT_NE(text.find("holiday.jpg"), std::string::npos) << text;
  EXPECT_EQ(text.find("Taken"), std::string::npos) << text;
}

// Repeated hovers over one cell toggle: the first shows, the second forgets without showing, the
// third shows again, so the recorded count goes 1, 1, 2.
TEST_F(TipsTest, HoverInformationShowsOnceAndTheSecondHoverForgetsIt) {
  InfoRow* file = Row("a.jpg", kPictureType);
  InfoRow* other = Row("b.jpg", kPictureType);
  View(CTessoBaseListbox::kDetailFixed);
  box_->OnItemHover(file, OnName(file));
  ASSERT_EQ(list_->shown.size(), 1u);
  EXPECT_EQ(list_->shown[0].column, CTessoBaseListbox::kSortName);
  EXPECT_EQ(list_->shown[0].item, file);
  EXPECT_GT(list_->shown[0].rect.right, list_->shown[0].rect.left);

  box_->OnItemHover(file, OnName(file));
  EXPECT_EQ(list_->shown.size(), 1u) << "the same column of the same row is forgotten";
  EXPECT_EQ(box_->GetHoverInfoItem(), nullptr);
  box_->OnItemHover(file, OnName(file));
  EXPECT_EQ(list_->shown.size(), 2u);

  // A click on another row ends it, so that row's hover shows again.
  box_->OnButtonDown(POINT{50, 5}, other);
  // The third hover had made the first row the remembered one again, so a null here is the work of
  // the click on the other row.
  EXPECT_EQ(box_->GetHoverInfoItem(), nullptr);
}

TEST_F(TipsTest, HoverInformationOnlyForDetailRowsWithAPlainRecord) {
  struct Case {
    const char* what;
    int viewType;
    DWORD fileType;
    bool inContainer;
    size_t shown;
  };
  const Case cases[] = {
      {"detail view", CTessoBaseListbox::kDetailFixed, kPictureType, false, 1},
      {"detail with thumbnails", CTessoBaseListbox::kDetail, kAudioType, false, 1},
      {"a folder counts as its name", CTessoBaseListbox::kDetail, kFolderType, false, 1},
      {"thumbnails", CTessoBaseListbox::kThumbnail, kPictureType, false, 0},
      {"entry inside a container file", CTessoBaseListbox::kDetailFixed, kPictureType, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list lives through all cases and its rows pile up, so the record is emptied each time
    // and the counter gives each row a name of its own, f0 to f4.
    list_->shown.clear();
    InfoRow* row = Row("f" + std::to_string(n++), c.fileType);
    // The flag is set on the row's record before the hover, since it alone separates this case
    // from the first one, which does show.
    if (c.inContainer) row->GetFileInfo(TRUE)->m_stateA |= CFileInfo::A14_InContainer;
    View(c.viewType);
    box_->OnItemHover(row, OnName(row));
    EXPECT_EQ(list_->shown.size(), c.shown);
    // The count check above does not end the test, and two cases expect nothing, so the first
    // element may be read only when there is one.
    if (!list_->shown.empty()) {
      EXPECT_EQ(list_->shown[0].column, CTessoBaseListbox::kSortName);
    }
  }
}

// Needs no window or fixture, as the function is static and decides from the column and the record
// alone. The table also covers a null record and column numbers on both sides of the valid range,
// which must give false.
TEST(BaseListboxColumns, HoverInformationFollowsTheColumnTablesEditMask) {
  CFileInfo picture, song;
  picture.SetType(kPictureType);
  song.SetType(kAudioType);
  struct Case {
    const char* what;
    int column;
    CFileInfo* record;
    bool offers;
  };
  const Case cases[] = {
      {"the name", CTessoBaseListbox::kSortName, &song, true},
      {"the artist", 0, &song, true},
      {"the comment", 9, &song, true},
      {"the track number's mask lacks bit 0", 27, &song, false},
      {"the modification date, even of a picture", CTessoBaseListbox::kSortModified, &picture, false},
      {"the modification date of a song", CTessoBaseListbox::kSortModified, &song, false},
      {"the rating is no editable column", CTessoBaseListbox::kSortRating, &song, false},
      {"nor is the path", CTessoBaseListbox::kSortPath, &picture, false},
      {"no record", CTessoBaseListbox::kSortName, nullptr, false},
      {"behind the last column", CTessoBaseListbox::kSortNotSet, &picture, false},
      {"before the first", -1, &picture, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CTessoBaseListbox::ColumnOffersHoverInfo(c.column, c.record), c.offers) << c.what;
}

// ---------------------------------------------------------------- state icons

class StateIconsTest : public BaseListboxTest {
 protected:
  // The image list manager is shared by the whole process, so its folder is reset here; otherwise
  // later tests would still point to this test's temporary skin.
  void TearDown() override {
    CSkinImageListMgr::GetInstance()->SetSkinFolder("");
    BaseListboxTest::TearDown();
  }
  SilentInfoBoxes infoBoxes_;
  lumira::test::TempDir skin_;
};

// A skin without the list gets the neutral stand-ins, which switch on and
// off like the skin's own.
TEST_F(StateIconsTest, WithoutTheSkinsListTheStandInsServe) {
  CSkinImageListMgr::GetInstance()->SetSkinFolder(platform::ToDrivePath(skin_.path().string()).c_str());
  CRV_RVTLCView* view = box_->GetView();
  EXPECT_EQ(box_->SetImageList(TRUE), 1);
  EXPECT_NE(view->CheckBoxMode(), 0) << "the stand-in icons show";
  // SetImageList returns 1 for switching off as well, so only the check box mode tells the two
  // states apart.
  EXPECT_EQ(box_->SetImageList(FALSE), 1);
  EXPECT_EQ(view->CheckBoxMode(), 0);
}

TEST_F(StateIconsTest, TheSkinsCheckBoxesBecomeTheViewsStateIconsAndOffRemovesThem) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "imagemagick");
  // Starts as a failure, so the assertion below passes only if the program really ran and reported
  // 0.
  int code = -1;
  // The bitmap is 32 by 16 and the ini file names two images, which makes two icons of 16 by 16.
  // The BMP3 prefix fixes the file format whatever the extension.
  lumira::test::RunProgram(
      {"convert", "-size", "32x16", "xc:rgb(0,128,255)", "-type", "TrueColor", "BMP3:" + skin_.file("checks.bmp")},
      &code);
  ASSERT_EQ(code, 0);
  skin_.write("Surface.ini", "[IMAGELIST]\nCheckboxes_Name=checks.bmp\nCheckboxes_Number=2\n");
  CSkinImageListMgr::GetInstance()->SetSkinFolder(platform::ToDrivePath(skin_.path().string()).c_str());
  CRV_RVTLCView* view = box_->GetView();
  EXPECT_EQ(box_->SetImageList(TRUE), 1);
  EXPECT_NE(view->CheckBoxMode(), 0) << "the icons show";
  EXPECT_EQ(box_->SetImageList(FALSE), 1);
  EXPECT_EQ(view->CheckBoxMode(), 0);
}

// ---------------------------------------------------------------- listeners

class ValueRecorder : public CRV_RVTLCBaseListboxListener {
 public:
  bool OnListKey(const CRV_Sender&, const tagsTLCNKey* record) override {
    keys.push_back(record);
    return false;
  }
  bool OnListLabelEdited(const CRV_Sender&, CRV_RVTLCViewItem* item, const char* text) override {
    edits.emplace_back(item, text ? text : "");
    return answer;
  }
  std::vector<const tagsTLCNKey*> keys;
  std::vector<std::pair<CRV_RVTLCViewItem*, std::string>> edits;
  bool answer = false;
};

TEST_F(BaseListboxTest, ValueAndCallbackNotificationsReachOnlyTheirListeners) {
  using Accu = CRV_RVTLCBaseListboxListenerAccu;
  ValueRecorder value, callback, hover, all;
  box_->RegisterListener(&value, Accu::EVENT_KEY);
  box_->RegisterListener(&callback, Accu::EVENT_LABELEDITED);
  box_->RegisterListener(&hover, Accu::EVENT_HOVER);
  // A mask of 0 subscribes to everything, so this listener receives both the key and the edit.
  box_->RegisterListener(&all, 0);
  lumira::test::TempDir dir;
  CYVFileItem* row = AddRow(dir.file("a.jpg"), kPictureType);

  tagsTLCNKey key{};
  box_->NotifyListenersWithValue(&key);
  EXPECT_EQ(value.keys, (std::vector<const tagsTLCNKey*>{&key}));
  EXPECT_EQ(all.keys.size(), 1u);
  // Only this listener answers true while the catch-all one answers false. The overall result is
  // still true and both are called, so a single yes decides the result without ending the round.
  callback.answer = true;
  EXPECT_TRUE(box_->NotifyListenersWithCallback(row, "new name"));
  ASSERT_EQ(callback.edits.size(), 1u);
  EXPECT_EQ(callback.edits[0].first, row);
  EXPECT_EQ(callback.edits[0].second, "new name");
  EXPECT_EQ(all.edits.size(), 1u) << "a notification runs to the end";
  EXPECT_TRUE(value.edits.empty());
  EXPECT_TRUE(callback.keys.empty());
  EXPECT_TRUE(hover.keys.empty() && hover.edits.empty());
  // The label the control reports edited goes the same way.
  box_->OnLabelEdited(nullptr, "typed");
  ASSERT_EQ(callback.edits.size(), 2u);
  // A null row is passed on as it is, so listeners must be ready for an edit without an item.
  EXPECT_EQ(callback.edits[1].first, nullptr);
  // The recorders are locals and the list box outlives them, so they have to be taken out before
  // the function returns.
  for (ValueRecorder* r : {&value, &callback, &hover, &all}) box_->UnregisterListener(r);
}

// ---------------------------------------------------------------- usage counters

TEST_F(TipsTest, OnlyTheExplorerCountsTheViewTypeItLoads) {
  const char* kCounter = "View_Thumbnail_Start";  // the type without any stored state
  // The counters may already hold counts from earlier loads, so the test compares differences and
  // not absolute numbers.
  const UINT before = GetListUsageCount(kCounter);
  const UINT sortBefore = GetListUsageCount("Sort_Name_Start");
  box_->LoadListState("LISTBOX_TEST", nullptr);
  EXPECT_EQ(GetListUsageCount(kCounter), before) << "a plain list";
  EXPECT_EQ(GetListUsageCount("Sort_Name_Start"), sortBefore + 1) << "every list counts its sort column";
  // Only this flag changes between two otherwise equal loads, so the extra count can come from
  // nothing else.
  list_->explorer = true;
  box_->LoadListState("LISTBOX_TEST", nullptr);
  EXPECT_EQ(GetListUsageCount(kCounter), before + 1);
}

}  // namespace
}  // namespace browser_lists_test
