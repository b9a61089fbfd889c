// The title and album information dialogs: the genre list of the file's
// kind (fixed for audio, growing for video), play lists without genre and
// bit rate, only changed values taken over, a year out of range refused
// with the dialog kept open, and the album's "Replace in list" boxes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fileinfo/info/CFileProperties.h"
#include "fileinfo/info/CPlaylistProperties.h"
#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/display/Display.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

// Each test gets a freshly started headless display and stops it again, so no window carries over
// from one test to the next. The dialogs need it running before DoModal creates their controls.
class FilePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
};

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
// A window counts as visible only if its parents are visible too, so this is asked from onShown,
// while the dialog is on the screen.
bool ControlVisible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
// SendMessage returns only after the click is handled. A message box raised by the click therefore
// runs inside this call, and its answer must be prepared beforehand.
void ClickControl(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The genre control is a combo box, and the read-only style sits on its inner text field, not on
// the combo itself. The field is fetched as the combo's first child; without a child the result is
// false, the same as for a field that can be typed into.
bool GenreReadOnly(HWND dialog) {
  HWND edit = ::GetWindow(::GetDlgItem(dialog, CFileProperties::kGenre), GW_CHILD);
  return edit && (::GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY);
}

TEST_F(FilePropertiesTest, GenresBitRateAndChangedValues) {
  const struct {
    const char* what;
    DWORD type;
    const char* path;
    const char* typedGenre;  // null: the genre left alone
    const char* typedTitle;
    LRESULT genres;          // -1: not checked
    bool readOnlyGenre, genreEnabled, bitRateShown;
    const char* genreAfter;
    bool modified;
  } cases[] = {
      {"audio: the 126 standard genres, not typed into", FileTypeMp3, "C:\\Music\\a.mp3", nullptr, nullptr, 126, true,
       true, true, "Rock", false},
      {"a title changed sets the modified flag", FileTypeMp3, "C:\\Music\\a.mp3", nullptr, "New", 126, true, true,
       true, "Rock", true},
      {"video: a new genre name joins its list", FileTypeWmv, "C:\\Films\\a.wmv", "Chiptune", nullptr, -1, false, true,
       true, "Chiptune", true},
      {"a play list: no genre and no bit rate", 8, "C:\\Lists\\a.m3u", nullptr, nullptr, -1, true, false, false,
       "Rock", false},
  };
  // Each row has its own record and dialog, but a genre name added to the video list outlives
  // both. The check after the loop relies on that.
  for (const auto& c : cases) {
    CFileInfo record;
    record.SetPath(c.path);
    record.SetType(c.type);
    record.SetTitle("Old");
    // The video row starts without a genre, so "Chiptune" in its record afterwards can only come
    // from the typed text.
    if (c.type != FileTypeWmv) record.SetGenre("Rock");
    // Bytes per second, as the record keeps them: 128 kbit/s.
    record.m_bitRate = 16000;
    ui_test::ScriptedBox<CFileProperties> dialog(&record, nullptr, CFileProperties::kTitleInfoTemplate);
    // The handler copies what it sees into these locals because the controls are gone once DoModal
    // returns. The count starts at -1, which no row expects, so a handler that never ran fails the
    // audio rows.
    LRESULT genres = -1;
    bool readOnly = false, genreEnabled = false, bitRate = false;
    char bitRateText[64] = {};
    dialog.onShown = [&](CFileProperties& self) {
      genres = ::SendDlgItemMessage(self.m_hWnd, CFileProperties::kGenre, CB_GETCOUNT, 0, 0);
      readOnly = GenreReadOnly(self.m_hWnd);
      genreEnabled = Enabled(self.m_hWnd, CFileProperties::kGenre);
      bitRate = ControlVisible(self.m_hWnd, CFileProperties::kBitRate);
      ::GetDlgItemText(self.m_hWnd, CFileProperties::kBitRate, bitRateText, sizeof bitRateText);
      // The control states are read before any typing, so they show how the dialog opened and not
      // what the edits made of it.
      if (c.typedGenre) ::SetDlgItemText(self.m_hWnd, CFileProperties::kGenre, c.typedGenre);
      if (c.typedTitle) ::SetDlgItemText(self.m_hWnd, CFileProperties::kTitle, c.typedTitle);
      // OK is pressed in every row, also where nothing was edited. The first and last rows thus
      // show that confirming alone leaves the modified flag clear.
      ClickControl(self.m_hWnd, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    if (c.genres >= 0) EXPECT_EQ(genres, c.genres) << c.what;
    EXPECT_EQ(readOnly, c.readOnlyGenre) << c.what;
    EXPECT_EQ(genreEnabled, c.genreEnabled) << c.what;
    EXPECT_EQ(bitRate, c.bitRateShown) << c.what;
    // 16000 bytes per second times 8 is 128000 bits, shown in thousands with one decimal as "128.0
    // kBit".
    if (c.bitRateShown) EXPECT_STREQ(bitRateText, "128.0 kBit") << c.what;
    EXPECT_EQ(std::string(record.GetGenre().GetString()), c.genreAfter) << c.what;
    EXPECT_EQ(dialog.IsModified() != FALSE, c.modified) << c.what;
    EXPECT_EQ(std::string(record.GetTitle().GetString()), c.typedTitle ? c.typedTitle : "Old") << c.what;
  }
  // A low word of 0xFFFF is the "not found" result, so only the lower 16 bits of the return value
  // are compared.
  EXPECT_NE(FindGenre("Chiptune", FileTypeWmv) & 0xFFFF, 0xFFFFu) << "the video list keeps the new name";
}

TEST_F(FilePropertiesTest, AYearOutOfRangeKeepsTheDialogOpen) {
  CFileInfo record;
  record.SetPath("C:\\Music\\a.mp3");
  record.SetType(FileTypeMp3);
  ui_test::ScriptedBox<CFileProperties> dialog(&record, nullptr, CFileProperties::kTitleInfoTemplate);
  bool stillOpen = false;
  int refused = 0;
  dialog.onShown = [&](CFileProperties& self) {
    ::SetDlgItemText(self.m_hWnd, CFileProperties::kYear, "12000");
    {
      std::vector<std::string> texts;
      // The answer covers only the first OK. Its count is copied out before the block ends, and
      // the second OK with a valid year has to pass without a message.
      lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
      ClickControl(self.m_hWnd, IDOK);
      refused = answers.answered;
    }
    // Checked between the two clicks: the refused year must leave the window both existing and
    // visible, or the correction below would have nowhere to go.
    stillOpen = ::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd);
    ::SetDlgItemText(self.m_hWnd, CFileProperties::kYear, "1999");
    ClickControl(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(stillOpen);
  // 1999 shows that the corrected entry was taken over and nothing of the refused 12000 remained.
  EXPECT_EQ(record.GetYear(), 1999);
}

TEST_F(FilePropertiesTest, AlbumBoxesAskToReplaceInEverySong) {
  CFileInfo album;
  album.SetPath("C:\\Albums\\Summer.alb");
  album.SetType(8);
  album.SetArtist("Various");
  ui_test::ScriptedBox<CPlaylistProperties> dialog(&album, nullptr);
  bool navigation = false;
  // The position has to be set before DoModal. The rectangle read first thing in the handler
  // proves that it was used.
  dialog.SetStartPosition(40, 30);
  RECT opened{};
  dialog.onShown = [&](CPlaylistProperties& self) {
    ::GetWindowRect(self.m_hWnd, &opened);
    // Moves the window without resizing it: SWP_NOSIZE makes the two zero sizes ignored. The new
    // place differs from the start position in both directions, so the two cannot be confused
    // later.
    self.SetWindowPos(nullptr, 70, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    navigation = ControlVisible(self.m_hWnd, CFilePropertiesBase::kNextFile);
    ::SetDlgItemText(self.m_hWnd, CFileProperties::kArtist, "Ann");
    ClickControl(self.m_hWnd, CPlaylistProperties::kReplaceArtistBox);
    // The year box is ticked although the year field is left alone, so a box stands for itself and
    // does not depend on an edit.
    ClickControl(self.m_hWnd, CPlaylistProperties::kReplaceYearBox);
    ClickControl(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(opened.left, 40) << "opens at the start position";
  EXPECT_EQ(opened.top, 30);
  int x = 0, y = 0;
  // Asked after the dialog has closed, so the position must be kept in the object: 70 and 50 from
  // the move, not the 40 and 30 it opened with.
  dialog.GetLastPosition(x, y);
  EXPECT_EQ(x, 70) << "remembers where it was moved";
  EXPECT_EQ(y, 50);
  EXPECT_TRUE(navigation);
  EXPECT_EQ(album.GetArtist(), CString("Ann"));
  EXPECT_TRUE(dialog.m_replaceArtist);
  EXPECT_TRUE(dialog.m_replaceYear);
  EXPECT_FALSE(dialog.m_replaceAlbum);
  EXPECT_FALSE(dialog.m_replaceComment);
  EXPECT_FALSE(dialog.m_replaceGenre);

  // What the caller then writes into each song of the list.
  CFileInfo song;
  // The closed dialog still holds the entered values, so a caller can go through its songs after
  // DoModal. The result is 1 for a field the dialog handles and 0 for an id it does not know.
  EXPECT_EQ(dialog.ApplyToFile(&song, CFileProperties::kReplaceArtist), 1);
  EXPECT_EQ(song.GetArtist(), CString("Ann"));
  EXPECT_EQ(dialog.ApplyToFile(&song, 5041), 0) << "the picture date is not this dialog's";
}

}  // namespace
