/*
 * Checks the texts tabstatus builds for a tab: the folder title, the status line and the sort
 * hint. Photo and Date build entries in memory, and StatusLine's result is compared whole or by
 * its ends. The fixture sets the time locale before each test, because the expected lines hold
 * English month names.
 */
#include "navigator/tabs/TabStatusLine.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using tabstatus::Entry;

// The day is 12 even for Date(0, 0), so only year and month are zero there.
SYSTEMTIME Date(int year, int month) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = 12;
  return date;
}

Entry Photo(const char* name, ULONGLONG size, std::optional<SYSTEMTIME> date) {
  Entry entry;
  entry.name = name;
  entry.size = size;
  entry.date = date;
  return entry;
}

class TabStatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_TIME, "C"); }
};

TEST_F(TabStatusLineTest, FolderTitles) {
  struct Case {
    const char* path;
    const char* title;
  };
  // A closing backslash does not change a title, and a drive letter comes back in upper case.
  const Case cases[] = {
      {"C:\\Photos\\2024\\", "2024"},
      {"C:\\Photos\\Holiday", "Holiday"},
      {"d:\\", "D:\\"},
      {"e:", "E:"},
      {"DRIVELIST\\", "Computer"},
      {"wrkhistlist\\", "Progress"},
  };
  for (const Case& c : cases) EXPECT_STREQ(tabstatus::FolderTitle(c.path).GetString(), c.title) << c.path;
}

TEST_F(TabStatusLineTest, StatusLines) {
  const std::vector<Entry> one = {Photo("beach.jpg", 2048, Date(2024, 3))};
  // With the flag true the count is the third argument, 5, not the number of entries.
  EXPECT_STREQ(tabstatus::StatusLine(one, true, 5).GetString(), "5 Files/Folders | 2 KB | March 2024 | beach.jpg");

  const std::vector<Entry> two = {Photo("a.jpg", 1024, Date(2024, 5)), Photo("b.jpg", 1024, Date(2024, 3))};
  // With the flag false the count is the two entries, not 7. The newer photo comes first, yet the
  // range must start at the older month.
  const CString line = tabstatus::StatusLine(two, false, 7);
  EXPECT_EQ(line.Left(18), CString("2 Files/Folders | "));
  // 18 and 24 are the lengths of the expected ends; the size between them is not checked.
  EXPECT_EQ(line.Right(24), CString(" | March 2024 - May 2024")) << line.GetString();

  const std::vector<Entry> sameMonth = {Photo("a.jpg", 1, Date(2024, 5)), Photo("b.jpg", 1, Date(2024, 5))};
  EXPECT_EQ(tabstatus::StatusLine(sameMonth, false, 2).Right(10), CString("| May 2024"));

  // A missing date and a zero year and month both count as undated, so the line ends without a
  // date part.
  std::vector<Entry> undated = {Photo("a.png", 0, std::nullopt), Photo("b.png", 0, Date(0, 0))};
  EXPECT_STREQ(tabstatus::StatusLine(undated, false, 2).GetString(), "2 files/folders | --");

  Entry folder = Photo("Trips", 4096, Date(2024, 1));
  // An entry that is no plain file shows -- in place of its 4096 bytes.
  folder.plainFile = false;
  EXPECT_STREQ(tabstatus::StatusLine({folder}, true, 1).GetString(), "1 Files/Folders | -- | January 2024 | Trips");
}

TEST_F(TabStatusLineTest, SortTexts) {
  EXPECT_STREQ(tabstatus::SortText(33).GetString(), "Sort according to: Manually");
  EXPECT_TRUE(tabstatus::SortText(36).IsEmpty());
  EXPECT_TRUE(tabstatus::SortText(-1).IsEmpty());
}

}  // namespace
