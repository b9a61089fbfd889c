// The search dialogs on the headless display: the hard-disk page's checks
// and the description it builds and shows again, the search dialog's
// result limit and its start of a search, and the missing-file dialog's
// ways to a replacement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/CFileSearchDlg.h"
#include "fileinfo/search/CFileSearchEx.h"
#include "fileinfo/search/CFileSearchExSys.h"
#include "fileinfo/search/CFileSearchResultHD.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IMissingFileDialog.h"
#include "files/model/PlayerFileRecord.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/Record.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace fs = std::filesystem;

namespace {

// SendMessage returns only after the dialog's handler has run, so a test can check the effect on
// its next line. The message carries just the notification: no button changes its check state, and
// the control handle in lParam is null.
void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Joins the two halves into one count of 100-nanosecond steps, so times can be compared and
// subtracted even when the low half wraps.
ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// Each test gets its own headless display, started before its body and stopped after it. Dialogs
// and pages must therefore be created inside the test body.
class SearchDialogsTest : public ::testing::Test {
 protected:
  SearchDialogsTest() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  ~SearchDialogsTest() override {
    // The recent-folder lists are reached through static calls and outlive the dialogs. Left
    // filled, they would reach the next test, and checks such as "exactly one recent folder" or
    // "the audio list is empty" would depend on the order in which tests run.
    for (int kinds : {1, 2, 4}) CFileSearchDlg::RecentFolders(kinds).clear();
    lumira::display::StopDisplay();
  }
};

// The page with the user's answers scripted.
class AnsweredPage : public CFileSearchExSys {
 public:
  AnsweredPage() : CFileSearchExSys(nullptr) {}
  // Takes the place of the real box: it notes the text and returns the preset answer at once, so
  // Validate() can run to its end without a window or a user.
  int ShowMessage(const CString& text, UINT) override {
    shown.emplace_back(text.GetString());
    return answer;
  }
  std::vector<std::string> shown;
  int answer = IDOK;
};

TEST_F(SearchDialogsTest, TheHardDiskPageChecksWhereAndWhat) {
  lumira::test::TempDir dir;
  fs::create_directory(dir.path() / "empty");
  const std::string empty = platform::ToDrivePath((dir.path() / "empty").string());
  // One row is one call of Validate(). A `where` of 1 is folder mode and 0 is all drives;
  // `textAfter` is the search term expected afterwards, because validation may rewrite it; an
  // empty `message` means that no box may appear.
  struct Case {
    const char* what;
    int where;
    std::string folder;
    const char* text;
    bool valid;
    const char* textAfter;
    int answer;
    const char* message;
  } cases[] = {
      {"folder mode without a folder", 1, "", "x", false, "x", IDOK, "Not a valid search path."},
      {"a folder that does not exist", 1, empty + "\\missing", "x", false, "x", IDOK, "Not a valid search path."},
      {"an existing empty folder", 1, empty, "x", true, "x", IDOK, ""},
      {"all drives need no folder", 0, "", "x", true, "x", IDOK, ""},
      {"no term: Yes searches every name", 0, "", "", true, "*", IDYES, "No search term. Continue?"},
      {"no term: No keeps the page", 0, "", "", false, "", IDNO, "No search term. Continue?"},
  };
  for (const Case& c : cases) {
    // A fresh page for each row keeps messages and rewritten terms from leaking into the next one.
    AnsweredPage page;
    page.m_where = c.where;
    page.m_folder = c.folder.c_str();
    page.m_text = c.text;
    page.answer = c.answer;
    EXPECT_EQ(page.Validate(), c.valid) << c.what;
    // An empty term answered with Yes becomes "*", while No leaves it empty and makes the page
    // invalid. In the other rows the term must come back unchanged.
    EXPECT_EQ(std::string(page.m_text.GetString()), c.textAfter) << c.what;
    // Comparing whole vectors also checks the number of boxes: a second message, or one where none
    // is expected, fails the row.
    EXPECT_EQ(page.shown, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(SearchDialogsTest, TheHardDiskPageBuildsAndShowsAgainItsSearch) {
  CFileSearchExSys page(nullptr);
  page.m_text = "*.jpg";
  page.m_where = 1;
  page.m_folder = "D:\\Pictures\\";
  page.m_subfolders = FALSE;
  page.m_dateKind = 2;
  page.m_dateMode = 0;
  // With date mode 0 the time span is a count of units back from now. Three units of kind 1 make
  // three days, as the difference checked below shows.
  page.m_units = 3;
  page.m_unit = 1;
  page.m_larger = TRUE;
  page.m_largerKB = 5;
  // The upper end of the span is taken from the clock inside BuildDescription(), so its exact
  // value can't be known beforehand. Reading the clock before and after gives the bounds it must
  // lie between, both inclusive because CTime counts whole seconds.
  const FILETIME before = FileTimeOfMoment(CTime::GetCurrentTime());
  // The caller holds a reference to the returned description and gives it up with Release() once
  // the second page has been checked.
  CFileSearchDescriptionHD* built = page.BuildDescription();
  const FILETIME after = FileTimeOfMoment(CTime::GetCurrentTime());
  EXPECT_STREQ(built->GetRoot().GetFullPath().GetString(), "D:\\Pictures\\");
  EXPECT_STREQ(built->GetSearchString(), "*.jpg");
  EXPECT_FALSE(built->m_wordsMode);
  EXPECT_FALSE(built->m_recursive);
  EXPECT_EQ(built->m_timeMode, 2);
  EXPECT_EQ(built->m_timeIntervalType, 1);
  EXPECT_GE(Ticks(built->GetHiFileTime()), Ticks(before));
  EXPECT_LE(Ticks(built->GetHiFileTime()), Ticks(after));
  // 3 days * 86400 seconds = 259200 seconds, each of 10000000 ticks.
  EXPECT_EQ(Ticks(built->GetHiFileTime()) - Ticks(built->GetLoFileTime()), 259200ULL * 10000000ULL);
  // Only the "larger" limit was switched on, so 5 KB becomes the lower bound and there must be no
  // upper one.
  EXPECT_EQ(built->GetLoSizeKB(), 5.0);
  EXPECT_FALSE(built->HasUpperSizeLimit());

  // Two months of 30 days (and a day) are shown as 2 months back.
  built->m_timeIntervalType = 2;
  built->SetLoFileTime(FILETIME{0, 0x01DC0000u});
  // 61 days are 52704000000000 ticks, which split into a high half of 12271 and a low half of
  // 456310784. The start time has a low half of 0, so the halves can be added separately without a
  // carry.
  built->SetHiFileTime(FILETIME{static_cast<DWORD>((61ULL * 86400 * 10000000) & 0xFFFFFFFF),
                                static_cast<DWORD>(0x01DC0000u + ((61ULL * 86400 * 10000000) >> 32))});
  CFileSearchExSys shown(nullptr);
  shown.LoadDescription(built);
  // 61 days / 30 gives 2 whole months; the odd day is dropped.
  EXPECT_EQ(shown.m_units, 2);
  EXPECT_EQ(shown.m_unit, 2);
  EXPECT_EQ(shown.m_dateMode, 0);
  EXPECT_EQ(shown.m_dateKind, 2);
  EXPECT_EQ(shown.m_where, 1);
  EXPECT_TRUE(shown.m_larger);
  EXPECT_EQ(shown.m_largerKB, 5);
  EXPECT_FALSE(shown.m_smaller);
  built->Release();

  // Any other description gives its folder.
  auto* bare = new CFileSearchDescriptionBase();
  // A plain base description has no hard-disk fields to load. The page still holds the folder of
  // the previous load, so this also checks that the old folder is replaced.
  bare->SetLocationText("E:\\Music\\");
  shown.LoadDescription(bare);
  EXPECT_EQ(std::string(shown.m_folder.GetString()), "E:\\Music\\");
  bare->Release();
}

TEST_F(SearchDialogsTest, TheSearchDialogKeepsItsLimitAndRunsTheSearch) {
  lumira::test::TempDir dir;
  // Two names match the later "*.png" and one doesn't, so a search that ignored the term would
  // find three files.
  for (const char* name : {"a.png", "b.png", "c.jpg"}) dir.write(name, "x");
  // The trailing backslash is part of the text expected in the folder field, and it lets
  // substr(folder.size()) leave the bare file names further down.
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
  auto* input = new CFileSearchDescriptionBase();
  input->SetLocationText(folder.c_str());
  ui_test::ScriptedBox<CFileSearchEx> dialog(input, nullptr);
  // The test gives up its reference before the dialog is shown, so the dialog must by then have
  // kept whatever it needs of the description.
  input->Release();
  bool stayedOpen = true;
  // Runs while the dialog is open. A failing ASSERT in here leaves just the lambda, not the test
  // around it.
  dialog.onShown = [&](CFileSearchEx& self) {
    EXPECT_EQ(self.PageIds(), (std::vector<int>{24138, 24137, 24153}));
    EXPECT_EQ(self.IsDlgButtonChecked(CFileSearchEx::kAimList), BST_CHECKED) << "listing the results is the default";
    EXPECT_TRUE(::IsWindowVisible(self.DatabasePage().m_hWnd)) << "without a selected photo the catalogue is searched";
    self.SelectPage(static_cast<int>(CFileSearchDescription::kKindHardDisk));
    EXPECT_FALSE(::IsWindowVisible(self.DatabasePage().m_hWnd));
    HWND page = self.HardDiskPage().m_hWnd;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(::IsWindowVisible(page));
    char text[260] = {};
    ::GetDlgItemText(page, CFileSearchExSys::kFolder, text, sizeof text);
    EXPECT_EQ(std::string(text), folder) << "the current folder is offered";
    ::SetDlgItemText(page, CFileSearchExSys::kText, "*.png");
    ::SendDlgItemMessage(page, CFileSearchExSys::kAllDrives, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessage(page, CFileSearchExSys::kFolderMode, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK changes a button without notifying its parent. Both radio buttons are therefore
    // set by hand first, and this click then tells the page that the mode has changed.
    Click(page, CFileSearchExSys::kFolderMode);
    // These are the nearest values outside the allowed range, one on each side: 0 lies below 1 and
    // 100000 above 99999.
    for (const char* limit : {"0", "100000"}) {
      ::SetDlgItemText(self.m_hWnd, CFileSearchEx::kMaxResults, limit);
      self.OnOK();
      // Gathers both rounds into one flag. A result that is still null shows that the refused OK
      // started no search.
      stayedOpen = stayedOpen && ::IsWindow(self.m_hWnd) && self.GetResult() == nullptr;
    }
    ::SetDlgItemText(self.m_hWnd, CFileSearchEx::kMaxResults, "10");
    // Enter in the page's text field starts the search through the dialog.
    ::SendMessage(page, WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stayedOpen) << "a limit outside 1 to 99999 keeps the dialog open";
  CFileSearchDescription* result = dialog.GetResult();
  auto* hd = dynamic_cast<CFileSearchDescriptionHD*>(result);
  ASSERT_NE(hd, nullptr);
  EXPECT_EQ(hd->m_maxResults, 10);
  // Must stop the test on failure, since the paths at 0 and 1 are read next.
  ASSERT_EQ(hd->GetFoundCount(), 2);
  // The order of the results is not fixed. The expected text is chosen by comparing the two paths,
  // so either order passes, but a file listed twice or a wrong name does not.
  EXPECT_EQ(hd->GetResult()->GetPath(0).substr(folder.size()) + " " + hd->GetResult()->GetPath(1).substr(folder.size()),
            hd->GetResult()->GetPath(0) < hd->GetResult()->GetPath(1) ? "a.png b.png" : "b.png a.png");
}

TEST_F(SearchDialogsTest, AutomaticFindsTheFileAtTheSamePlaceOnAnotherDrive) {
  lumira::test::FakeMachine machine;
  machine.Mount({{"OLD", "1111-AAAA"}, {"NEW", "2222-BBBB"}});
  fs::create_directories(fs::path(machine.StickFolder("NEW")) / "Music");
  // The path below the machine's directory has to be the one StickFolder("NEW") stands for, or the
  // song would not lie on the second mount.
  machine.dir.write("media/ann/NEW/Music/song.mp3", "ID3");
  // The drive path of a mount already ends in a backslash, so "Music" is added directly.
  const std::string oldFolder = platform::ToDrivePath(machine.StickFolder("OLD")) + "Music";
  const std::string newFile = platform::ToDrivePath(machine.StickFolder("NEW")) + "Music\\song.mp3";
  const std::string missing = oldFolder + "\\song.mp3";
  // The name offset is the index of the first character of the file name: the folder's length plus
  // one for the backslash.
  ui_test::ScriptedBox<CFileSearchDlg> dialog(missing.c_str(), static_cast<int>(oldFolder.size() + 1),
                                              oldFolder.c_str(), CFileSearchDlg::kAudio, nullptr);
  dialog.onShown = [&](CFileSearchDlg& self) {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(self.m_hWnd, IDOK))) << "OK waits for a path";
    Click(self.m_hWnd, CFileSearchDlg::kAutomatic);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(self.m_hWnd, IDOK)));
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPath().GetString()), newFile);
  // "song.mp3" has 8 characters, so the name starts 8 before the end. The offset must fit the new
  // path, whose folder may differ in length from the old one.
  EXPECT_EQ(dialog.GetNameOffset(), static_cast<int>(newFile.size() - 8));

  // Skipping needs no path: the button's own id closes the dialog and comes back from DoModal().
  ui_test::ScriptedBox<CFileSearchDlg> skipping(missing.c_str(), 0, "", CFileSearchDlg::kAudio, nullptr);
  skipping.onShown = [](CFileSearchDlg& self) { Click(self.m_hWnd, CFileSearchDlg::kSkipAll); };
  EXPECT_EQ(skipping.DoModal(), CFileSearchDlg::kSkipAll);
}

// The user presses "Automatic" and OK in the dialog the file-system manager
// shows for a missing song.
class AutomaticUser : public IMissingFileDialog {
 public:
  // Registers itself as the program-wide missing-file dialog, and the destructor removes it again.
  // The object must stay alive during any call that may ask for a file.
  AutomaticUser() { SetMissingFileDialog(this); }
  ~AutomaticUser() override { SetMissingFileDialog(nullptr); }
  int Show(const char* path, int nameOffset, const char* baseFolder, int kinds, CString& chosen) override {
    ui_test::ScriptedBox<CFileSearchDlg> dialog(path, nameOffset, baseFolder, kinds, nullptr);
    dialog.onShown = [](CFileSearchDlg& self) {
      Click(self.m_hWnd, CFileSearchDlg::kAutomatic);
      Click(self.m_hWnd, IDOK);
    };
    const int answer = static_cast<int>(dialog.DoModal());
    // `chosen` is written only after OK; with any other answer the caller's string stays as it
    // was.
    if (answer == IDOK) chosen = dialog.GetPath();
    asked.push_back(kinds);
    return answer;
  }
  std::vector<int> asked;
};

TEST_F(SearchDialogsTest, AMissingSongOfAListIsFoundAgainOnTheSecondMount) {
  lumira::test::FakeMachine machine;
  machine.Mount({{"OLD", "1111-AAAA"}, {"NEW", "2222-BBBB"}});
  lumira::test::ScriptedUser user;
  AutomaticUser automatic;
  fs::create_directories(fs::path(machine.StickFolder("OLD")) / "Music");
  fs::create_directories(fs::path(machine.StickFolder("NEW")) / "Music");
  const std::string oldFile = machine.dir.write("media/ann/OLD/Music/song.mp3", "ID3 song");
  lumira::test::Record song;
  // The record must be read while the song is still on the first mount, so that it stores the old
  // path. The move comes afterwards and makes that path stale.
  GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(platform::ToDrivePath(oldFile).c_str()), song.get(), TRUE, nullptr,
                                     nullptr);
  fs::rename(oldFile, fs::path(machine.StickFolder("NEW")) / "Music/song.mp3");
  BYTE flat[PlayerFileRecord::Size] = {};
  ASSERT_TRUE(song->ExportPlayerRecord(flat));
  const std::string base = platform::ToDrivePath(machine.StickFolder("OLD")) + "Music";
  // The flat record is both input and output: the check finds the stored path missing, asks
  // through the registered dialog and writes the replacement back into the same bytes.
  EXPECT_EQ(GetTavikQZ()->CheckAndLocate(flat, TRUE, TRUE, base.c_str()), 0);
  // PhysicalPath is a byte offset into the flat record, where the path is stored as
  // zero-terminated text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(flat + PlayerFileRecord::PhysicalPath)),
            platform::ToDrivePath(machine.StickFolder("NEW")) + "Music\\song.mp3");
  // Exactly one entry: the user was asked once, and for audio files.
  EXPECT_EQ(automatic.asked, std::vector<int>{CFileSearchDlg::kAudio});
}

TEST_F(SearchDialogsTest, RecentFoldersAreCutToTheSixNewest) {
  // Counts down so that f1 is remembered last and is the newest. Eight folders go in, and f8 and
  // f7, the two oldest, must be missing from the list shown.
  for (int i = 8; i >= 1; --i) CFileSearchDlg::RememberFolder(CFileSearchDlg::kVideo, ("V:\\f" + std::to_string(i)).c_str());
  // Offset 6 skips "V:\f9\" and points at "clip.avi".
  ui_test::ScriptedBox<CFileSearchDlg> dialog("V:\\f9\\clip.avi", 6, "", CFileSearchDlg::kVideo, nullptr);
  std::vector<std::string> shown;
  dialog.onShown = [&](CFileSearchDlg& self) {
    HWND combo = ::GetDlgItem(self.m_hWnd, CFileSearchDlg::kPossiblePaths);
    const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is given no buffer size, so the buffer must be larger than the longest entry;
      // the folders here have 5 characters.
      char text[64] = {};
      ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      shown.emplace_back(text);
    }
    // Taking the newest folder makes the path.
    self.TakeSelectedPath();
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"V:\\f1", "V:\\f2", "V:\\f3", "V:\\f4", "V:\\f5", "V:\\f6"}));
  EXPECT_EQ(std::string(dialog.GetPath().GetString()), "V:\\f1\\clip.avi");
  EXPECT_TRUE(CFileSearchDlg::RecentFolders(CFileSearchDlg::kAudio).empty()) << "each kind keeps its own list";
}

TEST_F(SearchDialogsTest, TheAudioFilterIsWhole) {
  CString title, extension;
  // Returns label and pattern pairs separated by "|" and closed by "||", and fills the title and
  // the default extension through its last two arguments.
  const CString filter = CFileSearchDlg::BuildFilter(CFileSearchDlg::kAudio, title, extension);
  const std::string text = filter.GetString();
  // Fails on its own if the text was cut short, before the full comparison shows where.
  EXPECT_GT(text.size(), 200u);
  EXPECT_EQ(text,
            "All supported audio formats|*.WAV; *.MP3; *.WMA; *.CDA;*.RVS|WAVE audio files (*.wav)|*.WAV|"
            "MPEG MP3 audio files (*.MP3)|*.MP3|CD audio tracks (*.CDA)|*.CDA|"
            "Windows Media Streaming files (*.wma)|*.WMA|All files|*.*||");
  EXPECT_EQ(std::string(extension.GetString()), "WAV");
  EXPECT_EQ(std::string(title.GetString()), "Open multimedia file");
}

// The user's choices in the file dialog, and the messages shown, scripted.
class ManualChoices : public CFileSearchDlg {
 public:
  ManualChoices(const char* path, const char* base) : CFileSearchDlg(path, 0, base, kAudio, nullptr) {}
  std::vector<std::string> choices;
  std::vector<std::string> shown;

 protected:
  // Hands out the scripted files one by one, in order. An empty list counts as cancelling, which
  // also ends a dialog that keeps asking after refused files.
  bool ChooseFile(const CString&, const CString&, const CString&, CString& chosen) override {
    if (choices.empty()) return false;
    chosen = choices.front().c_str();
    choices.erase(choices.begin());
    return true;
  }
  // Catches only what the dialog reports itself; boxes raised elsewhere go through the message box
  // route.
  void ShowMessage(const CString& text, UINT) override { shown.emplace_back(text.GetString()); }
};

// Notes the program's message boxes instead of showing them.
class NotedBoxes : public IMessageBoxRoute {
 public:
  // The route is program-wide, so it is set for the lifetime of this object and reset to null in
  // the destructor.
  NotedBoxes() { SetMessageBoxRoute(this); }
  ~NotedBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR text, UINT) override {
    texts.emplace_back(text ? text : "");
    return IDOK;
  }
  std::vector<std::string> texts;
};

TEST_F(SearchDialogsTest, ManuallyExplainsAFileThatCannotBeOpenedAndAsksAgain) {
  lumira::test::TempDir dir;
  lumira::test::ScriptedUser user;
  NotedBoxes boxes;
  // A video is judged by the video check, which gives its own reason.
  const std::string clip = platform::ToDrivePath(dir.write("Music/clip.avi", "RIFF but no video"));
  const std::string folder = platform::ToDrivePath(dir.path().string());
  const std::string song = platform::ToDrivePath(dir.write("Music/song.mp3", "ID3 song"));
  const std::string gone = folder + "\\Music\\gone.mp3";
  ui_test::ScriptedBox<ManualChoices> dialog((folder + "\\Old\\song.mp3").c_str(), folder.c_str());
  // The order matters: the missing file brings the dialog's own message, the clip brings a box
  // from the video check, and the song is accepted. All three are used up by a single click on the
  // manual button.
  dialog.choices = {gone, clip, song};
  dialog.onShown = [&](ManualChoices& self) {
    Click(self.m_hWnd, CFileSearchDlg::kManually);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(self.m_hWnd, IDOK)));
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(dialog.shown[0], "The file \"" + gone + "\" cannot be opened: it does not exist.");
  EXPECT_EQ(dialog.shown[0].find("PCM"), std::string::npos);
  EXPECT_EQ(boxes.texts.size(), 1u) << "the video check tells why the clip cannot be used";
  EXPECT_EQ(std::string(dialog.GetPath().GetString()), song);
  EXPECT_EQ(dialog.GetNameOffset(), static_cast<int>(song.size() - 8));
  const std::vector<CString>& recent = CFileSearchDlg::RecentFolders(CFileSearchDlg::kAudio);
  ASSERT_EQ(recent.size(), 1u);
  // Cutting off just the 8 characters of the name leaves the trailing backslash, so the folder is
  // remembered with it.
  EXPECT_EQ(std::string(recent[0].GetString()), song.substr(0, song.size() - 8));

  // Cancelling the file dialog leaves OK disabled.
  ui_test::ScriptedBox<ManualChoices> cancelled((folder + "\\Old\\song.mp3").c_str(), "");
  // This dialog has no scripted choices, so ChooseFile() returns false the first time it is asked.
  cancelled.onShown = [](ManualChoices& self) {
    Click(self.m_hWnd, CFileSearchDlg::kManually);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(self.m_hWnd, IDOK)));
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
