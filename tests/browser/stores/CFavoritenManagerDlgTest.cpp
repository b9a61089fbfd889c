/*
 * Drives the favourites manager and the name prompt through real modal dialogs without a user. A
 * scripted manager dialog runs its `onShown` code while DoModal is active, and that code calls the
 * rename and delete handlers directly. Renaming and adding a folder open a second modal box, which
 * a NameAnswer created beforehand fills in and closes. The manager works on the caller's list
 * through SetList, so the results are checked on that list after the dialog has closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/stores/CFavoritenList.h"
#include "browser/stores/CFavoritenManagerDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/names/CFilenameDlg.h"

namespace {

// Answers the next name question: notes the proposed name, then types
// `answer` and presses OK, or cancels when `answer` is null.
class NameAnswer : public CWnd {
 public:
  // Posts its message before the prompt exists. The prompt's own modal loop then dispatches it, so
  // the object must be created right before the call that opens the prompt, one object per prompt.
  explicit NameAnswer(const char* answer) : m_answer(answer) {
    CreateEx(0, nullptr, "answer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~NameAnswer() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    // By the time the message is dispatched the prompt is the active window, which is how it is
    // found without a handle.
    HWND box = ::GetActiveWindow();
    char text[256] = {};
    ::GetDlgItemText(box, CFilenameDlg::kNameId, text, sizeof text);
    proposal = text;
    ::GetWindowText(box, text, sizeof text);
    caption = text;
    // The name has to be in the field before OK is sent, since OK ends the prompt.
    if (m_answer) ::SetDlgItemText(box, CFilenameDlg::kNameId, m_answer);
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(m_answer ? IDOK : IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  std::string proposal;
  std::string caption;

 private:
  // Only the pointer is kept, so the text must outlive this object; the tests pass literals.
  const char* m_answer;
};

std::vector<std::string> Names(const CFavoritenList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    char name[128];
    list.GetName(i, name, sizeof name);
    names.push_back(name);
  }
  return names;
}

int Selection(CFavoritenManagerDlg& dialog) {
  // LB_GETCURSEL returns LB_ERR when no row is selected, which the test expects for the emptied
  // list.
  return static_cast<int>(dialog.SendDlgItemMessage(CFavoritenManagerDlg::kListId, LB_GETCURSEL, 0, 0));
}

CString PathText(CFavoritenManagerDlg& dialog) {
  CString text;
  dialog.GetDlgItemText(CFavoritenManagerDlg::kPathTextId, text);
  return text;
}

TEST(CFavoritenManagerDlg, RenamesAndDeletesAndKeepsASensibleSelection) {
  CFavoritenList list;
  list.Add("C:\\Pictures", "Pictures");
  list.Add("C:\\Music", "Music");
  list.Add("C:\\Videos", "Videos");
  ui_test::ScriptedBox<CFavoritenManagerDlg> dialog(nullptr);
  dialog.SetList(&list);
  std::vector<int> selections;
  std::vector<CString> paths;
  std::string proposal;
  dialog.onShown = [&](CFavoritenManagerDlg& self) {
    selections.push_back(Selection(self));
    paths.push_back(PathText(self));
    {
      NameAnswer answer("Holidays");
      self.OnRename();
      // Copied out here because `answer` ends with this block.
      proposal = answer.proposal;
    }
    selections.push_back(Selection(self));
    {
      NameAnswer cancel(nullptr);
      self.OnRename();
    }
    // Selects Videos, the last of three. Deleting it leaves Holidays and Music, so the selection
    // moves from 2 to 1 and the path shown becomes C:\Music.
    self.SendDlgItemMessage(CFavoritenManagerDlg::kListId, LB_SETCURSEL, 2, 0);
    self.OnDelete();
    selections.push_back(Selection(self));
    paths.push_back(PathText(self));
    // These two calls remove the remaining two entries, leaving no selection and an empty path
    // text.
    self.OnDelete();
    self.OnDelete();
    selections.push_back(Selection(self));
    paths.push_back(PathText(self));
    self.OnDelete();  // nothing left to delete
    self.EndDialog(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(proposal, "Pictures");
  EXPECT_EQ(selections, (std::vector<int>{0, 0, 1, LB_ERR}))
      << "start, after renaming, deleting the last of three selects the new last, none when empty";
  EXPECT_EQ(paths, (std::vector<CString>{"C:\\Pictures", "C:\\Music", ""}));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(CFavoritenManagerDlg, RenamingChangesOnlyTheName) {
  CFavoritenList list;
  list.Add("C:\\Pictures", "Pictures");
  ui_test::ScriptedBox<CFavoritenManagerDlg> dialog(nullptr);
  dialog.SetList(&list);
  dialog.onShown = [&](CFavoritenManagerDlg& self) {
    NameAnswer answer("Holidays");
    self.OnRename();
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Holidays"}));
  char path[64];
  list.GetPath(0, path, sizeof path);
  EXPECT_STREQ(path, "C:\\Pictures");
}

TEST(CFavoritenList, AddingAFolderProposesItsNameAndStoresItWithoutBackslash) {
  CFavoritenList list;
  {
    NameAnswer answer("My trip");
    // The closing backslash is dropped and the last part, Trip.2024, is proposed without what
    // follows the dot. The stored path keeps the full folder name.
    list.AddWithPrompt("C:\\Photos\\Trip.2024\\");
    EXPECT_EQ(answer.proposal, "Trip");
  }
  {
    NameAnswer cancel(nullptr);
    list.AddWithPrompt("C:\\Other");
  }
  ASSERT_EQ(Names(list), (std::vector<std::string>{"My trip"})) << "cancel adds nothing";
  char path[64];
  list.GetPath(0, path, sizeof path);
  EXPECT_STREQ(path, "C:\\Photos\\Trip.2024");
}

}  // namespace
