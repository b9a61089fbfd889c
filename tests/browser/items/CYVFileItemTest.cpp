/*
 * Checks how a file row gets its text, thumbnail, tooltip and companion, with fakes in place of
 * the thumbnail factory, main window and workers. A row is offered to a worker, which merely
 * records the job's flags and priority; the test then runs the job on a second, scratch row with
 * DoAsyncWork and passes the result back through FinishAsyncWork. The row's state value moves
 * along with these steps, so their order matters. The factory, the window, the tag display, the
 * thumbnail switch and the icon setting are shared by all rows, and tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVItemAsyncWork.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/settings/CRegEnum.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Counts references from zero and deletes itself when the last one goes, so a thumbnail fresh from
// new belongs to nobody until a row takes it. The number of draws is kept for the drawing test.
class FakeThumbnail : public IItemThumbnail {
 public:
  FakeThumbnail(int width, bool preliminary, bool outdated)
      : width_(width), preliminary_(preliminary), outdated_(outdated) {}
  LONG AddRef() override { return ++count_; }
  LONG Release() override {
    const LONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  // Reports the whole box as covered, as if the picture filled it.
  BOOL DrawStretched(HDC, const RECT& box, BYTE, BOOL, BOOL, RECT* covered) override {
    ++draws;
    if (covered) *covered = box;
    return TRUE;
  }
  void SetOutdated(BOOL v) override { outdated_ = v; }
  BOOL IsOutdated() const override { return outdated_; }
  void SetPreliminary(BOOL v) override { preliminary_ = v; }
  BOOL IsPreliminary() const override { return preliminary_; }
  int GetWidth() const override { return width_; }
  void SetSubIndex(int) override {}
  BOOL HasSubItem() override { return FALSE; }
  // The copy is exactly as wide as asked for and final, so the width a test reads back from a
  // placeholder is the limit the row passed in.
  IItemThumbnail* CopySmall(int maxWidth) override { return new FakeThumbnail(maxWidth, false, false); }
  int draws = 0;

 private:
  std::atomic<LONG> count_{0};
  int width_;
  bool preliminary_, outdated_;
};

// Records the mode of each thumbnail requested, in order. Mode 1 yields a final thumbnail and
// other modes a preliminary one; the width equals the requested size, which lets tests tell a full
// thumbnail from a placeholder.
class FakeFactory : public IItemThumbnailFactory {
 public:
  IItemThumbnail* CreateThumbnailForFile(CFileInfo*, int mode, int size) override {
    modes.push_back(mode);
    return new FakeThumbnail(size, mode != 1, false);
  }
  LONG GetThumbnailMemoryUsed() override { return 0; }
  BOOL CachesThumbnail(CFileInfo*, int) override { return caches; }
  std::vector<int> modes;
  // The answer to whether the cache would keep a thumbnail; work ahead depends on it.
  BOOL caches = TRUE;
};

class FakeMainWindow : public IBrowserMainWindow {
 public:
  // The edge of 100 is the width the tests later expect of a finished thumbnail.
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

// Stands for a worker of one job kind and runs nothing: Assign notes the flags and priority and
// returns the chosen answer, where 0 means the job is refused. A refused job is noted too, so a
// count in assigned shows offers, not acceptances.
class FakeWorker : public CYVItemAsyncWork {
 public:
  explicit FakeWorker(int kind, int answer = 1) : kind_(kind), answer_(answer) {}
  int GetJobKind() const override { return kind_; }
  int Assign(CYVTessoItem*, DWORD flags, int priority) override {
    assigned.push_back({flags, priority});
    return answer_;
  }
  std::vector<std::pair<DWORD, int>> assigned;

 private:
  int kind_, answer_;
};

// Builds a record already marked up to date, so that no refresh stands between the row and its
// thumbnail work. The tests do not release it themselves but hand it to a row.
CFileInfo* Record(const char* path, DWORD type) {
  auto* record = new CFileInfo();
  record->SetPath(path);
  record->SetType(type);
  record->MarkUpToDate(TRUE);
  return record;
}

// Holds one reference on a new file item for the test's scope.
struct FileRow {
  explicit FileRow(CFileInfo* record) : item(new CYVFileItem(record)) { item->AddRef(); }
  ~FileRow() { item->Release(); }
  CYVFileItem* operator->() const { return item; }
  CYVFileItem* item;
};

class CYVFileItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals point to members of the fixture, so TearDown has to clear them before the
    // fixture is destroyed.
    SetItemThumbnailFactory(&factory_);
    SetBrowserMainWindow(&window_);
  }
  void TearDown() override {
    SetItemThumbnailFactory(nullptr);
    SetBrowserMainWindow(nullptr);
    // This setting is static and would otherwise carry over into the next test, whose rows would
    // then show titles instead of file names.
    CYVFileItem::ShowID3TagExplorer() = FALSE;
  }
  FakeFactory factory_;
  FakeMainWindow window_;
};

TEST_F(CYVFileItemTest, RowsShowFileNamesUnlessTagTextsAreAskedFor) {
  CFileInfo* record = Record("C:\\m\\track01.mp3", 3);
  record->SetTitle("Song");
  record->SetArtist("Band");
  FileRow row(record);
  EXPECT_EQ(std::string(row->GetText()), "track01.mp3") << "the display name";
  CYVFileItem::ShowID3TagExplorer() = TRUE;
  // Invalidating with FALSE keeps the text already built, even though the setting has changed
  // since.
  row->InvalidateFileInfo(FALSE);
  EXPECT_EQ(std::string(row->GetText()), "track01.mp3") << "a row with a text keeps it while tags are shown";
  // Setting the row's own record again makes it build its text afresh, and now the title wins over
  // the file name.
  row->SetFileInfo(row->GetFileInfo(TRUE));
  EXPECT_EQ(std::string(row->GetText()), "Song");
}

// A row passes through three stages, each taken by one worker kind: kind 3 makes the quick
// thumbnail, kind 2 the improved one, and kind 1 reads the information and makes the full one. An
// offer of a kind that does not fit the present state returns 0 and orders nothing.
TEST_F(CYVFileItemTest, TheThumbnailStagesFollowTheJobKinds) {
  FileRow row(Record("C:\\p\\a.jpg", 27));
  FakeWorker kind0(0), kind2(2), kind3(3);
  EXPECT_EQ(row->UpdateDisplayState(&kind0), 0) << "state 0 takes only quick thumbnails";
  EXPECT_EQ(row->UpdateDisplayState(&kind3), 1);
  ASSERT_EQ(kind3.assigned.size(), 1u);
  EXPECT_EQ(kind3.assigned[0].first, CYVFileItem::kQuickThumbnail);
  EXPECT_EQ(kind3.assigned[0].second, 1200);
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kJobQueued);

  // The job runs on a scratch row and is handed over.
  auto* scratch = new CYVFileItem(Record("C:\\p\\a.jpg", 27));
  scratch->AddRef();
  scratch->DoAsyncWork(CYVFileItem::kQuickThumbnail, 0);
  EXPECT_EQ(factory_.modes, std::vector<int>{3});
  ASSERT_NE(scratch->GetThumbnail(), nullptr);
  // The address is kept to show that the hand-over moves the thumbnail: the row ends up with this
  // very object and the scratch row with none.
  IItemThumbnail* made = scratch->GetThumbnail();
  EXPECT_EQ(row->FinishAsyncWork(CYVFileItem::kQuickThumbnail, scratch), CYVFileItem::kQuickThumbnail);
  EXPECT_EQ(row->GetThumbnail(), made);
  EXPECT_EQ(scratch->GetThumbnail(), nullptr);
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kFirstStageDone);
  int wish = 0;
  EXPECT_TRUE(row->GetThumbnailState(&wish));
  // The wish is the number of the job kind the row needs next, here 2, matching the worker offered
  // below. A row at the start wishes for 3, and one made ahead for 1.
  EXPECT_EQ(wish, 2) << "a preliminary thumbnail wants the better one";

  EXPECT_EQ(row->UpdateDisplayState(&kind2), 1);
  EXPECT_EQ(kind2.assigned[0].first, CYVFileItem::kImprovedThumbnail);
  scratch->DoAsyncWork(CYVFileItem::kImprovedThumbnail, 0);
  row->FinishAsyncWork(CYVFileItem::kImprovedThumbnail, scratch);
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kThumbnailInPlace);

  FakeWorker kind1(1);
  EXPECT_EQ(row->UpdateDisplayState(&kind1), 1);
  // Two flags travel in one job, so information and full thumbnail arrive together and the row
  // goes straight to kComplete.
  EXPECT_EQ(kind1.assigned[0].first, CYVFileItem::kInfoWork | CYVFileItem::kFullThumbnail);
  scratch->DoAsyncWork(kind1.assigned[0].first, 0);
  row->FinishAsyncWork(kind1.assigned[0].first, scratch);
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete);
  EXPECT_TRUE(row->IsThumbnailReady());
  EXPECT_FALSE(row->GetThumbnailState(&wish));
  // With no job outstanding the call returns the row's state, not the flags passed in as it did
  // after the first stage.
  EXPECT_EQ(row->FinishAsyncWork(CYVFileItem::kInfoWork, scratch), static_cast<DWORD>(CYVFileItem::kComplete))
      << "a row that ordered no job changes nothing";
  // A changed thumbnail sends the row back to kInfoToRead and not to kNothingDone, so it does not
  // begin again with the quick stage.
  row->MarkThumbnailChanged();
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kInfoToRead);
  scratch->Release();
}

TEST_F(CYVFileItemTest, AFailedAssignReturnsToTheStartAndFoldersSkipTheQuickStage) {
  FileRow file(Record("C:\\p\\a.jpg", 27));
  FakeWorker refusing(3, 0);
  // The state has to leave kJobQueued when the worker refuses; otherwise the row would wait for a
  // job that nobody runs.
  EXPECT_EQ(file->UpdateDisplayState(&refusing), 0);
  EXPECT_EQ(file->GetThumbnailStateValue(), CYVFileItem::kNothingDone);

  FileRow folder(Record("C:\\p\\sub\\", 25));
  FakeWorker kind3(3);
  // The offer returns 0 but is not without effect: the folder moves to kFirstStageDone without a
  // job, ready for the later kinds.
  EXPECT_EQ(folder->UpdateDisplayState(&kind3), 0);
  EXPECT_TRUE(kind3.assigned.empty());
  EXPECT_EQ(folder->GetThumbnailStateValue(), CYVFileItem::kFirstStageDone);

  CFileInfo* detached = Record("C:\\p\\b.jpg", 27);
  // A record with this bit set gets no thumbnail work, and its row stays in kNothingDone, unlike
  // the folder above.
  detached->m_stateB |= CFileInfo::B1_Fixed;
  FileRow fixed(detached);
  EXPECT_EQ(fixed->UpdateDisplayState(&kind3), 0);
  EXPECT_EQ(fixed->GetThumbnailStateValue(), CYVFileItem::kNothingDone);
}

// A row far from the view has its final thumbnail made into the cache at
// idle priority and keeps only a placeholder; shown, it takes the
// thumbnail back from the cache in one job and reads its file no more.
TEST_F(CYVFileItemTest, ARowFarFromTheViewIsMadeIntoTheCacheAndShownFromIt) {
  FileRow row(Record("C:\\p\\a.jpg", 27));
  FakeWorker ahead(1), quick(3), full(1);
  // FALSE says the row is far from the view, TRUE that it will soon be shown. Far rows get the
  // additional flag kWorkAhead, which makes the row keep a placeholder only.
  ASSERT_EQ(row->TakeWorkAhead(&ahead, FALSE), 1);
  ASSERT_EQ(ahead.assigned.size(), 1u);
  const DWORD flags = ahead.assigned[0].first;
  EXPECT_EQ(flags, CYVFileItem::kInfoWork | CYVFileItem::kFullThumbnail | CYVFileItem::kWorkAhead)
      << "the quick stages are of no use to a row nobody sees";
  // Higher numbers are more urgent: the quick stage asks for 1200 and the full thumbnail of a
  // shown row for 1000, so work ahead has to stay under both.
  EXPECT_LT(ahead.assigned[0].second, 900) << "below every job of a row shown";

  auto* scratch = new CYVFileItem(Record("C:\\p\\a.jpg", 27));
  scratch->AddRef();
  scratch->DoAsyncWork(flags, 100);
  EXPECT_EQ(factory_.modes, std::vector<int>{1}) << "the final thumbnail, which the cache keeps";
  row->FinishAsyncWork(flags, scratch);
  ASSERT_NE(row->GetThumbnail(), nullptr);
  EXPECT_LE(row->GetThumbnail()->GetWidth(), 16) << "the row holds a placeholder, not the thumbnail";
  // kMadeAhead is a state of its own: the information has been read and the thumbnail made, but
  // the row does not hold it. That is why a further offer ahead is refused while a shown row still
  // has a job to order.
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead);
  int wish = -1;
  EXPECT_TRUE(row->GetThumbnailState(&wish)) << "shown, it still wants its thumbnail";
  EXPECT_EQ(wish, 1);
  EXPECT_EQ(row->TakeWorkAhead(&ahead, FALSE), 0) << "made once";
  EXPECT_EQ(row->UpdateDisplayState(&quick), 0) << "the cache serves it; no quick stage";
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead);

  ASSERT_EQ(row->UpdateDisplayState(&full), 1);
  EXPECT_EQ(full.assigned[0], std::make_pair(CYVFileItem::kFullThumbnail, 1000)) << "its information is in";
  // This job carries no kInfoWork and will not read the information itself, so the scratch row
  // needs the record of the real row first.
  scratch->TakeFileInfoFrom(row.item);  // as the worker's assignment does
  scratch->DoAsyncWork(full.assigned[0].first, 100);
  row->FinishAsyncWork(full.assigned[0].first, scratch);
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete);
  ASSERT_NE(row->GetThumbnail(), nullptr);
  EXPECT_EQ(row->GetThumbnail()->GetWidth(), 100);
  EXPECT_FALSE(row->GetThumbnail()->IsPreliminary());
  scratch->Release();

  FileRow refused(Record("C:\\p\\b.jpg", 27));
  FakeWorker refusing(1, 0);
  EXPECT_EQ(refused->TakeWorkAhead(&refusing, FALSE), 0);
  EXPECT_EQ(refused->GetThumbnailStateValue(), CYVFileItem::kNothingDone) << "ready for the next offer";
}

// A row the next views will soon reach keeps what work ahead makes, and
// one made into the cache while it was far takes its thumbnail back: both
// at the priority of work ahead, so that no paint waits for the job.
TEST_F(CYVFileItemTest, ARowSoonShownKeepsTheThumbnailMadeAheadOrTakesItBack) {
  struct Case {
    const char* what;
    bool madeBefore;  // made into the cache while far from the view
    DWORD flags;
  };
  // Neither set of flags contains kWorkAhead, and so the row keeps the full thumbnail. The second
  // case also drops kInfoWork, because the earlier job has already brought the information.
  const Case cases[] = {
      {"a row not made yet", false, CYVFileItem::kInfoWork | CYVFileItem::kFullThumbnail},
      {"a row made into the cache before", true, CYVFileItem::kFullThumbnail},
  };
  for (const Case& c : cases) {
    FileRow row(Record("C:\\p\\a.jpg", 27));
    auto* scratch = new CYVFileItem(Record("C:\\p\\a.jpg", 27));
    scratch->AddRef();
    // Plays the worker's part for the job assigned last: hand over the record, do the work on the
    // scratch row, then finish it on the real one.
    const auto run = [&](const FakeWorker& worker) {
      scratch->TakeFileInfoFrom(row.item);  // as the worker's assignment does
      scratch->DoAsyncWork(worker.assigned.back().first, 100);
      row->FinishAsyncWork(worker.assigned.back().first, scratch);
    };
    if (c.madeBefore) {
      FakeWorker far(1);
      ASSERT_EQ(row->TakeWorkAhead(&far, FALSE), 1) << c.what;
      run(far);
      ASSERT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead) << c.what;
    }
    FakeWorker soon(1);
    ASSERT_EQ(row->TakeWorkAhead(&soon, TRUE), 1) << c.what;
    ASSERT_EQ(soon.assigned.size(), 1u) << c.what;
    EXPECT_EQ(soon.assigned[0].first, c.flags) << c.what;
    EXPECT_LT(soon.assigned[0].second, 900) << c.what << ": below every job of a row shown";
    run(soon);
    EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete) << c.what;
    ASSERT_NE(row->GetThumbnail(), nullptr) << c.what;
    EXPECT_EQ(row->GetThumbnail()->GetWidth(), 100) << c.what << ": ready to draw";
    EXPECT_FALSE(row->GetThumbnail()->IsPreliminary()) << c.what;
    FakeWorker shown(1);
    EXPECT_EQ(row->UpdateDisplayState(&shown), 0) << c.what << ": shown, it wants nothing more";
    EXPECT_EQ(row->TakeWorkAhead(&soon, TRUE), 0) << c.what;
    scratch->Release();
  }
  // The first case takes one job and the second takes two, one into the cache and one back, which
  // makes three requests, each in mode 1.
  EXPECT_EQ(factory_.modes, (std::vector<int>{1, 1, 1})) << "every job asks for the final thumbnail";

  FileRow refused(Record("C:\\p\\b.jpg", 27));
  FakeWorker refusing(1, 0);
  EXPECT_EQ(refused->TakeWorkAhead(&refusing, TRUE), 0);
  EXPECT_EQ(refused->GetThumbnailStateValue(), CYVFileItem::kNothingDone) << "ready for the next offer";
}

// Only work whose result the cache keeps is done ahead: anything else
// would be held by rows nobody looks at, or done twice.
TEST_F(CYVFileItemTest, WorkAheadIsOnlyForPhotosWhoseThumbnailTheCacheKeeps) {
  struct Case {
    const char* what;
    const char* path;
    DWORD type;
    int kind;
    BOOL caches;
    bool fixed;
    bool stale;
    bool finalThumbnail;
    int taken;
  };
  // Each row changes one thing from the accepted first case. The RAW photo has the same type
  // number as the others and differs only in its path, so the type alone does not decide.
  const Case cases[] = {
      {"a photo", "C:\\p\\a.jpg", 27, 1, TRUE, false, false, false, 1},
      {"a photo, offered another kind", "C:\\p\\a.jpg", 27, 3, TRUE, false, false, false, 0},
      {"the cache keeps no thumbnail of it", "C:\\p\\a.jpg", 27, 1, FALSE, false, false, false, 0},
      {"a folder", "C:\\p\\sub\\", 25, 1, TRUE, false, false, false, 0},
      {"a RAW photo", "C:\\p\\a.nef", 27, 1, TRUE, false, false, false, 0},
      {"a detached entry", "C:\\p\\a.jpg", 27, 1, TRUE, true, false, false, 0},
      {"a record still to be refreshed", "C:\\p\\a.jpg", 27, 1, TRUE, false, true, false, 0},
      {"a photo holding its final thumbnail", "C:\\p\\a.jpg", 27, 1, TRUE, false, false, true, 0},
  };
  for (const Case& c : cases) {
    CFileInfo* record = Record(c.path, c.type);
    if (c.fixed) record->m_stateB |= CFileInfo::B1_Fixed;
    if (c.stale) record->MarkUpToDate(FALSE);
    FileRow row(record);
    if (c.finalThumbnail) row->SetThumbnail(new FakeThumbnail(100, false, false));
    // The factory is shared by the whole loop, so its answer has to be set anew for each case.
    factory_.caches = c.caches;
    FakeWorker worker(c.kind);
    EXPECT_EQ(row->TakeWorkAhead(&worker, FALSE), c.taken) << c.what;
    // The second offer says the row will soon be shown. A row that took the first job is still
    // waiting for it, and the others are turned down for the same reason as before, so the
    // worker's list does not grow.
    EXPECT_EQ(row->TakeWorkAhead(&worker, TRUE), 0) << c.what << ": kept or not, nothing more is made";
    EXPECT_EQ(worker.assigned.size(), static_cast<size_t>(c.taken)) << c.what;
  }
}

TEST_F(CYVFileItemTest, ThumbnailsSwitchedOffAreNeverMade) {
  FileRow row(Record("C:\\p\\a.jpg", 27));
  // The switch is static and affects every row, so it is turned on again before the rest of the
  // test and for the tests that follow.
  CYVFileItem::SetThumbnailsEnabled(FALSE);
  EXPECT_EQ(row->CreateThumbnail(row->GetFileInfo(TRUE), 1, 100), nullptr);
  CYVFileItem::SetThumbnailsEnabled(TRUE);
  IItemThumbnail* made = row->CreateThumbnail(row->GetFileInfo(TRUE), 1, 100);
  ASSERT_NE(made, nullptr);
  row->SetThumbnail(made);
  // Far from the view, the thumbnail shrinks to a placeholder.
  EXPECT_EQ(row->CloneThumbnail(), nullptr);
  // Returning null does not mean nothing happened: the 100 wide thumbnail has been replaced by a
  // small copy, at most 16 wide.
  ASSERT_NE(row->GetThumbnail(), nullptr);
  EXPECT_LE(row->GetThumbnail()->GetWidth(), 16);
  // Having given up its real thumbnail, the row starts over, and its next wish is the quick stage,
  // kind 3.
  EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kNothingDone);
  int wish = 0;
  row->GetThumbnailState(&wish);
  EXPECT_EQ(wish, 3);
}

// The second line of a photo's row joins its date and its size; a photo
// that lacks one shows the other alone, with no separator before nothing.
TEST_F(CYVFileItemTest, APicturesCommentJoinsTheDateAndSizeItHas) {
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  struct Case {
    bool dated, sized;
    const char* comment;
  };
  // The line break at the end is there even when the photo has neither date nor size. The comma
  // and two blanks appear only when both parts exist.
  const Case cases[] = {
      {false, false, "\n\r"},
      {false, true, "640x480\n\r"},
      {true, false, "03/09/2004\n\r"},
      {true, true, "03/09/2004,  640x480\n\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    CFileInfo* record = Record("C:\\nowhere\\b.jpg", 27);
    if (c.dated) {
      SYSTEMTIME date{};
      date.wYear = 2004;
      date.wMonth = 3;
      date.wDay = 9;
      record->SetDate(date);
    }
    if (c.sized) record->SetSize(640, 480);
    FileRow row(record);
    // The call is made for its effect on the row's comment field, which is what gets compared.
    row->GetCommentText();
    EXPECT_EQ(row->comment, c.comment);
  }
}

// The tooltip of a photo names the day it was taken when the photo tells,
// else the file's day, either way as the user's locale writes dates.
TEST_F(CYVFileItemTest, APhotosTipShowsTheShootingDateInTheUsersFormat) {
  lumira::test::ScopedEnv locale("LC_ALL", "C");  // dates as month/day/year
  SYSTEMTIME fileDay{};
  fileDay.wYear = 2001, fileDay.wMonth = 2, fileDay.wDay = 3, fileDay.wHour = 4, fileDay.wMinute = 5;
  FILETIME local{};
  // The conversion applies no time zone, and the result is stored below as local time, so 04:05
  // comes out as 04:05 wherever the test runs.
  ASSERT_TRUE(SystemTimeToFileTime(&fileDay, &local));
  SYSTEMTIME taken{};
  taken.wYear = 2019, taken.wMonth = 7, taken.wDay = 14, taken.wHour = 10, taken.wMinute = 20, taken.wSecond = 30;
  struct Case {
    bool hasShootingDate;
    const char* expected;
  };
  const Case cases[] = {
      {true, "Created: 07/14/2019 10:20\n"},
      {false, "Created: 02/03/2001 04:05\n"},
  };
  for (const Case& c : cases) {
    CFileInfo* photo = Record("C:\\nowhere\\photo.jpg", 27);
    // Both cases carry the file's time, so the first one shows that the shooting date takes
    // precedence over it and is not merely a fallback.
    photo->SetCreationTimeLocal(local);
    if (c.hasShootingDate) photo->SetDate(taken);
    FileRow row(photo);
    char text[265] = {};
    ASSERT_TRUE(row->GetInfoText(text, sizeof text));
    // Only the start of the tip is compared, up to the first line break; seconds are not shown, so
    // 10:20:30 reads 10:20.
    EXPECT_EQ(std::string(text).substr(0, std::strlen(c.expected)), c.expected) << text;
  }
}

TEST_F(CYVFileItemTest, CompanionsAreOfTheComplementaryKind) {
  lumira::test::TempDir dir;
  // The pairs share a base name: a photo with a sound, and a photo with a video. The video does
  // not count as a companion, so b.jpg finds none.
  for (const char* name : {"a.jpg", "a.wav", "b.jpg", "b.avi"}) dir.write(name, "x");
  const std::string folder = platform::ToDrivePath(dir.path().string());
  struct Case {
    const char* name;
    DWORD type;
    const char* companion;  // null: none
  } cases[] = {{"a.jpg", 27, "a.wav"}, {"a.wav", 3, "a.jpg"}, {"b.jpg", 27, nullptr}};
  for (const Case& c : cases) {
    FileRow row(Record((folder + "\\" + c.name).c_str(), c.type));
    const char* found = row->GetCompanionPath(TRUE);
    if (!c.companion) {
      EXPECT_EQ(found, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(std::string(found), folder + "\\" + c.companion);
    // Only the sound's row has a picture beside it; for the photo the companion is the sound, and
    // the answer is FALSE.
    EXPECT_EQ(row->HasPictureCompanion(FALSE), std::string(c.companion) == "a.jpg");
  }
}

TEST_F(CYVFileItemTest, TheIconsMenuTogglesBitsAndTellsListeners) {
  struct Listener : IRegistryListener {
    void OnSettingChanged(CTessoDRBase&) override { ++calls; }
    int calls = 0;
  } listener;
  auto& setting = CYVFileItem::AdditionalIcons();
  EXPECT_EQ(setting.GetValue(), kAdditionalAll);
  setting.AddListener(&listener);
  struct Step {
    UINT command;
    int value;
    int calls;
  } steps[] = {{32725, 127, 0}, {32726, 126, 1}, {32728, 62, 2}, {32733, 0, 3}, {32733, 0, 3}, {32725, 127, 4}};
  for (const Step& s : steps) {
    CYVFileItem::OnAdditionalIconsCommand(s.command);
    EXPECT_EQ(setting.GetValue(), s.value) << s.command;
    EXPECT_EQ(listener.calls, s.calls) << s.command;
    // Kept for the next run, which reads it back.
    CRegEnum<EYVItemAdditionalInfoIcons> stored("Explorer", "AdditionalIcons", CTessoDRBase::FLAG_USER_SETTINGS);
    // A second setting object reads the same entry. Its default is the full set, so reading back
    // 126, 62 or 0 proves that the value was really stored.
    stored.SetDefault(kAdditionalAll);
    stored.Load();
    EXPECT_EQ(stored.GetValue(), s.value) << s.command;
  }
  // The listener lives on the stack, so the static setting must forget it before the test returns.
  setting.RemoveListener(&listener);
}

TEST_F(CYVFileItemTest, PathsBelowAFolder) {
  FileRow folder(Record("C:\\Music\\", 25));
  struct Case {
    const char* path;
    // The folder is matched without regard to case, and the rest keeps the spelling of the path
    // given. "C:\Musical\a" shares the first letters but not the backslash, so it is not below the
    // folder; neither is the folder itself, and null is accepted.
    const char* below;
  } cases[] = {{"c:\\music\\rock\\a.mp3", "rock\\a.mp3"},
               {"C:\\Music\\", nullptr},
               {"C:\\Musical\\a", nullptr},
               {nullptr, nullptr}};
  for (const Case& c : cases) {
    const char* below = folder->GetPathBelow(c.path);
    if (!c.below)
      EXPECT_EQ(below, nullptr) << (c.path ? c.path : "null");
    else
      EXPECT_STREQ(below, c.below);
  }
  FileRow file(Record("C:\\Music\\a.mp3", 3));
  EXPECT_EQ(file->GetPathBelow("C:\\Music\\a.mp3\\x"), nullptr) << "only folders have paths below them";
}

}  // namespace

namespace {

// Draws into a bitmap in memory, so no window is needed. The limits differ: a folder shows its
// thumbnail from a side of 48 and a photo from 17, while anything smaller gets the icon and leaves
// the draw count at 0.
TEST_F(CYVFileItemTest, SmallCellsDrawTheIconInsteadOfTheThumbnail) {
  HDC screen = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 80, 80);
  // The former bitmap is kept because it has to be selected back before the new one can be
  // deleted.
  HGDIOBJ old = ::SelectObject(screen, bitmap);
  CDC dc;
  dc.Attach(screen);
  struct Case {
    const char* path;
    DWORD type;
    int side;
    int draws;
  } cases[] = {{"C:\\p\\sub\\", 25, 47, 0},
               {"C:\\p\\sub\\", 25, 48, 1},
               {"C:\\p\\a.jpg", 27, 16, 0},
               {"C:\\p\\a.jpg", 27, 17, 1}};
  for (const Case& c : cases) {
    FileRow row(Record(c.path, c.type));
    // The plain pointer is used only to read the draw count and stays valid as long as the row
    // holds the thumbnail.
    auto* thumbnail = new FakeThumbnail(60, false, false);
    row->SetThumbnail(thumbnail);
    RECT square{};
    // The cell is ten pixels taller than wide, yet the square reported back is as wide as the
    // side.
    row->Draw(&dc, 0, 0, c.side, c.side + 10, 0, &square);
    EXPECT_EQ(thumbnail->draws, c.draws) << c.path << " " << c.side;
    EXPECT_EQ(square.right - square.left, c.side);
  }
  // CDC deletes the device context it holds when destroyed, so it must let go here, as the test
  // deletes the context itself.
  dc.Detach();
  // The shell icons stay cached until the program's exit step.
  ReleaseItemResources();
  ::SelectObject(screen, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(screen);
}

}  // namespace
