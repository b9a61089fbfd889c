// The explorer's database commands over a real database: excluding the
// selected folders or the shown one sets the folder's excluded flag (read
// back with isql-fb) after the user agreed, and the shown folder's flag
// decides the state of "exclude this folder"; adding to the database is
// refused without a usable selection.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegInt.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/user/User.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/ScanMainWindow.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::ScanMainWindow;
using C = CFilesListbox::Command;

// Reads the flags back by SQL rather than through the list box, so the tests check what was
// stored. The folder is given without its drive and with backslashes at both ends, such as
// "\Trip\Day\", and goes into the statement unescaped, so it must hold no apostrophe.
int DirectoryFlags(const char* folder) {
  const std::string value =
      MediaDbTestEnv::IsqlValue("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='" + std::string(folder) + "';");
  // A folder without a row has no flags.
  return value.empty() ? 0 : std::stoi(value);
}

// Shows the parent entry "[..]" while it lives.
class ParentEntryShown {
 public:
  // Has to be alive before the folder is listed, since the listing decides which rows exist.
  ParentEntryShown() { Set(1); }
  ~ParentEntryShown() { Set(0); }

 private:
  static void Set(int on) {
    CRegInt setting("Explorer", "ShowParentDirItem", 0, 0);
    setting = on;
    setting.Save();
  }
};

// Leaves each test with a created but still empty list box; a test calls List before it selects or
// looks up rows.
class ExplorerCommandsDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These files are only put on the drive. Trip holds two tracks, one of them in Day, and Home
    // holds one, which the scan counts below rely on.
    for (const char* name : {"Trip/Day/a.mp3", "Trip/b.mp3", "Home/c.mp3"}) env_.File("mnt/disk", "D:", name);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  void TearDown() override {
    // The list goes before its owner window, and the item resources go while the display still
    // runs.
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  BOOL List(const char* path) {
    return box_->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  // Replaces the selection, while SelectAlso adds to it. A text that matches no row selects
  // nothing and reports nothing, so a mistyped name shows up only in later expectations.
  void Select(const char* text) {
    box_->SelectAll(false);
    SelectAlso(text);
  }
  void SelectAlso(const char* text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (std::string(i->text) == text) box_->SelectItem(i, true, true);
  }
  CYVTessoItem* RowNamed(const char* text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (std::string(i->text) == text) return dynamic_cast<CYVTessoItem*>(i);
    return nullptr;
  }
  // The second argument of GetCommandStates is the state for commands that do not apply, so
  // kCommandRemoved here means the command is not offered.
  int ExcludeShownState() {
    int states[CFilesListbox::kCommandCount];
    box_->GetCommandStates(states, CTessoBaseListbox::kCommandRemoved);
    return states[C::command32650];
  }

  // Declared first and therefore destroyed last, so the database outlives the windows that use it.
  MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerCommandsDatabaseTest, ExcludingAFolderSetsItsFlagOnceTheUserAgrees) {
  const struct {
    const char* how;
    int answer;
    // Cancelling comes first because nothing resets the flag between the cases: after the agreed
    // one the bit stays set.
    int flag;  // the excluded bit afterwards
  } cases[] = {{"cancelled", IDCANCEL, 0}, {"agreed", IDOK, 0x20}};
  for (const auto& c : cases) {
    ASSERT_TRUE(List("D:\\Trip\\"));
    Select("Day");
    // Cleared for each case so that the count below covers this command's single question.
    env_.user.asked.clear();
    env_.user.answers = {c.answer};
    box_->ExecuteMenuCommand(CExplorerListBox::kExcludeFolderCommand);
    EXPECT_EQ(env_.user.asked.size(), 1u) << c.how;
    EXPECT_EQ(DirectoryFlags("\\Trip\\Day\\") & 0x20, c.flag) << c.how;
  }
  // The sibling is untouched.
  EXPECT_NE(DirectoryFlags("\\Trip\\") & 0x20, 0x20);
}

TEST_F(ExplorerCommandsDatabaseTest, TheShownFolderCanBeExcludedAndItsFlagDecidesTheCommandState) {
  ASSERT_TRUE(List("D:\\Home\\"));
  EXPECT_EQ(ExcludeShownState(), CTessoBaseListbox::kCommandRemoved);
  env_.user.answers = {IDOK};
  box_->ExcludeCurrentFolder();
  EXPECT_EQ(DirectoryFlags("\\Home\\") & 0x20, 0x20);
  EXPECT_EQ(ExcludeShownState(), CTessoBaseListbox::kCommandEnabled);
  EXPECT_NE(DirectoryFlags("\\Trip\\") & 0x20, 0x20) << "only the shown folder";
}

// The up-to-date mark serves as the probe: the event has to clear it on a row written after the
// listing and leave it on an older one.
TEST_F(ExplorerCommandsDatabaseTest, ADatabaseEventReadsAgainOnlyTheRowsWrittenSinceTheListing) {
  std::map<std::string, LONG> ids;
  for (const char* name : {"c.mp3", "d.mp3"}) {
    const std::string path = env_.File("mnt/disk", "D:", std::string("Home/") + name);
    mediadb::test::Record record;
    env_.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    ids[name] = record->GetDatabaseFileId();
  }
  // The listing is made "now" by a clock of the test's; one row is written
  // a day later, the other a day before (whatever the time zone).
  const auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  // A FILETIME counts 100-nanosecond steps from 1601, and 11644473600 seconds lie between that and
  // the Unix epoch. Unix second 0 thus becomes 116444736000000000.
  platform::TestClock clock(1000, (static_cast<uint64_t>(unixSeconds) + 11644473600ull) * 10000000ull);
  platform::Clock::Install(&clock);
  // Declared after the clock, so it is destroyed first and the installed pointer never outlives
  // the clock, even when an ASSERT leaves the test early.
  struct Uninstall {
    ~Uninstall() { platform::Clock::Install(nullptr); }
  } uninstall;
  ASSERT_TRUE(List("D:\\Home\\"));
  // With the trigger inactive the write times set below stay exactly as given. It is active again
  // before the event is handled.
  rvdba::test::FakeDatabase::Execute("ALTER TRIGGER TR_ON_UPDATE_FILE INACTIVE");
  const struct {
    const char* name;
    const char* written;
    bool readAgain;
  } cases[] = {{"c.mp3", "DATEADD(1 DAY TO CURRENT_TIMESTAMP)", true},
               {"d.mp3", "DATEADD(-1 DAY TO CURRENT_TIMESTAMP)", false}};
  for (const auto& c : cases)
    rvdba::test::FakeDatabase::Execute(std::string("UPDATE T_Files SET C_LastDBWriteTime=") + c.written +
                                       " WHERE C_FileID=" + std::to_string(ids[c.name]));
  rvdba::test::FakeDatabase::Execute("ALTER TRIGGER TR_ON_UPDATE_FILE ACTIVE");
  for (const auto& c : cases) {
    CYVTessoItem* row = RowNamed(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    // Both rows start out marked, so a cleared mark can only come from the event.
    row->GetFileInfo(TRUE)->MarkUpToDate(TRUE);
  }
  box_->OnDatabaseEvent(0, 0);
  for (const auto& c : cases)
    EXPECT_EQ((RowNamed(c.name)->GetFileInfo(TRUE)->m_stateA & CFileInfo::A9_UpToDate) == 0, c.readAgain) << c.name;
}

TEST_F(ExplorerCommandsDatabaseTest, AddingToTheDatabaseNeedsASelection) {
  ParentEntryShown parent;
  ASSERT_TRUE(List("D:\\Trip\\"));
  box_->SelectAll(false);
  EXPECT_FALSE(box_->ScanIntoDatabase(TRUE)) << "nothing selected";
  EXPECT_FALSE(box_->ScanIntoDatabase(FALSE)) << "nothing selected";
  Select("[..]");
  // Proves that the parent entry really is selected; otherwise the refusal below could just repeat
  // the empty selection case.
  ASSERT_NE(box_->GetFirstSelectedItem(), nullptr);
  EXPECT_FALSE(box_->ScanIntoDatabase(TRUE)) << "the parent entry first";
}

// Day brings a.mp3 and b.mp3 counts itself, which makes 2. The whole drive adds Home's c.mp3 for
// 3, although only b.mp3 is selected.
TEST_F(ExplorerCommandsDatabaseTest, AddingToTheDatabaseScansTheSelectionOrTheWholeDrive) {
  const struct {
    const char* what;
    BOOL selectedOnly;
    std::vector<const char*> selection;
    int64_t files;
  } cases[] = {
      {"a folder and a file", TRUE, {"Day", "b.mp3"}, 2},
      {"the drive", FALSE, {"b.mp3"}, 3},
  };
  for (const auto& c : cases) {
    // Each case counts from an empty table, or the first scan's rows would hide what the second
    // one added.
    rvdba::test::FakeDatabase::Execute("DELETE FROM T_Files");
    ScanMainWindow main;
    ASSERT_TRUE(List("D:\\Trip\\"));
    box_->SelectAll(false);
    for (const char* name : c.selection) SelectAlso(name);
    ASSERT_TRUE(box_->ScanIntoDatabase(c.selectedOnly)) << c.what;
    // The scan goes on after ScanIntoDatabase returns, so the test pumps messages and drains the
    // environment until it ends. The 5 millisecond limit on the wait keeps the loop turning when
    // no message arrives.
    while (IsMediaScanRunning()) {
      MSG message{};
      while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
      env_.DrainOnce();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), c.files) << c.what;
  }
}

}  // namespace
