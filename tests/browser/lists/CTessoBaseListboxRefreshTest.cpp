/*
 * Checks how a list follows changes on disk: finding a row by path, dropping or refreshing rows
 * after a changed-path message, sweeping rows a re-read didn't see, and letting go of references
 * to removed rows. One set of real media files is built per process, and the path-change fixture
 * copies it into a private folder and adds a row for each entry before a test. Paths are turned
 * into drive spelling before they reach the list. Selection notifications can arrive late, so the
 * tests settle the list before they count them.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/FolderListings.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace browser_lists_test {
namespace {

namespace fs = std::filesystem;

// Twelve entries, made once: pictures from ImageMagick, tracks from
// ffmpeg and a sub folder. Rows are listed folder first, then by name.
class MediaFolder {
 public:
  // Built on the first call and shared as const from then on, so the external programs run once
  // per process. The folder must stay as it is: cases that delete a file restore it from here.
  static const MediaFolder& Get() {
    static MediaFolder folder;
    return folder;
  }
  struct Entry {
    std::string name;
    DWORD type;
  };
  std::vector<Entry> entries;
  lumira::test::TempDir dir;

 private:
  // Fills entries in the order the list shows them, folder first, then p1 to p6, then t1 to t5,
  // which makes 1 + 6 + 5 = 12. The tests rely on this order when they name the next or previous
  // row.
  MediaFolder() {
    fs::create_directory(dir.path() / "sub");
    entries.push_back({"sub", kFolderType});
    for (int i = 1; i <= 6; ++i) {
      const std::string name = "p" + std::to_string(i) + ".jpg";
      // The number is read as a six-digit hex colour, so the pictures differ: i = 1 gives #211111
      // and i = 6 gives #766666.
      lumira::test::RunProgram(
          {"convert", "-size", "16x12", "xc:#" + std::to_string(100000 + i * 111111), dir.file(name)});
      entries.push_back({name, kPictureType});
    }
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "t" + std::to_string(i) + ".mp3";
      lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=0.1", "-codec:a", "libmp3lame", dir.file(name)});
      entries.push_back({name, kAudioType});
    }
  }
};

class PathChangeTest : public BaseListboxTest {
 protected:
  // The tool checks come first because the first MediaFolder::Get() runs both programs.
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
    BaseListboxTest::SetUp();
    // A private copy, so that a test may delete from it.
    const MediaFolder& source = MediaFolder::Get();
    // The recursive option brings "sub" along; the contents land directly in copy_, so an entry
    // has the same relative name in both folders.
    fs::copy(source.dir.path(), copy_.path(), fs::copy_options::recursive);
    for (const MediaFolder::Entry& e : source.entries) AddRow(copy_.file(e.name), e.type);
  }
  std::string DrivePath(const std::string& name) { return platform::ToDrivePath(copy_.file(name)); }
  // Leaves the named row as the only selected one and the owner's record empty. A failed ASSERT_NE
  // leaves only this helper; the calling test goes on.
  void SelectOnly(const std::string& name) {
    CRV_RVTLCViewItem* item = box_->FindItemByPath(DrivePath(name).c_str(), nullptr);
    ASSERT_NE(item, nullptr) << name;
    box_->SelectItem(item, true, false);
    // Settling must come before the clear, or the late notification of this selection would be
    // counted for the step under test.
    Settle();
    owner_.commands.clear();
  }

  lumira::test::TempDir copy_;
};

// Every change in the shown folder looks its row up by path: the look-up
// must neither refresh the rows it passes (a database write for each stale
// record) nor read the folder, however many rows there are.
TEST_F(BaseListboxTest, ALookupByPathLeavesTheRecordsItPassesAlone) {
  lumira::test::TempDir folder;
  constexpr int kPhotos = 300;
  const auto name = [](int i) { return "IMG_" + std::to_string(1000 + i) + ".jpg"; };
  std::vector<CYVFileItem*> rows;
  for (int i = 0; i < kPhotos; ++i) {
    folder.write(name(i), "");
    rows.push_back(AddRow(folder.file(name(i)), kPictureType));
    // Makes the record stale, so that a refresh by the look-up would show as the flag coming back.
    rows.back()->GetFileInfo(TRUE)->MarkUpToDate(FALSE);
  }
  // Watching starts after the files and rows are made, so that only folder reads by the look-ups
  // are counted.
  lumira::test::FolderListings listings(folder.path());
  const std::string last = platform::ToDrivePath(folder.file(name(kPhotos - 1)));
  EXPECT_EQ(box_->FindItemByPath(last.c_str(), nullptr), rows.back());
  // The names run from IMG_1000.jpg to IMG_1299.jpg, so IMG_0001.jpg has no row. Like the last
  // row, it is a look-up that can't end early in a walk from the top.
  const std::string missing = platform::ToDrivePath(folder.file("IMG_0001.jpg"));
  EXPECT_EQ(box_->FindItemByPath(missing.c_str(), nullptr), nullptr);
  int refreshed = 0;
  for (CYVFileItem* row : rows) refreshed += (row->GetFileInfo(TRUE)->m_stateA & CFileInfo::A9_UpToDate) ? 1 : 0;
  EXPECT_EQ(refreshed, 0) << "rows refreshed by a look-up";
  EXPECT_EQ(listings.Take(), 0);
}

// The row count comes from the entry list and would be twelve even if a program had made no file,
// so the disk is checked entry by entry too.
TEST_F(PathChangeTest, TheFolderIsListedWithTwelveRows) {
  EXPECT_EQ(Rows().size(), 12u);
  for (const MediaFolder::Entry& e : MediaFolder::Get().entries) EXPECT_TRUE(fs::exists(copy_.file(e.name))) << e.name;
}

// Each case starts from twelve fresh rows. In the first, p3.jpg is deleted, eleven rows stay,
// p4.jpg becomes selected and the owner hears of it once. With t5.mp3 there is no next row, so the
// selection goes back to t4.mp3. When the removed row wasn't selected, the owner hears nothing.
TEST_F(PathChangeTest, ChangedPathMessagesMoveTheSelectionOrLeaveTheList) {
  struct Case {
    const char* what;
    const char* selected;
    const char* changed;
    bool deleteOnDisk;
    const char* newName;  // null: no new path
    int flags;
    int removed;  // rows gone
    const char* selectedAfter;
    int notifications;
  };
  const Case cases[] = {
      {"deleted selected file: the next file", "p3.jpg", "p3.jpg", true, nullptr, 0, 1, "p4.jpg", 1},
      {"deleted last file: the previous file", "t5.mp3", "t5.mp3", true, nullptr, 0, 1, "t4.mp3", 1},
      {"deleted unselected file: selection stays", "p1.jpg", "p5.jpg", true, nullptr, 0, 1, "p1.jpg", 0},
      {"moved selected file: the next file", "p2.jpg", "p2.jpg", false, "moved.jpg", 0, 1, "p3.jpg", 1},
      {"same old and new path: only refreshed", "p3.jpg", "p3.jpg", false, "p3.jpg", 0, 0, "p3.jpg", 0},
      {"copy (flag 2): nothing changes", "p3.jpg", "p3.jpg", false, "copy.jpg", 2, 0, "p3.jpg", 0},
      {"folder (flag 4) gone: its row goes", "p1.jpg", "sub", true, nullptr, 4, 1, "p1.jpg", 0},
      {"unknown path: nothing", "p1.jpg", "nothere.jpg", false, nullptr, 0, 0, "p1.jpg", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box_->DeleteAllItems();
    for (const MediaFolder::Entry& e : MediaFolder::Get().entries) AddRow(copy_.file(e.name), e.type);
    SelectOnly(c.selected);
    const size_t before = Rows().size();
    if (c.deleteOnDisk) fs::remove_all(copy_.file(c.changed));
    // A missing new name is sent as an empty path, the form a deletion takes; a different name
    // means a move, unless flag 2 marks a copy.
    const std::string newPath = c.newName ? DrivePath(c.newName) : std::string();
    NotifyPathChangedAll(DrivePath(c.changed).c_str(), newPath.c_str(), c.flags);
    Settle();
    EXPECT_EQ(Rows().size(), before - static_cast<size_t>(c.removed));
    EXPECT_EQ(Selected(), std::vector<std::string>{c.selectedAfter});
    EXPECT_EQ(owner_.SelectionNotifications(), c.notifications);
    if (c.deleteOnDisk) {
      // Put it back for the next case.
      fs::copy(MediaFolder::Get().dir.file(c.changed), copy_.file(c.changed), fs::copy_options::recursive);
    }
  }
}

// The old and new path differ in case alone and count as the same, so the row stays and only its
// record turns stale. The check beforehand proves that the record was up to date until then.
TEST_F(PathChangeTest, TheSamePathDropsTheRowsCachedInformation) {
  auto* row = dynamic_cast<CYVTessoItem*>(box_->FindItemByPath(DrivePath("p2.jpg").c_str(), nullptr));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->GetFileInfo(TRUE)->IsUpToDate());
  EXPECT_EQ(box_->SelectPath(DrivePath("p2.jpg").c_str(), DrivePath("P2.JPG").c_str(), 0), 1);
  EXPECT_FALSE(row->GetFileInfo(TRUE)->IsUpToDate());
  EXPECT_EQ(Rows().size(), 12u);
}

// The second list holds t2.mp3 alone and the fixture's list holds it among twelve, so one message
// must leave 0 rows in one and 11 in the other.
TEST_F(PathChangeTest, EveryRegisteredListHearsTheChangedPath) {
  auto* second = new CTessoBaseListbox;
  second->AddRef();
  ASSERT_EQ(second->CreateWithView(&owner_, 2951, RECT{0, 0, 200, 200}, 0, 0, 0), 0);
  auto* row = new CYVFileItem(MakeRecord(copy_.file("t2.mp3"), kAudioType));
  row->AddRef();
  second->AddItem(row);
  NotifyPathChangedAll(DrivePath("t2.mp3").c_str(), "", 0);
  EXPECT_EQ(second->GetItemCount(), 0);
  EXPECT_EQ(Rows().size(), 11u);
  second->DestroyWindow();
  second->Release();
}

// Mark and sweep: clear the seen flags, mark the rows found again, then remove the rest. The sweep
// answers true when it removed something; a second one answers false because the rows left are
// still marked.
TEST_F(PathChangeTest, SweepRemovesUnseenRowsAndMovesTheSelection) {
  struct Case {
    const char* what;
    const char* selected;
    const char* vanished;
    const char* selectedAfter;
    int notifications;
  };
  const Case cases[] = {
      {"selected file vanished", "p4.jpg", "p4.jpg", "p5.jpg", 1},
      {"selected last file vanished", "t5.mp3", "t5.mp3", "t4.mp3", 1},
      {"unselected file vanished", "p1.jpg", "t3.mp3", "p1.jpg", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box_->DeleteAllItems();
    for (const MediaFolder::Entry& e : MediaFolder::Get().entries) AddRow(copy_.file(e.name), e.type);
    SelectOnly(c.selected);
    box_->ClearSeenFlagsRecursive(nullptr);
    // The re-read finds every entry but one.
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (i->text != c.vanished) dynamic_cast<CYVTessoItem*>(i)->MarkSeen();
    EXPECT_TRUE(box_->RemoveUnseenItems(nullptr));
    Settle();
    EXPECT_EQ(Rows().size(), 11u);
    EXPECT_EQ(Selected(), std::vector<std::string>{c.selectedAfter});
    EXPECT_EQ(owner_.SelectionNotifications(), c.notifications);
    EXPECT_FALSE(box_->RemoveUnseenItems(nullptr)) << "a second sweep finds nothing";
  }
}

// A row in the list carries one reference, the list's own, so AddRef here makes two. Removal must
// take back exactly one, whether by DeleteItem or DeleteAllItems, and a repeated DeleteItem must
// take none, or the test's reference would be lost.
TEST_F(PathChangeTest, DeletedRowsAreReleasedOnceAndOthersKeepTheirReference) {
  auto* kept = dynamic_cast<CYVTessoItem*>(box_->FindItemByPath(DrivePath("p1.jpg").c_str(), nullptr));
  auto* other = dynamic_cast<CYVTessoItem*>(box_->FindItemByPath(DrivePath("t1.mp3").c_str(), nullptr));
  ASSERT_TRUE(kept && other);
  kept->AddRef();
  other->AddRef();
  ASSERT_EQ(kept->GetReferenceCount(), 2);
  box_->DeleteItem(kept);
  EXPECT_EQ(kept->GetReferenceCount(), 1);
  EXPECT_EQ(kept->element, nullptr);
  box_->DeleteItem(kept);  // no longer in the list: nothing happens
  EXPECT_EQ(kept->GetReferenceCount(), 1);
  box_->DeleteAllItems();
  EXPECT_EQ(other->GetReferenceCount(), 1);
  EXPECT_EQ(box_->GetItemCount(), 0);
  kept->Release();
  other->Release();
}

// Finding a row by path: the exact spelling first; a row of another case
// stands in only while no file of the spelling asked exists, since a twin
// differing in case alone is another file.
TEST_F(PathChangeTest, ARowOfAnotherCaseIsFoundOnlyWithoutATwinOnDisk) {
  fs::copy_file(copy_.file("p1.jpg"), copy_.file("tw.jpg"));
  fs::copy_file(copy_.file("p2.jpg"), copy_.file("TW.JPG"));
  CYVFileItem* lower = AddRow(copy_.file("tw.jpg"), kPictureType);
  const auto found = [&](const char* name) { return box_->FindItemByPath(DrivePath(name).c_str(), nullptr); };
  // The exact spelling wins. TW.JPG finds nothing at first because that file exists and the row
  // tw.jpg belongs to its twin, whereas no file P1.JPG exists, so the row p1.jpg answers for it.
  EXPECT_EQ(found("tw.jpg"), lower);
  EXPECT_EQ(found("TW.JPG"), nullptr) << "the twin has no row yet";
  EXPECT_NE(found("P1.JPG"), nullptr) << "no twin: another case stands in";
  CYVFileItem* upper = AddRow(copy_.file("TW.JPG"), kPictureType);
  EXPECT_EQ(found("TW.JPG"), upper);
  EXPECT_EQ(found("tw.jpg"), lower);
}

TEST_F(PathChangeTest, FolderRowsGoWithTheirChildren) {
  CRV_RVTLCViewItem* sub = box_->FindItemByPath(DrivePath("sub").c_str(), nullptr);
  ASSERT_NE(sub, nullptr);
  auto* child = new CYVFileItem(MakeRecord(copy_.file("sub") + "/inner.jpg", kPictureType));
  child->AddRef();
  ASSERT_TRUE(box_->InsertItemBefore(child, sub, nullptr));
  // The first reference went to the list with the insertion; this one belongs to the test. A count
  // of 1 after the removal shows that the list gave up its own once.
  child->AddRef();
  EXPECT_EQ(box_->FindItemByPath(DrivePath("sub/inner.jpg").c_str(), nullptr), child);
  // The folder is still on disk: the message alone takes its row away, and the child row with it.
  NotifyPathChangedAll(DrivePath("sub").c_str(), "", CTessoBaseListbox::kPathIsFolder);
  EXPECT_EQ(child->GetReferenceCount(), 1);
  EXPECT_EQ(box_->FindItemByPath(DrivePath("sub/inner.jpg").c_str(), nullptr), nullptr);
  child->Release();
}

// The keys come 5 ms apart on the test clock, 20 ms in all. The count taken after the loop is the
// base line, so just the notification that arrives while settling is measured.
TEST_F(PathChangeTest, ArrowKeysGiveOneNotificationAfterTheLast) {
  SelectOnly("p1.jpg");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(box_->OnNavigationKey(VK_DOWN, 0, 0, false), 1);
    clock_.AdvanceMilliseconds(5);
    Pump();
  }
  const int whileHeld = owner_.SelectionNotifications();
  Settle();
  // The view's own caret moves may notify at once; the delay adds one.
  EXPECT_EQ(owner_.SelectionNotifications() - whileHeld, 1);
}

}  // namespace
}  // namespace browser_lists_test
