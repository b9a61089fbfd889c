/*
 * Runs the two clean-up dialogs without a person: subclasses hook WindowProc, read what the
 * controls show and press buttons through WM_COMMAND. The simple dialog searches when its start
 * timer fires; the detailed dialog then lists the result held by the simple dialog's scanner. The
 * fixture stores files on a temporary D: and changes the disk behind the catalogue's back. The
 * tests compare texts, rows and icons with the expected ones and then count the database rows that
 * are left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/ShellIconCache.h"
#include "files/model/CFileInfo.h"
#include "mediadb/catalogue/CDBCleanUpDlg.h"
#include "mediadb/catalogue/CDBCleanupSimpleDlg.h"
#include "mediadb/catalogue/DatabaseCleanup.h"
#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/StoredPicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// Posted by ScriptedDetailDlg to itself, so that its script runs from the message loop after
// OnInitDialog has returned; WM_APP and above is the range for an application's private messages.
constexpr UINT kScriptMessage = WM_APP + 77;

// The user of the simple dialog: once the search has ended, notes what the
// dialog shows and presses `press` (0: nothing).
class ScriptedSimpleDlg : public CDBCleanupSimpleDlg {
 public:
  ScriptedSimpleDlg(BOOL importMode, int press) : CDBCleanupSimpleDlg(importMode, nullptr), m_press(press) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool start = message == WM_TIMER && wParam == kStartTimer;
    // The buttons are read before the base class gets the timer message, because that call carries
    // out the search and may enable or disable them.
    if (start) {
      cancelEnabled = GetDlgItem(IDCANCEL)->IsWindowEnabled();
      okEnabledBeforeSearch = GetDlgItem(IDOK)->IsWindowEnabled();
    }
    const LRESULT result = CDBCleanupSimpleDlg::WindowProc(message, wParam, lParam);
    // A check that closes by itself is still expected to set `searched`, so its window has to
    // exist at this point; the handle is tested because the controls cannot be read without one.
    if (start && m_hWnd) {
      searched = true;
      advancedEnabled = GetDlgItem(kAdvancedId)->IsWindowEnabled();
      GetDlgItemText(kMessageId, text);
      if (m_press) SendMessage(WM_COMMAND, MAKEWPARAM(m_press, BN_CLICKED), 0);
    }
    return result;
  }

  bool searched = false;
  bool cancelEnabled = false;
  // Starts as true, so the tests' expectation of false is met only if the timer branch really read
  // the button.
  bool okEnabledBeforeSearch = true;
  bool advancedEnabled = false;
  CString text;

 protected:
  // Keeps the search on the test's own D: instead of the drives the dialog would add by itself.
  void AddDrives(CScanDisplacedDBFiles& scanner) override { AddDrive(scanner, "D:"); }

 private:
  int m_press;
};

// One row of the detailed list as the user sees it.
struct Row {
  std::string name;
  std::string action;
  bool checked;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in Row's namespace;
// failed comparisons then print names and actions instead of raw bytes.
void PrintTo(const Row& r, std::ostream* out) { *out << "{" << r.name << ", " << r.action << ", " << r.checked << "}"; }

// The user of the detailed dialog: reads the rows, presses `select` (a
// selection button, or 0) and then OK.
class ScriptedDetailDlg : public CDBCleanUpDlg {
 public:
  ScriptedDetailDlg(CScanDisplacedDBFiles* scanner, int select) : CDBCleanUpDlg(scanner, nullptr), m_select(select) {}

  BOOL OnInitDialog() override {
    const BOOL result = CDBCleanUpDlg::OnInitDialog();
    PostMessage(kScriptMessage, 0, 0);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kScriptMessage) return CDBCleanUpDlg::WindowProc(message, wParam, lParam);
    // Rows and icons are copied while the list is still there; OK ends the dialog, and the tests
    // read these copies after DoModal has returned.
    rows = Rows();
    icons = Icons();
    if (m_select) {
      SendMessage(WM_COMMAND, MAKEWPARAM(m_select, BN_CLICKED), 0);
      rowsAfterSelect = Rows();
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  std::vector<Row> Rows() {
    std::vector<Row> out;
    // Goes down the list from its first row until GetNextItem gives null, so folder rows are
    // collected along with the file rows.
    for (CRV_RVTLCViewItem* row = GetList().GetItemAt(0); row; row = GetList().GetNextItem(row)) {
      char action[64] = {};
      row->GetColumnText(2, action, sizeof action);
      out.push_back(Row{row->text, action, IsRowChecked(row)});
      char small[3] = {};  // shorter than every path, "D:\\" too
      if (row->GetColumnText(3, small, sizeof small) || small[0]) shortCellFilled = true;
    }
    return out;
  }

  // How each row paints its icon in a cell 40 wide and 20 high: where, and
  // the sum of its pixels' channels (lighter is more).
  struct Icon {
    std::string name;
    bool painted;
    RECT square;
    int64_t lightness;
  };
  std::vector<Icon> Icons() {
    std::vector<Icon> out;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 20);
    // The previous bitmap is kept to be selected back at the end, since a bitmap still selected
    // into a device context cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    for (CRV_RVTLCViewItem* row = GetList().GetItemAt(0); row; row = GetList().GetNextItem(row)) {
      // Each row starts on black, so pixels the icon leaves alone add 0 and nothing of the
      // previous row's icon gets into the sum.
      const RECT all{0, 0, 40, 20};
      ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      Icon icon{row->text, false, RECT{}, 0};
      // The cell begins at x = 4, an offset the icon test takes off again when it checks the
      // square's position.
      icon.painted = row->DrawIcon(CDC::FromHandle(memory), 4, 0, 40, 20, 0, &icon.square);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
          const COLORREF c = ::GetPixel(memory, x, y);
          icon.lightness += GetRValue(c) + GetGValue(c) + GetBValue(c);
        }
      out.push_back(icon);
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return out;
  }

  std::vector<Icon> icons;
  std::vector<Row> rows;
  std::vector<Row> rowsAfterSelect;
  bool shortCellFilled = false;

 private:
  int m_select;
};

class CleanupDialogs : public ::testing::Test {
 protected:
  // The rows' icons stay in the process's icon caches until cleared.
  void TearDown() override { ClearShellIconCaches(); }
  // Writes and stores D:\<relative>, each file with its own size and time.
  void Store(const std::string& relative) {
    const fs::path file = env_.drives.Folder("mnt/disk/" + relative);
    fs::create_directories(file.parent_path());
    // Size and age follow stored_: the first file has 100 bytes and is 1 hour old, the second has
    // 110 bytes and is 2 hours old. As no two stored files agree in either, a renamed file has a
    // single possible origin.
    std::ofstream(file, std::ios::binary) << std::string(100 + 10 * stored_, 'x');
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1 + stored_));
    ++stored_;
    Record record;
    // The catalogue knows files by drive path, so Pics/a.jpg has to be stored as D:\Pics\a.jpg.
    std::string path = "D:\\" + relative;
    for (char& c : path)
      if (c == '/') c = '\\';
    env_.ReadFromDisk(path, record.get());
    // ASSERT_TRUE needs a function returning void, and a failure here leaves Store but not the
    // test that called it.
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
  }
  fs::path Disk(const std::string& relative) { return env_.drives.Folder("mnt/disk/" + relative); }
  static int64_t RowsNamed(const std::string& name) {
    // T_Files holds a reference to the name and not the name itself, hence the join. Folders are
    // not looked at, so equal names in two folders would be counted together.
    return FakeDatabase::Scalar(
        "SELECT COUNT(*) FROM T_Files F JOIN T_Filename N ON N.C_FilenameID = F.C_RefFilenameID WHERE N.C_Filename "
        "= '" +
        name + "'");
  }
  // Pics\a.jpg renamed to Pics\renamed.jpg, Pics\b.jpg deleted, Pics\c.jpg kept.
  void RenameOneDeleteOne() {
    Store("Pics/a.jpg");
    Store("Pics/b.jpg");
    Store("Pics/c.jpg");
    // A rename keeps size and write time, which is what lets the search recognise the file, while
    // its row still says a.jpg.
    fs::rename(Disk("Pics/a.jpg"), Disk("Pics/renamed.jpg"));
    fs::remove(Disk("Pics/b.jpg"));
  }

  MediaDbTestEnv env_;
  int stored_ = 0;
};

TEST_F(CleanupDialogs, NothingToChangeIsSaidAndAfterARestoreTheDialogClosesByItself) {
  Store("Pics/a.jpg");
  const struct {
    // With importMode set the dialog must end without a press, so its case has 0; the ordinary
    // check waits for the user and gets IDOK. Both have to return IDOK.
    BOOL importMode;
    int press;
  } cases[] = {{TRUE, 0}, {FALSE, IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.importMode);
    ScriptedSimpleDlg dialog(c.importMode, c.press);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.searched);
    EXPECT_FALSE(dialog.okEnabledBeforeSearch);
    EXPECT_EQ(dialog.cancelEnabled, !c.importMode) << "a restore's check cannot be cancelled";
    EXPECT_FALSE(dialog.advancedEnabled);
    EXPECT_EQ(std::string(dialog.text),
              "No changes are necessary. All paths contained in the database refer to existing files.");
  }
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
}

TEST_F(CleanupDialogs, OkAppliesEveryProposedChange) {
  RenameOneDeleteOne();
  ScriptedSimpleDlg dialog(FALSE, IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.advancedEnabled);
  EXPECT_EQ(std::string(dialog.text),
            "1 moved or renamed files were newly assigned.\n1 unassigned files should be removed.\nClick \"OK\" to "
            "perform these changes or on \"Advanced\" to edit the functions in detail.");
  EXPECT_EQ(RowsNamed("renamed.jpg"), 1);
  EXPECT_EQ(RowsNamed("a.jpg"), 0);
  EXPECT_EQ(RowsNamed("b.jpg"), 0);
  // Of three rows one was renamed in place and one removed, which leaves renamed.jpg and c.jpg.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 2);
}

TEST_F(CleanupDialogs, CancelChangesNothing) {
  RenameOneDeleteOne();
  ScriptedSimpleDlg dialog(FALSE, IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 3);
  // The search has already found renamed.jpg by now, yet the row must keep its old name because
  // nothing was confirmed.
  EXPECT_EQ(RowsNamed("a.jpg"), 1);
}

TEST_F(CleanupDialogs, AdvancedListsTheChangesAndDeleteOnlyLeavesMovedFilesAlone) {
  RenameOneDeleteOne();
  ScriptedSimpleDlg simple(FALSE, CDBCleanupSimpleDlg::kAdvancedId);
  ASSERT_EQ(simple.DoModal(), CDBCleanupSimpleDlg::kAdvancedId);
  // The detailed dialog gets a pointer to the scanner inside `simple`, so `simple` has to stay
  // alive until the second DoModal is over. The search is not repeated.
  ScriptedDetailDlg detail(&simple.GetScanner(), CDBCleanUpDlg::kDeleteOnlyId);
  EXPECT_EQ(detail.DoModal(), IDOK);
  // The kept file has no row; folders come first, files by name.
  const std::vector<Row> expected = {
      {"D:\\", "", true},
      {"Pics", "", true},
      {"a.jpg", "Change path", true},
      {"b.jpg", "Delete path", true},
  };
  EXPECT_EQ(detail.rows, expected);
  // The folder rows lose their check mark along with the moved file; b.jpg is the one row that OK
  // still acts on.
  const std::vector<Row> deleteOnly = {
      {"D:\\", "", false},
      {"Pics", "", false},
      {"a.jpg", "Change path", false},
      {"b.jpg", "Delete path", true},
  };
  EXPECT_EQ(detail.rowsAfterSelect, deleteOnly);
  EXPECT_FALSE(detail.shortCellFilled) << "a path longer than the cell stays empty";
  EXPECT_EQ(RowsNamed("b.jpg"), 0);
  EXPECT_EQ(RowsNamed("a.jpg"), 1) << "the moved file stays as it was";
  EXPECT_EQ(RowsNamed("renamed.jpg"), 0);
}

// Every row shows an icon at the left of its cell, no larger than the row
// and centred in its height; a file that only follows its missing folder
// shows the pale variant.
TEST_F(CleanupDialogs, RowsShowTheirIconsPaleWhenTheyFollowTheirFolder) {
  Store("Pics/a.jpg");
  Store("Pics/b.jpg");
  Store("Gone/c.jpg");
  Store("Gone/d.jpg");
  // a.jpg is missing from a folder that still stands, while c.jpg and d.jpg go together with
  // theirs. Only the second kind is to be drawn pale.
  fs::remove(Disk("Pics/a.jpg"));
  fs::remove_all(Disk("Gone"));
  ScriptedSimpleDlg simple(FALSE, CDBCleanupSimpleDlg::kAdvancedId);
  ASSERT_EQ(simple.DoModal(), CDBCleanupSimpleDlg::kAdvancedId);
  ScriptedDetailDlg detail(&simple.GetScanner(), 0);
  EXPECT_EQ(detail.DoModal(), IDOK);
  ASSERT_FALSE(detail.icons.empty());
  // A sum of colour channels cannot be negative, so -1 marks a row that was not in the list.
  int64_t missing = -1, pale = -1;
  for (const auto& icon : detail.icons) {
    ASSERT_TRUE(icon.painted) << icon.name;
    const int size = icon.square.right - icon.square.left;
    EXPECT_EQ(icon.square.bottom - icon.square.top, size) << icon.name;
    EXPECT_LE(size, 20) << icon.name;
    // An icon of 16 would get a margin of (20 - 16) / 2 = 2, putting its square at x = 6 and y =
    // 2.
    EXPECT_EQ(icon.square.left - 4, (20 - size) / 2) << icon.name;
    EXPECT_EQ(icon.square.top, (20 - size) / 2) << icon.name;
    if (icon.name == "a.jpg") missing = icon.lightness;
    if (icon.name == "c.jpg") pale = icon.lightness;
  }
  ASSERT_GE(missing, 0);
  ASSERT_GE(pale, 0);
  // Both files are jpg, so the comparison is between the plain and the pale drawing; on the black
  // ground the paler one has the larger sum.
  EXPECT_GT(pale, missing) << "the file of the missing folder is drawn pale";
}

TEST_F(CleanupDialogs, TheBarMovesEveryTenRows) {
  // The volume root, the folder and 23 missing files: 25 checked rows.
  for (int i = 0; i < 23; ++i) Store("Gone/f" + std::to_string(i) + ".jpg");
  // This file remains on disk, gets no row in the list and is the single catalogue row left at the
  // end.
  Store("Gone/stays.jpg");
  for (int i = 0; i < 23; ++i) fs::remove(Disk("Gone/f" + std::to_string(i) + ".jpg"));
  ScriptedSimpleDlg simple(FALSE, CDBCleanupSimpleDlg::kAdvancedId);
  ASSERT_EQ(simple.DoModal(), CDBCleanupSimpleDlg::kAdvancedId);
  ScriptedDetailDlg detail(&simple.GetScanner(), 0);
  EXPECT_EQ(detail.DoModal(), IDOK);
  EXPECT_EQ(detail.rows.size(), 25u);
  // With 25 rows each is worth 1000 / 25 = 40, and the bar moves at rows 1, 11 and 21: 1 * 40 =
  // 40, 11 * 40 = 440 and 21 * 40 = 840.
  EXPECT_EQ(detail.GetProgressSteps(), (std::vector<int>{40, 440, 840}));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
}

TEST_F(CleanupDialogs, ARestoreAsksForItsCheckAndTheCheckEndsByItselfWhenAllIsWell) {
  rvdba::test::BackgroundProgram korp;
  mediadb::test::StorePicture(env_, "mnt/disk", "D:", "kept.jpg");
  const lumira::test::TempDir target;
  // The backup is given a name without extension and the restore opens the same name with .rvcdb,
  // so the backup has to add that ending itself.
  env_.handler.BackupToFile(platform::ToDrivePath(target.file("catalogue")).c_str(), nullptr);
  ASSERT_TRUE(env_.handler.RestoreFromFile(platform::ToDrivePath(target.file("catalogue.rvcdb")).c_str()));
  // Both dialogs find nothing to do and close without the user.
  RunRestoreFollowUp(nullptr);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
}

}  // namespace
