// The album choice on the headless display: its lines are "folder ->
// album" in the caller's order, the caller's prompt and OK text replace
// the template's, OK answers the selected line's entry, and with no line
// selected (an empty list too) it answers none.
#include <gtest/gtest.h>

#include <string>

#include "online/dialogs/CWLBSelectectAlbumDlg.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

// One headless display serves the whole suite. It starts before the first dialog is created and
// stops after the last test, so the tests here must not start or stop it themselves.
class AlbumChoice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
  // Copies the control's text into a std::string, so the result outlives the local CString.
  static std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
};

TEST_F(AlbumChoice, AnswersTheSelectedLinesEntry) {
  const struct Case {
    const char* what;
    int albums;
    int select;  // -1: none
    int chosenAlbumId;  // 0: none
  } cases[] = {
      {"the second line", 2, 1, 21},
      {"the first line", 2, 0, 11},
      {"no line selected", 2, -1, 0},
      {"an empty list", 0, -1, 0},
  };
  for (const Case& c : cases) {
    CWLBSelectectAlbumDlg dialog(nullptr);
    const char* folders[] = {"Family", "Holidays"};
    const char* names[] = {"Anna", "Rome"};
    for (int i = 0; i < c.albums; ++i) {
      CWLBSelectectAlbumDlg::TWLBAlbum album;
      album.first = folders[i];
      album.second = names[i];
      album.albumId = 11 + 10 * i;
      album.folderId = 1 + i;
      dialog.m_albums.push_back(album);
    }
    dialog.m_prompt = "Where to?";
    dialog.m_okText = "Send";
    // The albums and both texts are set before this call, as the controls are read straight after
    // it.
    ASSERT_TRUE(dialog.Create(CWLBSelectectAlbumDlg::kTemplateId, nullptr)) << c.what;
    EXPECT_EQ(Text(dialog, CWLBSelectectAlbumDlg::kPromptId), "Where to?") << c.what;
    EXPECT_EQ(Text(dialog, IDOK), "Send") << c.what;
    const HWND list = dialog.GetDlgItem(CWLBSelectectAlbumDlg::kListId)->GetSafeHwnd();
    ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), c.albums) << c.what;
    if (c.albums == 2) {
      char line[64] = {};
      ::SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(line));
      EXPECT_STREQ(line, "Holidays -> Rome") << c.what;
    }
    // For -1 no message is sent, so the list keeps the selection it was created with, which has to
    // be none.
    if (c.select >= 0) ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.select), 0);
    dialog.OnOK();
    if (c.chosenAlbumId) {
      ASSERT_NE(dialog.m_chosen, nullptr) << c.what;
      EXPECT_EQ(dialog.m_chosen->albumId, c.chosenAlbumId) << c.what;
    } else {
      EXPECT_EQ(dialog.m_chosen, nullptr) << c.what;
    }
    // The window is destroyed here only if OnOK left it standing.
    if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
  }
}

}  // namespace
