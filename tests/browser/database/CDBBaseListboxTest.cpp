// The database list's throttled refresh on the test clock, its keys, the
// question before large drops and the drop of files onto an entry, on the
// real database and the headless display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/database/CDBBaseListbox.h"
#include "browser/items/CYVDatabaseFolderItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/database/DbListTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/LinkedTree.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr UINT kListId = 2956;

using dblist_test::OwnerWindow;
using dblist_test::SilentMessageBoxes;

// A database list whose rebuild takes `rebuildMs` of the test clock and
// which notes every file applied to an entry.
class TestDbListbox : public CDBBaseListbox {
 public:
  explicit TestDbListbox(platform::TestClock& clock) : m_clock(clock) {}
  void Refill() override {
    ++refills;
    m_clock.AdvanceMilliseconds(rebuildMs);
  }
  void AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo*) override {
    assigned.emplace_back(record->GetPath());
    targets.push_back(target);
    if (onAssign) onAssign();
  }
  int refills = 0;
  uint64_t rebuildMs = 0;
  std::vector<std::string> assigned;
  std::vector<CYVDatabaseFolderItem*> targets;
  std::function<void()> onAssign;

 private:
  platform::TestClock& m_clock;
};

class DBBaseListboxTest : public ::testing::Test {
 protected:
  DBBaseListboxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~DBBaseListboxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new TestDbListbox(clock_);
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, kListId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
    ASSERT_TRUE(box_->GetControlWindow()->IsWindowVisible());
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  // Moves the clock on in steps of `step` ms and runs what fell due.
  void Run(uint64_t ms, uint64_t step = 10) {
    for (uint64_t done = 0; done < ms; done += step) {
      clock_.AdvanceMilliseconds(step);
      Pump();
    }
  }
  static void Pump() { dblist_test::Pump(); }
  // The screen point in the middle of a row.
  POINT ScreenPointOf(CRV_RVTLCViewItem* row) {
    RECT r{};
    EXPECT_TRUE(box_->GetView()->GetItemRect(row, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    box_->GetControlWindow()->ClientToScreen(&p);
    return p;
  }
  CYVDatabaseFolderItem* AddFolderRow(const char* name) {
    auto* row = new CYVDatabaseFolderItem(name);
    row->AddRef();  // the list's reference
    box_->AddItem(row);
    return row;
  }

  platform::TestClock clock_;
  mediadb::test::MediaDbTestEnv env_;
  SilentMessageBoxes boxes_;
  OwnerWindow owner_;
  TestDbListbox* box_ = nullptr;
};

TEST(CDBBaseListboxDelayTest, DelayIsTheDistanceToTheNextTickWithinBounds) {
  const struct {
    DWORD next, now;
    UINT delay;
  } cases[] = {
      {130000, 100000, 20000},  // 30 s ahead: cut to 20 s
      {120000, 100000, 20000}, {119999, 100000, 19999}, {100011, 100000, 11},
      {100010, 100000, 10},    {90000, 100000, 10},  // already past: as soon as may be
      {5, 0xFFFFFFF0u, 21},                          // across the wrap of the tick counter
  };
  for (const auto& c : cases) EXPECT_EQ(CDBBaseListbox::RefreshDelay(c.next, c.now), c.delay) << c.next << " " << c.now;
}

// A rebuild that took 300 ms keeps the timer from rebuilding again for
// 3000 ms after its end; change events meanwhile collapse into one rebuild.
TEST_F(DBBaseListboxTest, RebuildCostThrottlesTheNextRebuild) {
  box_->rebuildMs = 300;
  box_->RequestRefresh(nullptr, 0);
  EXPECT_FALSE(box_->IsRefreshPending());
  Run(10);
  ASSERT_EQ(box_->refills, 1);
  const DWORD end = GetTickCount();
  EXPECT_EQ(box_->GetNextRefreshTick(), end + 3000);
  EXPECT_FALSE(box_->IsRefreshTimerRunning());

  box_->rebuildMs = 0;
  for (int i = 0; i < 5; ++i) box_->OnDatabaseEvent(0, 0);
  Run(2990);
  EXPECT_EQ(box_->refills, 1) << "rebuilt before ten times its cost had passed";
  Run(20);
  EXPECT_EQ(box_->refills, 2);
  Run(30000, 1000);
  EXPECT_EQ(box_->refills, 2) << "one rebuild for the burst";
}

// A hidden list only notes the request; becoming active again rebuilds at
// once.
TEST_F(DBBaseListboxTest, HiddenListRebuildsWhenActiveAgain) {
  box_->GetControlWindow()->ShowWindow(SW_HIDE);
  box_->RequestRefresh(nullptr, 0);
  EXPECT_TRUE(box_->IsRefreshPending());
  EXPECT_FALSE(box_->IsRefreshTimerRunning());
  Run(30000, 1000);
  EXPECT_EQ(box_->refills, 0);
  box_->GetControlWindow()->ShowWindow(SW_SHOW);
  box_->RestartAsyncWork();
  EXPECT_FALSE(box_->IsRefreshPending());
  Run(10);
  EXPECT_EQ(box_->refills, 1);
}

// While the list's progress box is open the due rebuild waits for it.
TEST_F(DBBaseListboxTest, NoRebuildWhileTheProgressBoxIsOpen) {
  ASSERT_NE(box_->ShowProgressMessage(CDBBaseListbox::kProgressTemplate, 0, TRUE), nullptr);
  box_->RequestRefresh(nullptr, 0);
  Run(100);
  EXPECT_EQ(box_->refills, 0);
  EXPECT_TRUE(box_->IsRefreshTimerRunning());
  box_->CloseProgressMessage();
  Run(20);
  EXPECT_EQ(box_->refills, 1);
}

TEST_F(DBBaseListboxTest, SpaceAndEnterAreACommandToTheOwner) {
  for (UINT key : {static_cast<UINT>(VK_SPACE), static_cast<UINT>(VK_RETURN)}) {
    owner_.commands.clear();
    EXPECT_EQ(box_->OnNavigationKey(key, 0, 0, false), 1) << key;
    Pump();
    ASSERT_EQ(owner_.commands.size(), 1u) << key;
    EXPECT_EQ(LOWORD(owner_.commands[0].first), kListId);
    EXPECT_EQ(HIWORD(owner_.commands[0].first), 1);
    EXPECT_EQ(owner_.commands[0].second, reinterpret_cast<LPARAM>(box_->GetControlWindow()->GetSafeHwnd()));
  }
}

// More than 20 files ask unless an answer is remembered; more than 200
// always ask; only Yes goes ahead.
TEST_F(DBBaseListboxTest, LargeDropsAskFirst) {
  CreateNotToShowAgainStore();
  const struct {
    int count;
    bool remembered;
    int answer;
    size_t asked;
    bool goesAhead;
  } cases[] = {
      {20, false, IDNO, 0, true}, {21, false, IDYES, 1, true}, {25, false, IDNO, 1, false}, {25, true, IDNO, 0, true},
      {200, true, IDNO, 0, true}, {201, true, IDYES, 1, true}, {250, true, IDNO, 1, false},
  };
  for (const auto& c : cases) {
    CNotToShowAgainStore* store = GetNotToShowAgainStore();
    ASSERT_NE(store, nullptr);
    store->Erase(CDBBaseListbox::kManyFilesQuestion);
    if (c.remembered) store->Remember(CDBBaseListbox::kManyFilesQuestion, IDYES);
    owner_.boxesAnswered = 0;
    owner_.AnswerLater(c.answer);
    EXPECT_EQ(box_->ConfirmDrop(c.count), c.goesAhead) << c.count;
    Pump();
    EXPECT_EQ(owner_.boxesAnswered, static_cast<int>(c.asked)) << c.count;
  }
  DestroyNotToShowAgainStore();
}

// The file information's writes to several files: more than 5 ask unless
// an answer is remembered, more than 40 always ask; only Yes writes.
TEST_F(DBBaseListboxTest, FileInformationWritesToManyFilesAskFirst) {
  CreateNotToShowAgainStore();
  const struct {
    int count;
    bool remembered;
    int answer;
    size_t asked;
    bool goesAhead;
  } cases[] = {
      {5, false, IDNO, 0, true},  {6, false, IDYES, 1, true}, {6, false, IDNO, 1, false},
      {6, true, IDNO, 0, true},   {40, true, IDNO, 0, true},  {41, true, IDYES, 1, true},
      {41, true, IDNO, 1, false},
  };
  for (const auto& c : cases) {
    CNotToShowAgainStore* store = GetNotToShowAgainStore();
    ASSERT_NE(store, nullptr);
    store->Erase(CDBBaseListbox::kManyFilesQuestion);
    if (c.remembered) store->Remember(CDBBaseListbox::kManyFilesQuestion, IDYES);
    owner_.boxesAnswered = 0;
    owner_.AnswerLater(c.answer);
    EXPECT_EQ(box_->ConfirmFileInfoWrite(c.count), c.goesAhead) << c.count << (c.remembered ? " remembered" : "");
    Pump();
    EXPECT_EQ(owner_.boxesAnswered, static_cast<int>(c.asked)) << c.count << (c.remembered ? " remembered" : "");
  }
  DestroyNotToShowAgainStore();
}

// Files dropped from another program onto an entry reach it one by one;
// folders are walked, files of no media type are left out, a drop on a
// file row goes to its folder.
TEST_F(DBBaseListboxTest, DroppedFilesAreAppliedToTheEntry) {
  const std::string song = env_.File("mnt/disk", "D:", "Drop/a.mp3");
  const std::string inSub = env_.File("mnt/disk", "D:", "Drop/Sub/b.mp3");
  env_.File("mnt/disk", "D:", "Drop/notes.zzz");
  const std::string loose = env_.File("mnt/disk", "D:", "Loose/c.mp3");
  const std::string folder = song.substr(0, song.rfind('\\'));
  CYVDatabaseFolderItem* target = AddFolderRow("Jazz");

  auto* names = new CRvDragDrop::CDroppedFiles;
  names->AddRef();
  names->Add(CString(folder.c_str()));
  names->Add(CString(loose.c_str()));
  names->Add(CString((folder + "\\notes.zzz").c_str()));
  box_->OnDropData(names, ScreenPointOf(target));
  names->Release();

  std::vector<std::string> got = box_->assigned;
  std::sort(got.begin(), got.end());
  std::vector<std::string> want{song, inSub, loose};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  for (CYVDatabaseFolderItem* t : box_->targets) EXPECT_EQ(t, target);

  // Nowhere to drop: nothing is applied.
  box_->assigned.clear();
  auto* more = new CRvDragDrop::CDroppedFiles;
  more->AddRef();
  more->Add(CString(loose.c_str()));
  box_->OnDropData(more, POINT{-500, -500});
  more->Release();
  EXPECT_TRUE(box_->assigned.empty());
}

// A folder dropped on an entry is walked without entering its links: one
// leading out of the folder, one leading back up (the walk ends) and one to
// a file elsewhere, which is that file's, not the dropped folder's.
TEST_F(DBBaseListboxTest, TheDroppedFolderWalkEntersNoLink) {
  lumira::test::LinkedTree links(env_.drives.Folder("mnt/disk"));
  CYVDatabaseFolderItem* target = AddFolderRow("Album");
  box_->AddFolderFiles("D:\\tree", target, nullptr, nullptr);
  std::vector<std::string> got = box_->assigned;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"D:\\tree\\a.jpg", "D:\\tree\\sub\\b.jpg"}));
}

// A cancel in the progress box ends the walk of a large folder within one
// file and leaves no search handle open.
TEST_F(DBBaseListboxTest, CancelStopsTheFolderWalk) {
  std::string first;
  for (int i = 0; i < 30; ++i) first = env_.File("mnt/disk", "D:", "Big/Deep/f" + std::to_string(i) + ".mp3");
  const std::string top = first.substr(0, first.rfind("Deep"));
  CYVDatabaseFolderItem* target = AddFolderRow("Album");
  CProgressMessageDlg* progress = box_->ShowProgressMessage(CDBBaseListbox::kProgressTemplate, 0, TRUE);
  ASSERT_NE(progress, nullptr);
  box_->onAssign = [progress] { progress->OnCancel(); };
  const auto openHandles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
  };
  const auto before = openHandles();
  box_->AddFolderFiles(top.c_str(), target, nullptr, progress);
  EXPECT_EQ(box_->assigned.size(), 1u);
  EXPECT_EQ(openHandles(), before);
  box_->CloseProgressMessage();
}

}  // namespace
