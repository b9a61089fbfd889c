/*
 * Runs the file dialog modally and works it from inside its own message loop. A test builds a
 * dialog, then a Driver with a list of steps, then calls DoModal, which blocks until a step closes
 * the dialog. The Driver has to exist before that call, since its timer is what runs the steps
 * meanwhile. Steps inject keys and clicks or send messages, and copy what they see into the test's
 * locals, to be checked once DoModal has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The drive form of a Linux path, in which the dialog takes its initial folder and returns the
// file chosen.
CString Drive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }

// Only queues the key: the dialog handles it after the step has returned, so its effect is looked
// at in the next step.
void Press(int key) {
  lumira::user::InjectKey(key, true);
  lumira::user::InjectKey(key, false);
}

// The rectangle is in screen coordinates, and the click goes to its middle, so the control must be
// visible and not covered there.
void ClickAt(HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  const POINT center{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, center);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, center);
}

// The file list's texts, top to bottom. In the rows the tests expect, folders end in a slash and
// come before the files.
std::vector<std::string> Rows(HWND dialog) {
  HWND list = ::GetDlgItem(dialog, CFileDialog::kFileListId);
  std::vector<std::string> rows;
  const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so the buffer must hold the longest row by itself.
    char text[MAX_PATH] = {};
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

// Keeps the combo box's order, so an index from CB_GETCURSEL also fits the vector returned.
std::vector<std::string> LookIn(HWND dialog) {
  HWND combo = ::GetDlgItem(dialog, CFileDialog::kLookInId);
  std::vector<std::string> entries;
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = {};
    ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// Works the dialog in steps, each with the active window (the dialog, or a
// question box over it). A step runs from a timer tick once the input the
// step before injected has been handled: input goes before timers, and a
// tick that still finds input queued waits for the next one.
class Driver : public CWnd {
 public:
  using Step = std::function<void(HWND active)>;
  // The window serves only to own the timer. It is created without WS_VISIBLE and so does not take
  // the dialog's place as the active window. Ticks come every 5 ms once a message loop runs.
  explicit Driver(std::vector<Step> steps) : m_steps(std::move(steps)) {
    CreateEx(0, nullptr, "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    SetTimer(1, 5, nullptr);
  }
  // Ends the window while the object is still a whole Driver, so no tick can reach steps that are
  // being destroyed.
  ~Driver() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TIMER) return CWnd::WindowProc(message, wParam, lParam);
    // The high word holds the input in the queue now. The low word holds only what was added since
    // the last query and would miss input that had waited longer.
    if (HIWORD(::GetQueueStatus(QS_INPUT)) != 0) return 0;
    // The index moves on before the step is called. A step that makes the dialog pump messages, by
    // opening a box for instance, can let a tick in while it still runs, and that tick must take
    // the following step, not the same one again.
    if (m_next < m_steps.size())
      m_steps[m_next++](::GetActiveWindow());
    else
      KillTimer(1);
    return 0;
  }
  // Counts steps started, so a test can tell that a box it expected really came up.
  size_t StepsRun() const { return m_next; }

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
};

// Pairs of label and masks divided by bars, with a double bar at the end. Filter indexes count
// from 1: the pictures are 1, all files 2.
constexpr char kFilter[] = "JPEG pictures (*.jpg)|*.jpg;*.jpeg|All files (*.*)|*.*||";

// The names cover the filter's cases: one match, one file only "All files" lets through, one
// hidden by its leading dot, and in sub an extension in capitals. The contents are never pictures,
// as only the names matter.
class CFileDialogTest : public ::testing::Test {
 protected:
  CFileDialogTest() {
    dir.write("a.jpg", "x");
    dir.write("b.png", "x");
    dir.write(".hidden.jpg", "x");
    fs::create_directory(dir.path() / "sub");
    dir.write("sub/pic.JPG", "x");
  }
  lumira::test::TempDir dir;
};

TEST_F(CFileDialogTest, OpenListsFoldersAndFilteredFilesAndReturnsTheTypedFileInDriveForm) {
  CFileDialog dialog(TRUE, "jpg", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kFilter);
  const CString start = Drive(dir.path());
  // The structure keeps a bare pointer into the string's buffer, so start must live unchanged
  // until DoModal has returned.
  dialog.m_ofn.lpstrInitialDir = start;
  std::vector<std::string> top, inSub;
  Driver driver({
      [&](HWND active) {
        top = Rows(active);
        // No step here sets the focus: the text arrives only if the dialog opens with the focus in
        // the name field. The next step relies on this again after the folder has changed, and on
        // "sub" no longer standing before what it types.
        lumira::user::InjectText("sub");
        Press(VK_RETURN);
      },
      [&](HWND active) {
        inSub = Rows(active);
        // Relative to the folder now open: from sub, "..\a" leads back to the start folder, and
        // the extension makes it a.jpg.
        lumira::user::InjectText("..\\a");
        Press(VK_RETURN);
      },
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(top, (std::vector<std::string>{"..", "sub/", "a.jpg"})) << "no PNG, no hidden file";
  EXPECT_EQ(inSub, (std::vector<std::string>{"..", "pic.JPG"})) << "masks ignore case";
  EXPECT_EQ(dialog.GetPathName(), start + "\\a.jpg") << "the filter's extension completes the name";
  EXPECT_STREQ(dialog.m_ofn.lpstrFile, start + "\\a.jpg");
  EXPECT_EQ(dialog.GetFileName(), "a.jpg");
  EXPECT_EQ(dialog.GetFileExt(), "jpg");
  EXPECT_EQ(dialog.GetFileTitle(), "a");
}

TEST_F(CFileDialogTest, TheListAndTheTypeBoxAreWorkedByKeysAndALinuxPathIsTaken) {
  const CString start = Drive(dir.path());
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  dialog.m_ofn.lpstrInitialDir = start;
  std::vector<std::string> allFiles;
  CString missingBoxTitle;
  Driver driver({
      [&](HWND active) {
        ::SetFocus(::GetDlgItem(active, CFileDialog::kTypeId));
        // One entry down goes from filter 1 to filter 2, which is the nFilterIndex checked at the
        // end. The list is read only in the next step, after the key has been handled.
        Press(VK_DOWN);  // "All files"
      },
      [&](HWND active) {
        allFiles = Rows(active);
        ::SetFocus(::GetDlgItem(active, CFileDialog::kNameId));
        lumira::user::InjectText("missing.jpg");
        Press(VK_RETURN);
      },
      [&](HWND active) {
        // The active window is now the box over the dialog, so the title read is the box's.
        char title[64] = {};
        ::GetWindowText(active, title, sizeof title);
        missingBoxTitle = title;
        // Return presses the box's default button, which makes the dialog active again for the
        // last step.
        Press(VK_RETURN);
      },
      [&](HWND active) {
        ::SetDlgItemText(active, CFileDialog::kNameId, "");
        ::SetFocus(::GetDlgItem(active, CFileDialog::kNameId));
        // The field was emptied above so that the path is not joined to the refused name. The
        // result is still expected in drive form.
        lumira::user::InjectText((dir.path() / "b.png").string().c_str());
        Press(VK_RETURN);
      },
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(allFiles, (std::vector<std::string>{"..", "sub/", "a.jpg", "b.png"}));
  EXPECT_EQ(missingBoxTitle, "Open") << "a missing file is refused with a box";
  EXPECT_EQ(dialog.GetPathName(), start + "\\b.png");
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
}

// "Look in" names the folder and the folders above it as Linux paths, and
// choosing one of them opens it.
TEST_F(CFileDialogTest, LookInShowsLinuxPathsAndOpensTheChosenOne) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  // Starts one level down, so that the entry above the current one is a folder whose contents are
  // known.
  const CString start = Drive(dir.path() / "sub");
  dialog.m_ofn.lpstrInitialDir = start;
  std::vector<std::string> entries, afterChoice;
  std::string chosen;
  Driver driver({
      [&](HWND active) {
        entries = LookIn(active);
        HWND combo = ::GetDlgItem(active, CFileDialog::kLookInId);
        const int current = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
        // Guards the index current - 1 below against both CB_ERR, which is -1, and the root at 0.
        // A failure leaves only this step: the dialog stays up, and the next step cancels it.
        ASSERT_GT(current, 0);
        // Read before the selection moves, so it names the folder the dialog opened in.
        // CB_SETCURSEL does not notify the parent window, so CBN_SELCHANGE has to be sent by hand,
        // as a user's choice would cause it.
        chosen = entries[static_cast<size_t>(current)];
        ::SendMessage(combo, CB_SETCURSEL, current - 1, 0);
        ::SendMessage(active, WM_COMMAND, MAKEWPARAM(CFileDialog::kLookInId, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo));
      },
      [&](HWND active) {
        afterChoice = Rows(active);
        ClickAt(::GetDlgItem(active, IDCANCEL));
      },
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(chosen, (dir.path() / "sub").string() + "/") << "the current folder";
  // Stops the test before front() is called on an empty vector.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), "/") << "the chain starts at the root";
  for (const std::string& entry : entries) EXPECT_EQ(entry.find('\\'), std::string::npos) << entry;
  EXPECT_EQ(afterChoice, (std::vector<std::string>{"..", "sub/", "a.jpg"})) << "the folder above, opened";
}

// Both Return and the click on IDOK lead to the question. No goes back to the dialog with the name
// still in place, so the click asks a second time, and Yes lets DoModal return.
TEST_F(CFileDialogTest, SavingOverAnExistingFileAsksFirst) {
  const CString start = Drive(dir.path());
  CFileDialog dialog(FALSE, "jpg", "a", OFN_OVERWRITEPROMPT, kFilter);
  dialog.m_ofn.lpstrInitialDir = start;
  CString boxTitle;
  bool openAfterNo = false;
  Driver driver({
      [&](HWND) { Press(VK_RETURN); },  // "a" becomes "a.jpg", which exists
      [&](HWND box) {
        char title[64] = {};
        ::GetWindowText(box, title, sizeof title);
        boxTitle = title;
        ClickAt(::GetDlgItem(box, IDNO));
      },
      [&](HWND active) {
        // The name field tells the file dialog from a question box, which has no such control.
        openAfterNo = ::IsWindowVisible(active) && ::GetDlgItem(active, CFileDialog::kNameId) != nullptr;
        ClickAt(::GetDlgItem(active, IDOK));
      },
      [&](HWND box) { ClickAt(::GetDlgItem(box, IDYES)); },
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(boxTitle, "Save As");
  EXPECT_TRUE(openAfterNo) << "No keeps the dialog open";
  // Three would mean that the second try saved without asking.
  EXPECT_EQ(driver.StepsRun(), 4u);
  EXPECT_EQ(dialog.GetPathName(), start + "\\a.jpg");
}

TEST_F(CFileDialogTest, ANewNameIsSavedWithoutQuestionAndCancelChoosesNothing) {
  const CString start = Drive(dir.path());
  {
    CFileDialog dialog(FALSE, "jpg", nullptr, OFN_OVERWRITEPROMPT, kFilter);
    dialog.m_ofn.lpstrInitialDir = start;
    // A single step is enough because nothing is named new.jpg in sub. If a question came up, no
    // step would be left to answer it. The typed folder part counts from the start folder.
    Driver driver({[&](HWND) {
      lumira::user::InjectText("sub\\new");
      Press(VK_RETURN);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), start + "\\sub\\new.jpg");
  }
  {
    // The name given in advance must not come back as the path after Cancel.
    CFileDialog dialog(FALSE, nullptr, "C:\\no such folder\\x.jpg", OFN_OVERWRITEPROMPT, kFilter);
    Driver driver({[&](HWND active) { ClickAt(::GetDlgItem(active, IDCANCEL)); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
  }
}

TEST_F(CFileDialogTest, TheThumbnailCommandSwitchesTheListsView) {
  CFileDialog dialog(TRUE, nullptr, nullptr, 0, kFilter);
  const CString start = Drive(dir.path());
  dialog.m_ofn.lpstrInitialDir = start;
  int before = 0, after = 0;
  Driver driver({[&](HWND active) {
    HWND list = ::GetDlgItem(active, CFileDialog::kFileListId);
    // The height of the first row shows which view is on. SendMessage returns only after the
    // command has been handled, so the height can be read again in the same step.
    before = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    ::SendMessage(list, WM_COMMAND, CFileDialog::kThumbnailViewCommand, 0);
    after = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    ::SendMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  dialog.DoModal();
  EXPECT_TRUE(dialog.IsThumbnailView());
  EXPECT_GT(after, before);
}

// Without a folder of the caller's, a dialog opens where the same dialog was
// last closed, else in the desktop's folder for the kind of files it lists,
// never in the folder the program was started from.
TEST_F(CFileDialogTest, WithoutAFolderItOpensWhereItWasLeftElseInItsKindsFolder) {
  // Names other than the usual Pictures and Music, so that the folders expected below can only
  // come from user-dirs.dirs.
  fs::create_directories(dir.path() / "home/Bilder");
  fs::create_directories(dir.path() / "home/Musik");
  fs::create_directories(dir.path() / "home/.config");
  dir.write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
  // The file's entries begin with $HOME, so HOME has to point at this tree as well as
  // XDG_CONFIG_HOME.
  lumira::test::ScopedEnv home("HOME", (dir.path() / "home").string());
  lumira::test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "home/.config").string());
  // Where a dialog opens; `choose` is typed and taken when given.
  const auto opensIn = [](const char* title, const char* filter, const CString& choose = CString()) {
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, filter);
    dialog.m_ofn.lpstrTitle = title;
    CString opened;
    Driver driver({[&](HWND active) {
      // Taken before anything is typed, so it is the folder the dialog opened in and not the one
      // chosen.
      opened = dialog.GetFolderPath();
      if (choose.IsEmpty()) {
        ::SendMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
      }
      ::SetDlgItemText(active, CFileDialog::kNameId, choose);
      Press(VK_RETURN);
    }});
    dialog.DoModal();
    return opened;
  };
  const CString pictures = Drive(dir.path() / "home/Bilder") + "\\";
  const CString music = Drive(dir.path() / "home/Musik") + "\\";
  EXPECT_EQ(opensIn("Open photo", kFilter), pictures) << "photos: the pictures folder";
  EXPECT_EQ(opensIn("Open song", "Songs (*.mp3;*.ogg)|*.mp3;*.ogg|All files|*.*||"), music) << "songs: music";
  // The one call that takes a file, which closes the photo dialog in sub. The calls before it only
  // cancel. The two checks after it depend on this order.
  opensIn("Open photo", kFilter, Drive(dir.path() / "sub/pic.JPG"));
  EXPECT_EQ(opensIn("Open photo", kFilter), Drive(dir.path() / "sub") + "\\") << "where it was left";
  EXPECT_EQ(opensIn("Open song", "Songs (*.mp3)|*.mp3||"), music) << "another dialog keeps its own";
}

// A folder of the caller's that is gone, or not made yet (the albums'
// library before the first album is saved), opens at what is left of it;
// one of which only the drive's root is left opens in its kind's folder.
TEST_F(CFileDialogTest, AFolderNotThereOpensAtWhatIsLeftOfIt) {
  // No user-dirs.dirs is written here, so the pictures folder is found by its usual name under
  // HOME.
  fs::create_directories(dir.path() / "home/Pictures");
  lumira::test::ScopedEnv home("HOME", (dir.path() / "home").string());
  lumira::test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "home/.config").string());
  const CString pictures = Drive(dir.path() / "home/Pictures") + "\\";
  // Missing folders are dropped from the end: sub/gone/deeper loses deeper, then gone, and sub is
  // left.
  const struct {
    const char* what;
    CString given;
    CString opens;
  } cases[] = {
      {"a library not made yet", pictures + "My photo albums\\", pictures},
      {"two levels gone", Drive(dir.path() / "sub/gone/deeper"), Drive(dir.path() / "sub") + "\\"},
      {"only the root left", "C:\\no such folder here\\", pictures},
  };
  // The cases share one title and run in order: the last expects the pictures folder even though
  // the dialog before it was cancelled in sub.
  for (const auto& c : cases) {
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, kFilter);
    dialog.m_ofn.lpstrTitle = "Open album";
    dialog.m_ofn.lpstrInitialDir = c.given;
    CString opened;
    Driver driver({[&](HWND active) {
      opened = dialog.GetFolderPath();
      ::SendMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }});
    dialog.DoModal();
    EXPECT_EQ(opened, c.opens) << c.what;
  }
}

}  // namespace
