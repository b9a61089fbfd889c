// The folder thumbnail list on the headless display over a real database:
// its rows and counts follow the database's folders, rows survive a refill
// as the same objects, folders of mostly music stay out while the setting
// asks for it, and fills are throttled after database events.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/route/IMessageBoxRoute.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFolderViewItem.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

class Owner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

class FolderListBoxTest : public ::testing::Test {
 protected:
  FolderListBoxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~FolderListBoxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CFolderListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2959, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  void AddFiles(const std::string& folder, int songs, int pictures) {
    for (int i = 0; i < songs + pictures; ++i) {
      const std::string name = folder + "/" + std::to_string(i) + (i < songs ? ".mp3" : ".jpg");
      mediadb::test::Record record;
      env_.ReadFromDisk(env_.File("mnt/disk", "D:", name), record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    }
  }
  std::map<std::string, CYVFolderViewItem*> Rows() {
    std::map<std::string, CYVFolderViewItem*> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out[i->text] = dynamic_cast<CYVFolderViewItem*>(i);
    return out;
  }
  static int IsqlCount(const std::string& folder, const char* extension) {
    return std::stoi(mediadb::test::MediaDbTestEnv::IsqlValue(
        "SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON f.C_RefDirectoryID = d.C_DirectoryID "
        "JOIN T_Extension e ON f.C_RefExtensionID = e.C_ExtensionID WHERE d.C_Directory LIKE '%\\" +
        folder + "\\' AND UPPER(e.C_Extension) = UPPER('" + extension + "');"));
  }

  platform::TestClock clock_;
  SilentMessageBoxes boxes_;
  mediadb::test::MediaDbTestEnv env_;
  Owner owner_;
  CFolderListBox* box_ = nullptr;
};

TEST_F(FolderListBoxTest, RowsAndCountsFollowTheDatabase) {
  const struct {
    const char* folder;
    int songs;
    int pictures;
  } folders[] = {{"Trip", 0, 4}, {"Party", 1, 2}, {"Mixed", 5, 4}};
  for (const auto& f : folders) AddFiles(f.folder, f.songs, f.pictures);
  CYVFolderViewItem::FolderlistHidesMusic() = FALSE;
  box_->Fill();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(box_->GetFolderCount(), 3u);
  for (const auto& f : folders) {
    CYVFolderViewItem* row = rows[f.folder];
    ASSERT_NE(row, nullptr) << f.folder;
    EXPECT_EQ(row->GetPictureCount(), IsqlCount(f.folder, "jpg")) << f.folder;
    EXPECT_EQ(row->GetMusicCount(), IsqlCount(f.folder, "mp3")) << f.folder;
  }

  // A refill keeps the rows; a new folder joins them; a folder of 5 songs
  // and 4 pictures goes while the setting hides music folders.
  AddFiles("New", 0, 1);
  CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
  box_->Fill();
  auto again = Rows();
  EXPECT_EQ(again.size(), 3u);
  EXPECT_EQ(again.count("Mixed"), 0u);
  EXPECT_EQ(again["Trip"], rows["Trip"]);
  EXPECT_EQ(again["Party"], rows["Party"]);
  ASSERT_NE(again["New"], nullptr);
  EXPECT_EQ(again["New"]->GetPictureCount(), 1);
  EXPECT_EQ(box_->GetFolderCount(), 3u) << "the swept folder left the map too";

  // Files removed from the database take their folder's row away.
  rvdba::test::FakeDatabase::Execute(
      "DELETE FROM T_Files WHERE C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory "
      "LIKE '%\\Trip\\');");
  box_->Fill();
  EXPECT_EQ(Rows().count("Trip"), 0u);
  EXPECT_EQ(box_->GetFolderCount(), 2u);
}

TEST_F(FolderListBoxTest, HiddenListAndDatabaseEventsOnlyScheduleFills) {
  AddFiles("Trip", 0, 2);
  owner_.ShowWindow(SW_HIDE);
  box_->Fill();
  box_->OnDatabaseEvent(0, 0);
  EXPECT_TRUE(box_->IsRefillPending());
  EXPECT_FALSE(box_->IsRefillTimerRunning());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);

  owner_.ShowWindow(SW_SHOW);
  box_->OnDatabaseEvent(0, 0);
  EXPECT_FALSE(box_->IsRefillPending());
  EXPECT_TRUE(box_->IsRefillTimerRunning());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr) << "the fill waits for timer 20";
  // The program's handler is not open yet: the timer waits up to 10 s
  // from the planned fill before it opens the database itself.
  if (!TheDatabaseHandler().IsOpen()) {
    clock_.AdvanceMilliseconds(9000);
    box_->OnTimer(CFolderListBox::kRefillTimer);
    EXPECT_TRUE(box_->IsRefillTimerRunning());
    EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);
    clock_.AdvanceMilliseconds(1001);
  }
  box_->OnTimer(CFolderListBox::kRefillTimer);
  EXPECT_FALSE(box_->IsRefillTimerRunning());
  EXPECT_EQ(Rows().size(), 1u);
}

TEST(FolderListBoxRules, RefillDelayIsClampedAndTheCountBarGrowsWithTheCount) {
  const struct {
    DWORD next, now;
    UINT delay;
  } delays[] = {
      {1000, 1000, 10},       // due now: the minimum
      {4000, 1000, 3000},     // a fill of 300 ms earlier asks for 3 s
      {100000, 1000, 20000},  // never later than 20 s
      {5, 0xFFFFFFF0u, 21},   // across the tick counter's wrap
      {1000, 5000, 10},       // overdue
  };
  for (const auto& d : delays) EXPECT_EQ(CFolderListBox::RefillDelay(d.next, d.now), d.delay) << d.next;

  const int space = 242;  // the row's width behind the thumbnail
  EXPECT_EQ(CFolderListBox::CountBarWidth(1, space), 3);
  EXPECT_EQ(CFolderListBox::CountBarWidth(0, space), 0);
  EXPECT_EQ(CFolderListBox::CountBarWidth(2981, space), 184) << "about the whole space";
  EXPECT_LT(CFolderListBox::CountBarWidth(10, space), CFolderListBox::CountBarWidth(100, space));
}

}  // namespace
