// Playlist rows own a copy of their record, never show the current-playlist
// mark, and show title and artist exactly as stored when tag texts are on.
#include <gtest/gtest.h>

#include "browser/items/CYVPlaylistItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBoolListenable.h"

namespace {

// The thumbnail and icon sizes differ widely, so a cell's size tells which one a row went by: a
// song's cell is 16 wide, like the small icon.
class FakeMainWindow : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

// Returns the record with one reference that belongs to the caller. A null title or artist leaves
// that tag unset.
CFileInfo* Song(const char* path, const char* title, const char* artist) {
  auto* record = new CFileInfo;
  record->SetPath(path);
  record->SetType(3);
  if (title) record->SetTitle(title);
  if (artist) record->SetArtist(artist);
  record->MarkUpToDate(TRUE);
  record->AddRef();
  return record;
}

class CYVPlaylistItemTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBrowserMainWindow(&window_); }
  // The window pointer and the setting are shared by the whole process. The pointer must go before
  // window_ is destroyed, and the setting would otherwise change the row texts of later tests.
  void TearDown() override {
    SetBrowserMainWindow(nullptr);
    CYVFileItem::ShowID3TagExplorer() = FALSE;
  }
  FakeMainWindow window_;
};

TEST_F(CYVPlaylistItemTest, RowTexts) {
  struct Case {
    const char* what;
    bool tagTexts;
    const char* title;
    const char* artist;
    const char* text;
  };
  // The two leading spaces must survive into the text. Without a title the file name takes its
  // place, but the artist is still added; with tag texts off both tags are ignored.
  const Case cases[] = {
      {"title and artist as stored", true, "  Blue Moon", "Ella", "  Blue Moon - Ella"},
      {"no title: the display name", true, nullptr, "Ella", "song.mp3 - Ella"},
      {"tag texts off: the display name", false, "Blue Moon", "Ella", "song.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CYVFileItem::ShowID3TagExplorer() = c.tagTexts;
    CFileInfo* record = Song("C:\\m\\song.mp3", c.title, c.artist);
    auto* row = new CYVPlaylistItem(record);
    row->AddRef();
    EXPECT_STREQ(row->GetText().GetString(), c.text);
    EXPECT_EQ(row->GetState(), 2);
    EXPECT_EQ(row->GetUserData(), 0);
    // The row holds a copy: the caller's record is not shared.
    EXPECT_NE(row->GetFileInfo(TRUE), record);
    // AddRef returns the new count: the caller's reference and this one make 2. A row that held on
    // to the record itself would make it 3.
    EXPECT_EQ(record->AddRef(), 2);
    record->Release();
    SIZE size = row->GetItemSize();
    EXPECT_EQ(size.cx, 16);
    row->Release();
    EXPECT_EQ(record->Release(), 0);
  }
}

TEST_F(CYVPlaylistItemTest, PicturesAndVideosGetTheirOwnCells) {
  auto* record = new CFileInfo;
  record->SetPath("C:\\p\\a.jpg");
  record->SetType(27);
  record->MarkUpToDate(TRUE);
  record->AddRef();
  auto* row = new CYVPlaylistItem(record);
  row->AddRef();
  // The caller lets go first, so the size below has to come from what the row keeps.
  record->Release();
  const SIZE size = row->GetItemSize();
  EXPECT_EQ(size.cx, 51);
  EXPECT_EQ(size.cy, 51);
  row->Release();

  // A row may be made without a record; it then has none to give, and releasing it must still
  // work.
  auto* empty = new CYVPlaylistItem(nullptr);
  empty->AddRef();
  EXPECT_EQ(empty->GetFileInfo(TRUE), nullptr);
  empty->Release();
}

}  // namespace
