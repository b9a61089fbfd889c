// The multi-rename dialog on the headless display: what it shows when it
// opens, how the counter edits hold their bounds, and what "Start!" does
// with names that can and cannot be used.
#include "fileinfo/rename/CMultiRenameDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/items/CMediaBrowserServices.h"
#include "browser/items/CYVTessoItem.h"
#include "fileinfo/rename/CMRenameListboxItem.h"
#include "fileinfo/rename/CMultiRenameListbox.h"
#include "fileinfo/rename/RenameSettings.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace fs = std::filesystem;

namespace {

using Dlg = CMultiRenameDlg;
using ScriptedDlg = ui_test::ScriptedBox<CMultiRenameDlg>;

// Reads at most 255 characters of the control's text. The buffer starts zeroed, so a control
// without text compares as an empty string.
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

class MultiRenameDlgTest : public ::testing::Test {
 protected:
  // The display has to run before a test builds a dialog. The fake machine already exists here
  // because members are built before this body runs. The trailing backslash lets tests append a
  // file name to the folder directly.
  MultiRenameDlgTest() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    CMediaBrowserServices::Register();
    fs::create_directories(machine.dir.path() / "album");
    folder = platform::ToDrivePath((machine.dir.path() / "album").string()) + "\\";
  }
  // This body runs before the members are destroyed, so the database is closed while the fake
  // machine's folder still exists. The display stops last, after the services and item resources
  // have been given up.
  ~MultiRenameDlgTest() override {
    // The categories token opens the program's database on this thread;
    // its folder goes with the fake machine.
    rvdba::RVDBLogout();
    SetMediaBrowserServices(nullptr);
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  // A record of a file of the album (made on disk when `write`).
  void Add(const std::string& name, bool write = true, DWORD type = 27) {
    // Tests that only look at the dialog pass false. Their records then name files that do not
    // exist on disk.
    if (write) machine.dir.write("album/" + name, name);
    auto* record = new CFileInfo;
    // The AddRef is this function's own reference, given back by the Release at the end. After
    // that the record lives on through the array alone.
    record->AddRef();
    record->SetPath((folder + name).c_str());
    // Only 25, the folder type, is passed on to the record. With the default the type stays as the
    // record sets it itself.
    if (type == 25) record->SetType(25);
    records.Add(record);
    record->Release();
  }
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(machine.dir.path() / "album"))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to be comparable. The
    // comparison is by byte value, which puts capitals first: "Trip.jpg" comes before "a.jpg".
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are destroyed in reverse order, so the records are released before the scripted user
  // and the machine go away.
  lumira::test::FakeMachine machine;
  lumira::test::ScriptedUser user;
  CFileInfoArray records;
  std::string folder;
};

// The number of records decides the counter width shown at opening: nine give "2" although one
// digit would do, and 150 give "3". The folder counts as a record here, so the first round has one
// folder and eight files.
TEST_F(MultiRenameDlgTest, OpeningShowsTheMaskTheCounterAndARowPerFile) {
  struct Row {
    int files;
    const char* width;
  } rows[] = {{9, "2"}, {150, "3"}};
  for (const Row& row : rows) {
    // The array belongs to the fixture and still holds the records of the previous round.
    records.RemoveAll();
    Add("folder", false, 25);
    for (int i = 1; i < row.files; ++i) Add("p" + std::to_string(i) + ".jpg", false);
    ScriptedDlg dialog(records, nullptr);
    // Declared outside the callback, so that the indexes can be checked once the dialog has
    // closed.
    std::vector<int> indexes;
    // The callback works on the open dialog while DoModal is running, and it has to end the dialog
    // itself so that DoModal returns.
    dialog.onShown = [&](CMultiRenameDlg& self) {
      EXPECT_EQ(Text(self.m_hWnd, Dlg::kMaskEditId), "[O_]-[N]-[T]");
      EXPECT_EQ(Text(self.m_hWnd, Dlg::kCounterStartId), "1");
      EXPECT_EQ(Text(self.m_hWnd, Dlg::kCounterWidthId), row.width);
      EXPECT_EQ(self.IsDlgButtonChecked(Dlg::kLastAccessedId), static_cast<UINT>(BST_CHECKED));
      EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), Dlg::kMaskEditId);
      for (CRV_RVTLCViewItem* r = self.GetPreview()->GetFirstChildItem(nullptr); r;
           r = self.GetPreview()->GetNextSiblingItem(r))
        indexes.push_back(dynamic_cast<CMRenameListboxItem*>(r)->GetIndex());
      self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The folder has no row, but the files keep their places in the
    // selection.
    ASSERT_EQ(indexes.size(), static_cast<size_t>(row.files - 1)) << row.files;
    // The folder was added first and takes index 0, so the rows run from 1 to 8 in the first round
    // and from 1 to 149 in the second. The index feeds the counter, so a skipped folder leaves a
    // gap in the numbers.
    EXPECT_EQ(indexes.front(), 1);
    EXPECT_EQ(indexes.back(), row.files - 1);
  }
}

// Typing and spinning both have to reach the edit and the engine alike, so most steps check the
// text shown and the engine's value.
TEST_F(MultiRenameDlgTest, TheCounterEditsKeepTheirBounds) {
  Add("a.jpg", false);
  ScriptedDlg dialog(records, nullptr);
  dialog.onShown = [&](CMultiRenameDlg& self) {
    // The width is held between 1 and 20: 25 is brought down to 20, 0 is raised to 1, and 7 stays.
    // The correction happens while the text is being set, with no further input needed.
    const struct {
      const char* typed;
      const char* shown;
      int width;
    } widths[] = {{"25", "20", 20}, {"0", "1", 1}, {"7", "7", 7}};
    for (const auto& w : widths) {
      ::SetDlgItemText(self.m_hWnd, Dlg::kCounterWidthId, w.typed);
      EXPECT_EQ(Text(self.m_hWnd, Dlg::kCounterWidthId), w.shown) << w.typed;
      EXPECT_EQ(self.GetEngine().m_counterWidth, w.width) << w.typed;
    }
    ::SetDlgItemText(self.m_hWnd, Dlg::kCounterStartId, "0");
    // Unlike the width, the start has no lower bound at 0: these two calls together take it from 0
    // to -2.
    self.OnStartSpin(-1);
    self.OnStartSpin(0);
    EXPECT_EQ(Text(self.m_hWnd, Dlg::kCounterStartId), "-2") << "the start goes below 0";
    EXPECT_EQ(self.GetEngine().m_counterStart, -2);
    // The last row above left the width at 7, so one step up gives 8. Reordering those rows
    // changes this expectation.
    self.OnWidthSpin(1);
    EXPECT_EQ(Text(self.m_hWnd, Dlg::kCounterWidthId), "8");
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(Dlg::kCreationDateId, BN_CLICKED), 0);
    // The click is sent as the notification a real button would send, so the dialog's own command
    // handling sets the date source.
    EXPECT_EQ(self.GetEngine().m_dateSource, 1);
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

// A saved rectangle keeps its top left corner and is widened to at least 700 by 400. The first row
// saves 30 by 30 at (30, 40), so its right edge becomes 30 + 700 = 730 and its bottom 40 + 400 =
// 440. The second, 900 by 680, is already large enough and is used unchanged.
TEST_F(MultiRenameDlgTest, TheSavedPlaceIsTakenAtTheMinimumSizeOrMore) {
  Add("a.jpg", false);
  const struct {
    RECT saved;
    RECT shown;
  } rows[] = {
      {{30, 40, 60, 70}, {30, 40, 730, 440}},
      {{10, 20, 910, 720}, {10, 20, 910, 720}},
  };
  for (const auto& row : rows) {
    CRVIniFile settings;
    ASSERT_TRUE(OpenRenameUserSettings(settings));
    settings.WriteRect("MultiRenameDlg", "Position", row.saved);
    // The position has to be written out before the dialog is built and looks for it.
    settings.Flush();
    ScriptedDlg dialog(records, nullptr);
    RECT shown{};
    dialog.onShown = [&](CMultiRenameDlg& self) {
      // The rectangle is taken while the window exists, since after DoModal there is no window
      // left to measure.
      self.GetWindowRect(&shown);
      self.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(shown.left, row.shown.left);
    EXPECT_EQ(shown.top, row.shown.top);
    EXPECT_EQ(shown.right, row.shown.right);
    EXPECT_EQ(shown.bottom, row.shown.bottom);
  }
}

TEST_F(MultiRenameDlgTest, StartRenamesWithTheSideFilesAndRemembersTheMask) {
  // Only a.jpg gets a side file. The .jpx has no record in the selection, so it can get its new
  // name only by following the photo.
  Add("a.jpg");
  Add("b.jpg");
  machine.dir.write("album/a.jpx", "[Description]\nComment=a\n");
  {
    ScriptedDlg dialog(records, nullptr);
    // There is no EndDialog here: a successful start closes the dialog itself with IDOK. The width
    // is set to 1 because a width of 2 would give "Trip 01".
    dialog.onShown = [&](CMultiRenameDlg& self) {
      ::SetDlgItemText(self.m_hWnd, Dlg::kMaskEditId, "Trip [C]");
      ::SetDlgItemText(self.m_hWnd, Dlg::kCounterWidthId, "1");
      ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.GetFailureText().IsEmpty()) << dialog.GetFailureText().GetString();
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Trip 1.jpg", "Trip 1.jpx", "Trip 2.jpg"}));
  // Names that differ and are free lead to no question at all.
  EXPECT_TRUE(user.asked.empty());
  // The first dialog has been destroyed by the end of the block above, so this one can know the
  // mask only from what was saved.
  ScriptedDlg again(records, nullptr);
  again.onShown = [&](CMultiRenameDlg& self) {
    EXPECT_EQ(Text(self.m_hWnd, Dlg::kMaskEditId), "Trip [C]");
    self.EndDialog(IDCANCEL);
  };
  again.DoModal();
}

TEST_F(MultiRenameDlgTest, NamesThatCannotBeUsedRenameNothing) {
  Add("a.jpg");
  Add("b.jpg");
  machine.dir.write("album/Trip.jpg", "other");
  // Each row gives the mask, the answer to the first question, the dialog's result, how the
  // questions begin, and the files left afterwards. The rows share one folder, so the one that
  // renames has to stay last; those before it need a.jpg and b.jpg in place.
  struct Row {
    const char* what;
    const char* mask;
    int answer;
    INT_PTR result;
    std::vector<std::string> asked;
    std::vector<std::string> listing;
  } rows[] = {
      // Photos read from disk take their name as title; they have no artist.
      {"names of the extension alone, no counter wanted", "[A]", IDNO, IDCANCEL,
       {"The file names do not differ"}, {"Trip.jpg", "a.jpg", "b.jpg"}},
      {"names of the extension alone, counter wanted", "[A]", IDYES, IDCANCEL,
       {"The file names do not differ", "Please enter the file name."}, {"Trip.jpg", "a.jpg", "b.jpg"}},
      {"a mask error ends the dialog", "[N", IDYES, IDCANCEL, {"The file names do not differ", "Rename failed."},
       {"Trip.jpg", "a.jpg", "b.jpg"}},
      // A name another file has counts as a clash: numbered, never replaced.
      {"a taken name", "Trip", IDYES, IDOK, {"The file names do not differ"},
       {"Trip.jpg", "Trip_1.jpg", "Trip_2.jpg"}},
  };
  for (const Row& row : rows) {
    user.asked.clear();
    // The first answer goes to the question about equal names, the second to a message that may
    // follow it.
    user.answers = {row.answer, IDOK};
    ScriptedDlg dialog(records, nullptr);
    bool stayedOpen = false;
    dialog.onShown = [&](CMultiRenameDlg& self) {
      ::SetDlgItemText(self.m_hWnd, Dlg::kMaskEditId, row.mask);
      ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // The start may already have closed the dialog, so the handle is tested before the window is
      // asked whether it is visible. Only a dialog still open is cancelled here.
      stayedOpen = ::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd);
      if (stayedOpen) self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), row.result) << row.what;
    // The dialog stays open where the user can still correct the mask: after a No, or after being
    // told to enter a name. For "[N" the last message is "Rename failed.", so it must have closed.
    EXPECT_EQ(stayedOpen, row.answer == IDNO || row.asked.back() == "Please enter the file name.") << row.what;
    // The sizes have to agree before the loop indexes both lists. The loop then compares only the
    // beginning of each message, so the expected texts need not be complete.
    ASSERT_EQ(user.asked.size(), row.asked.size()) << row.what;
    for (size_t i = 0; i < row.asked.size(); ++i)
      EXPECT_EQ(user.asked[i].rfind(row.asked[i], 0), 0u) << row.what << ": " << user.asked[i];
    EXPECT_EQ(Listing(), row.listing) << row.what;
  }
}

TEST_F(MultiRenameDlgTest, ThePreviewMarksClashesBeforeAnythingIsRenamed) {
  Add("a.jpg");
  Add("b.jpg");
  Add("c.jpg");
  machine.dir.write("album/Trip 1.jpg", "other");
  // "[N]" gives each file the name it already has, which is not a clash although that file exists.
  // "Trip [C]" meets the existing Trip 1.jpg in its first row only. "x" gives three equal names,
  // so every row is marked, not just the later ones.
  const struct {
    const char* mask;
    std::vector<std::string> shown;
  } rows[] = {
      {"[N]", {"a.jpg", "b.jpg", "c.jpg"}},
      {"Trip [C]", {"Trip 1.jpg <A file of this name exists!>", "Trip 2.jpg", "Trip 3.jpg"}},
      {"x", {"x.jpg <Another file gets this name!>", "x.jpg <Another file gets this name!>",
             "x.jpg <Another file gets this name!>"}},
      {"[N", {"<Error!>", "<Error!>", "<Error!>"}},
  };
  ScriptedDlg dialog(records, nullptr);
  dialog.onShown = [&](CMultiRenameDlg& self) {
    ::SetDlgItemText(self.m_hWnd, Dlg::kCounterWidthId, "1");
    for (const auto& row : rows) {
      ::SetDlgItemText(self.m_hWnd, Dlg::kMaskEditId, row.mask);
      std::vector<std::string> shown;
      for (CRV_RVTLCViewItem* r = self.GetPreview()->GetFirstChildItem(nullptr); r;
           r = self.GetPreview()->GetNextSiblingItem(r)) {
        char text[256] = {};
        // Column 1 holds the new name with any remark; column 0 is the present name.
        dynamic_cast<CMRenameListboxItem*>(r)->GetColumnText(1, text, sizeof text);
        shown.emplace_back(text);
      }
      EXPECT_EQ(shown, row.shown) << row.mask;
    }
    // The counter's start moves the names off the taken one.
    ::SetDlgItemText(self.m_hWnd, Dlg::kMaskEditId, "Trip [C]");
    ::SetDlgItemText(self.m_hWnd, Dlg::kCounterStartId, "2");
    char text[256] = {};
    auto* first = dynamic_cast<CMRenameListboxItem*>(self.GetPreview()->GetFirstChildItem(nullptr));
    first->GetColumnText(1, text, sizeof text);
    // With the start at 2, the first file, index 0, gets 2 + 0 = 2. The mask had to be set again
    // because the last row left an unclosed token.
    EXPECT_STREQ(text, "Trip 2.jpg");
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Trip 1.jpg", "a.jpg", "b.jpg", "c.jpg"}));
}

TEST(MRenameListboxItem, TheNewNameColumnShowsErrors) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath("C:\\album\\holiday.jpg");
  CRenameEx engine(true);
  auto* row = new CMRenameListboxItem(&engine, *record);
  // The title is changed after the row was made, and the first case still expects an empty one.
  // The row therefore works from the values the record had at construction, not from the live
  // record.
  record->SetTitle("changed later");
  record->Release();
  row->AddRef();
  // The engine has to know the row's rename item before the row is asked for its new name.
  engine.AddItem(row->GetRenameCB());
  // An unsupported token is named in the message, with "?" where the brackets hold no letter. An
  // unclosed token gives the general error instead.
  struct Case {
    const char* mask;
    const char* text;
  } cases[] = {
      {"[N]-[T]", "holiday-.jpg"},
      {"[X]", "<The TAG format [X] is not supported.!>"},
      {"[]", "<The TAG format [?] is not supported.!>"},
      {"[N", "<Error!>"},
  };
  for (const Case& c : cases) {
    engine.SetMask(c.mask);
    char text[128];
    row->GetColumnText(1, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.mask;
  }
  char text[16];
  // The short buffer is enough: "holiday.jpg" takes 11 characters and the terminator.
  ASSERT_TRUE(row->GetColumnText(0, text, sizeof text));
  EXPECT_STREQ(text, "holiday.jpg");
  EXPECT_FALSE(row->GetColumnText(5, text, sizeof text)) << "no track, no text";
  EXPECT_EQ(row->GetColumnFormat(5), 2u);
  EXPECT_EQ(row->GetColumnFormat(1), 0x8000u);
}

}  // namespace
