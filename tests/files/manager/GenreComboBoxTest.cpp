/*
 * Fills a real combo box through FillGenreComboBox and compares its items with a scripted genre
 * database. The fixture creates the box and registers Genres as the database for the length of one
 * test. With a record, the standard names follow the database genres and the record's genre is
 * selected; without one, only the database genres appear.
 */
#include "files/manager/GenreComboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "tests/files/support/Record.h"

using lumira::test::Record;

namespace {

// Registers its own address on construction and withdraws it on destruction, hence no copies: a
// copy's end would unregister the original.
class Genres : public IDatabaseGenres {
 public:
  Genres() { SetDatabaseGenres(this); }
  ~Genres() override { SetDatabaseGenres(nullptr); }
  Genres(const Genres&) = delete;
  Genres& operator=(const Genres&) = delete;
  // The rows are handed out even when works is FALSE, so a failed query must be recognised by the
  // return value and not by an empty list.
  BOOL GetGenres(UINT mediaClass, std::vector<CString>& out) override {
    classes.push_back(mediaClass);
    for (const char* genre : rows) out.emplace_back(genre);
    return works;
  }
  // The empty row must not reach the box, and "BLUES" tests that duplicates are found without
  // regard to case.
  std::vector<const char*> rows = {"Rock & Roll", "", "Polka", "BLUES"};
  std::vector<UINT> classes;
  BOOL works = TRUE;
};

class GenreBox : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr);
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 150, 150), &host, 1));
  }
  // Reads the items back in box order, as the tests also check their sequence.
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString text;
      combo.GetLBText(i, text);
      items.emplace_back(text);
    }
    return items;
  }
  CWnd host;
  CComboBox combo;
  Genres genres;
};

TEST_F(GenreBox, AnAudioRecordGetsTheDatabaseAndStandardGenresWithItsOwnSelected) {
  Record song;
  song->SetPath("C:\\music\\a.mp3");
  song->SetType(4);
  song->SetGenre("Rock");
  ASSERT_EQ(FillGenreComboBox(&combo, song.get(), TRUE), 1);
  const std::vector<std::string> items = Items();
  // The full count is 3 database genres plus 126 standard names, less the 3 standard names already
  // there (Rock & Roll, Polka, Blues): 126.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
            (std::vector<std::string>{"Rock & Roll", "Polka", "BLUES"}));
  // Every standard name is there once, "Rock" too (a prefix of another
  // genre); "Blues" not, as the box holds it but for case.
  EXPECT_EQ(items.size(), 3u + 126u - 3u);
  EXPECT_EQ(std::count(items.begin(), items.end(), "Rock"), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), "Blues"), 0);
  // The selection has to match the whole text: "Rock & Roll" stands first and would be taken by a
  // prefix search.
  ASSERT_NE(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(items[static_cast<size_t>(combo.GetCurSel())], "Rock");
  // The database is asked once, with media class 1 for this record of type 4.
  EXPECT_EQ(genres.classes, std::vector<UINT>{1});
}

TEST_F(GenreBox, WithoutARecordOnlyTheDatabaseGenresAndAFailedQueryLeavesItEmpty) {
  // An entry from an earlier fill must be gone afterwards.
  combo.AddString("old");
  ASSERT_EQ(FillGenreComboBox(&combo, nullptr, TRUE), 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Rock & Roll", "Polka", "BLUES"}));
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  genres.works = FALSE;
  EXPECT_EQ(FillGenreComboBox(&combo, nullptr, TRUE), 0);
  EXPECT_TRUE(Items().empty());
}

}  // namespace
