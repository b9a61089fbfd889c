// Database folders summarise what their owner counted, keep that summary
// only while merged folders agree, hold their children by name and build
// the filter of their query on the real database; calendar folders answer
// their period's texts, order and bounds.
#include <gtest/gtest.h>

#include <string>

#include "browser/items/CYVCalendarItem.h"
#include "browser/items/CYVDatabaseFolderItem.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "rvdba/frame/RVDBColumns.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ScopedEnv.h"

namespace {

// Owns one reference to a new item for the length of a scope. Items start with no reference, so
// the AddRef here is the first one, and the Release in the destructor frees the item unless
// something else, such as a parent folder, still holds it.
template <typename Item>
struct Held {
  template <typename... Args>
  explicit Held(Args&&... args) : item(new Item(std::forward<Args>(args)...)) {
    item->AddRef();
  }
  ~Held() { item->Release(); }
  Item* operator->() const { return item; }
  Item* item;
};

using Folder = Held<CYVDatabaseFolderItem>;

// The result of GetColumnValue is dropped, so an empty string can mean an empty column or a
// refused one; a test that cares about the difference calls GetColumnValue itself.
std::string Value(CYVDatabaseFolderItem* item, int kind) {
  char buffer[128];
  item->GetColumnValue(kind, buffer, sizeof buffer);
  return buffer;
}

// Time and weekday stay zero. Items built from such a date must work out the weekday from year,
// month and day, as the expected text "Thursday, May 3, 2007" further down shows.
SYSTEMTIME Date(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  return date;
}

TEST(CYVDatabaseFolderItemTest, SummaryColumns) {
  Folder folder("Jazz");
  EXPECT_STREQ(folder->GetText().GetString(), "Jazz");
  EXPECT_TRUE(folder->IsFolder());
  EXPECT_EQ(folder->GetUserData(), 1);
  EXPECT_EQ(Value(folder.item, 4), "");  // no dated entries yet
  // The arguments feed columns 4, 10, 2 and 23 in that order. With the second call below, column
  // 10 adds up to 1000 + 24 = 1024, column 2 to 30 + 12 = 42 and column 23 to 2 + 1 = 3, while
  // column 4 widens from one year to the range 1998-2004.
  folder->AddEntryValues(2004, 1000, 30, 2);
  EXPECT_EQ(Value(folder.item, 4), "2004");
  folder->AddEntryValues(1998, 24, 12, 1);
  // Fifty characters are more than column 0 shows: it keeps 44 and appends "..", so the value is
  // 46 characters long.
  const std::string longArtist(50, 'a');
  folder->SetSummaryTexts(longArtist.c_str(), "D:\\Music\\", "Jazz", "Holiday");
  const struct {
    int kind;
    std::string value;
  } cases[] = {
      {0, std::string(44, 'a') + ".."},
      {2, "42"},
      {3, "D:\\Music\\"},
      {4, "1998-2004"},
      {6, "Jazz"},
      {10, "1024"},
      {23, "3"},
      {28, "Holiday"},
      {5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(folder.item, c.kind), c.value) << c.kind;
  // The buffer starts as "x" so that the check below proves a refused column empties it rather
  // than leaving it untouched.
  char buffer[16] = "x";
  EXPECT_FALSE(folder->GetColumnValue(36, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  // A short buffer gets a cut, terminated value.
  char small[3];
  // Three bytes hold two characters and the terminator, hence "D:" out of "D:\Music\".
  EXPECT_TRUE(folder->GetColumnValue(3, small, sizeof small));
  EXPECT_STREQ(small, "D:");
}

TEST(CYVDatabaseFolderItemTest, TextsStayOnlyWhileMergedFoldersAgree) {
  // The total starts without a name, texts or counts, and the three folders are merged into it one
  // by one. The counts add up (10 + 20 + 30 = 60 in column 10) and the years widen to 1999-2005.
  Folder total(nullptr);
  Folder a("a"), b("b"), c("c");
  a->SetSummaryTexts("Ann", "D:\\A\\", "Jazz", "");
  a->AddEntryValues(2001, 10, 1, 1);
  b->SetSummaryTexts("Bob", "D:\\A\\", "", "Trip");
  b->AddEntryValues(1999, 20, 2, 2);
  c->SetSummaryTexts("Bob", "D:\\A\\", "Jazz", "Trip");
  c->AddEntryValues(2005, 30, 3, 3);

  EXPECT_TRUE(total->MergeFrom(a.item));
  EXPECT_EQ(Value(total.item, 0), "Ann");  // the first merge takes the texts
  EXPECT_EQ(Value(total.item, 6), "Jazz");
  // TakeCountsFrom compares the texts as well as adding the counts; a text that differs from the
  // total's is cleared.
  total->TakeCountsFrom(b.item);
  EXPECT_EQ(Value(total.item, 0), "");   // Ann and Bob differ
  EXPECT_EQ(Value(total.item, 6), "");   // Jazz and none differ
  EXPECT_EQ(Value(total.item, 28), "");  // empty after the first merge stays empty
  // This folder has the same artist as the one before it, yet the total must not pick "Bob" up: a
  // text emptied by disagreement has to be told apart from one not set so far. Column 3 survives
  // because the three folders agree on it.
  total->TakeCountsFrom(c.item);
  EXPECT_EQ(Value(total.item, 0), "");  // stays empty through later merges
  EXPECT_EQ(Value(total.item, 3), "D:\\A\\");
  EXPECT_EQ(Value(total.item, 4), "1999-2005");
  EXPECT_EQ(Value(total.item, 10), "60");
  EXPECT_EQ(Value(total.item, 2), "6");
  EXPECT_EQ(Value(total.item, 23), "6");

  // An item of the base class has no summary to merge, so MergeFrom must answer FALSE instead of
  // reading it as a database folder.
  CYVTessoItem* plain = new CYVTessoItem(nullptr);
  plain->AddRef();
  EXPECT_FALSE(total->MergeFrom(plain));
  plain->Release();
}

TEST(CYVDatabaseFolderItemTest, ChildrenByNameWithoutRegardToCase) {
  // The parent is declared first and so destroyed last; its own references keep the children alive
  // after their holders have let go.
  Folder parent("root");
  EXPECT_EQ(parent->FindChild("x"), nullptr);
  Folder beta("beta"), alpha("Alpha"), gamma("gamma"), betaUpper("Beta");
  // Added out of order on purpose of the lookups below: the children sort as Alpha, Beta, beta,
  // gamma, first without regard to case and then by bytes where only case differs.
  for (auto* child : {beta.item, alpha.item, gamma.item, betaUpper.item}) parent->AddChild(child);
  EXPECT_EQ(parent->GetChildCount(), 4);
  // One reference belongs to the holder and one to the parent; RemoveChild gives the second back,
  // which leaves 1.
  EXPECT_EQ(beta->GetReferenceCount(), 2);
  EXPECT_EQ(parent->FindChild("alpha"), nullptr);  // equal without case, not the same name
  EXPECT_EQ(parent->FindChild("Alpha"), alpha.item);
  // The name asked for need not belong to a child: the answer is the first child that sorts
  // strictly after it.
  EXPECT_EQ(parent->FindChildAfter("alpha"), betaUpper.item);  // bytes order "Alpha" before "alpha"
  EXPECT_EQ(parent->FindChildAfter("Alpha"), betaUpper.item);
  EXPECT_EQ(parent->FindChildAfter("Beta"), beta.item);
  EXPECT_EQ(parent->FindChildAfter("gamma"), nullptr);
  // Removal goes by the item, so "Beta" stays although its name differs only in case.
  parent->RemoveChild(beta.item);
  EXPECT_EQ(parent->GetChildCount(), 3);
  EXPECT_EQ(beta->GetReferenceCount(), 1);
  EXPECT_EQ(parent->FindChild("Beta"), betaUpper.item);
}

TEST(CYVDatabaseFolderItemTest, FilterOfTheQueryOnTheDatabase) {
  mediadb::test::MediaDbTestEnv env;
  const struct {
    const char* name;
    const char* artist;
  } files[] = {{"a.mp3", "Ann"}, {"b.mp3", "Ann"}, {"c.mp3", "Bob"}, {"d.mp3", nullptr}};
  // Each record is read from a file on the test disk and then written to the database; the last
  // one gets no artist and serves the empty query at the end.
  for (const auto& f : files) {
    mediadb::test::Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", std::string("Music/") + f.name), record.get());
    if (f.artist) record->SetArtist(f.artist);
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }

  Folder none("none");
  EXPECT_FALSE(none->GetColumnSet(nullptr));
  EXPECT_EQ(none->BuildFilter(), nullptr);
  // A null text is no query at all, unlike the empty text used further down, which is a query of
  // its own.
  none->SetQuery(nullptr, rvdba::RVDBF_C_Artist);  // without a text nothing changes
  EXPECT_EQ(none->BuildFilter(), nullptr);

  Folder ann("Ann");
  ann->SetQuery("Ann", rvdba::RVDBF_C_Artist);
  rvdba::CRVDBCol columns;
  ASSERT_TRUE(ann->GetColumnSet(&columns));
  EXPECT_EQ(columns, rvdba::RVDBF_C_Artist);
  CDatabaseFilter* filter = ann->BuildFilter();
  ASSERT_NE(filter, nullptr);
  // Starting at -1 keeps an untouched output from passing as a count.
  int count = -1;
  ASSERT_TRUE(filter->CountRows(&count));
  // The count is checked against a separate SQL query on the same tables, then against the literal
  // 2, so that both queries finding nothing would still fail.
  EXPECT_EQ(std::to_string(count),
            env.IsqlValue("SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON f.C_RefArtistID = a.C_ArtistID "
                          "WHERE a.C_Artist = 'Ann';"));
  EXPECT_EQ(count, 2);
  // BuildFilter hands its caller a reference, which has to be released after use.
  filter->Release();

  // An empty query finds the entries without an artist.
  Folder unknown("Unknown");
  unknown->SetQuery("", rvdba::RVDBF_C_Artist);
  filter = unknown->BuildFilter();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->CountRows(&count));
  EXPECT_EQ(count, 1);
  filter->Release();
}

// The calendar's folders list the files created in their period.
TEST(CYVCalendarItemTest, FiltersListTheFilesOfThePeriod) {
  mediadb::test::MediaDbTestEnv env;
  const struct {
    const char* name;
    SYSTEMTIME created;
  } files[] = {{"a.jpg", Date(2007, 5, 3)},
               {"b.jpg", Date(2007, 5, 3)},
               {"c.jpg", Date(2007, 5, 20)},
               {"d.jpg", Date(2007, 6, 1)},
               {"e.jpg", Date(2008, 5, 3)}};
  for (const auto& f : files) {
    mediadb::test::Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", std::string("Pictures/") + f.name), record.get());
    SYSTEMTIME noon = f.created;
    // Noon leaves twelve hours on either side, so a shift between local time and UTC of less than
    // that cannot move a file into a neighbouring day.
    noon.wHour = 12;
    record->SetCreationTimeFromSystemTime(noon);
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  // Four of the five files fall in 2007, three of them in May and two on May 3. The file of May 3,
  // 2008 shows that the year counts for months and days too. A period without files still yields a
  // filter, one that counts 0.
  const struct {
    int type;
    SYSTEMTIME date;
    int count;
  } cases[] = {
      {CYVCalendarItem::kYear, Date(2007, 1, 1), 4}, {CYVCalendarItem::kMonth, Date(2007, 5, 1), 3},
      {CYVCalendarItem::kDay, Date(2007, 5, 3), 2},  {CYVCalendarItem::kDayFolder, Date(2007, 5, 20), 1},
      {CYVCalendarItem::kDay, Date(2007, 5, 4), 0},  {CYVCalendarItem::kYear, Date(2006, 1, 1), 0},
  };
  for (const auto& c : cases) {
    Held<CYVCalendarItem> item(c.date, c.type);
    CDatabaseFilter* filter = item->BuildFilter();
    ASSERT_NE(filter, nullptr) << item->GetQueryText().GetString();
    int count = -1;
    ASSERT_TRUE(filter->CountRows(&count));
    EXPECT_EQ(count, c.count) << item->GetQueryText().GetString();
    filter->Release();
  }
  // A query that names no date makes no condition on a time column.
  Folder odd("odd");
  // The month query of a calendar folder reads "2007-05-"; this text has neither the leading zero
  // nor the closing hyphen.
  odd->SetQuery("2007-5", rvdba::RVDBF_C_CreationTime);
  EXPECT_EQ(odd->BuildFilter(), nullptr);
}

TEST(CYVCalendarItemTest, PeriodTextsAndQueries) {
  const struct {
    int type;
    const char* text;
    const char* query;
  } cases[] = {
      {CYVCalendarItem::kYear, "2007", "2007-"},
      {CYVCalendarItem::kMonth, "May", "2007-05-"},
      {CYVCalendarItem::kDay, "Thursday, May 3, 2007", "2007-05-03"},
      {CYVCalendarItem::kDayFolder, "Thursday, May 3, 2007", "2007-05-03"},
  };
  for (const auto& c : cases) {
    // The same date goes into each type, and the query keeps only the part the period needs:
    // "2007-" for the year, "2007-05-" for the month, the full date for both kinds of day.
    Held<CYVCalendarItem> item(Date(2007, 5, 3), c.type);
    EXPECT_STREQ(item->GetText().GetString(), c.text) << c.type;
    EXPECT_STREQ(item->GetQueryText().GetString(), c.query) << c.type;
    rvdba::CRVDBCol columns;
    ASSERT_TRUE(item->GetColumnSet(&columns));
    EXPECT_EQ(columns, rvdba::RVDBF_C_CreationTime);
  }
}

TEST(CYVCalendarItemTest, MatchesAndOrdersDatesByPeriod) {
  const SYSTEMTIME day = Date(2007, 5, 20);
  // The dates are compared only as far as the period reaches: a year item of January 1 matches May
  // 20 of that year. An item that neither matches nor comes before the day lies after it, as June
  // does for the month.
  const struct {
    int type;
    SYSTEMTIME item;
    BOOL matches;
    BOOL before;
  } cases[] = {
      {CYVCalendarItem::kYear, Date(2007, 1, 1), 1, 0},  {CYVCalendarItem::kYear, Date(2006, 12, 31), 0, 1},
      {CYVCalendarItem::kMonth, Date(2007, 5, 1), 1, 0}, {CYVCalendarItem::kMonth, Date(2007, 4, 30), 0, 1},
      {CYVCalendarItem::kMonth, Date(2007, 6, 1), 0, 0}, {CYVCalendarItem::kDay, Date(2007, 5, 20), 1, 0},
      {CYVCalendarItem::kDay, Date(2007, 5, 3), 0, 1},   {CYVCalendarItem::kDay, Date(2008, 5, 20), 0, 0},
  };
  for (const auto& c : cases) {
    Held<CYVCalendarItem> item(c.item, c.type);
    EXPECT_EQ(item->MatchesDate(day), c.matches) << c.type << " " << c.item.wYear << "-" << c.item.wMonth;
    EXPECT_EQ(item->IsBeforeDate(day), c.before) << c.type << " " << c.item.wYear << "-" << c.item.wMonth;
  }
}

// A period runs from day to day, in the user's date style.
TEST(CYVCalendarItemTest, FirstAndLastMomentOfThePeriod) {
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  // The date given may lie anywhere in its period. February 2008 ends on the 29th as a leap year,
  // December must end in its own year, and a single day starts and ends on the same date.
  const struct {
    int type;
    SYSTEMTIME date;
    const char* start;
    const char* end;
  } cases[] = {
      {CYVCalendarItem::kMonth, Date(2008, 2, 11), "02/01/2008", "02/29/2008"},
      {CYVCalendarItem::kMonth, Date(2007, 12, 5), "12/01/2007", "12/31/2007"},
      {CYVCalendarItem::kYear, Date(2007, 5, 3), "01/01/2007", "12/31/2007"},
      {CYVCalendarItem::kDay, Date(2007, 5, 3), "05/03/2007", "05/03/2007"},
  };
  for (const auto& c : cases) {
    Held<CYVCalendarItem> item(c.date, c.type);
    CString start, end;
    item->GetStartText(start);
    item->GetEndText(end);
    // Trim drops blanks around the text, so only the date itself is compared.
    EXPECT_STREQ(start.Trim().GetString(), c.start);
    EXPECT_STREQ(end.Trim().GetString(), c.end);
  }
}

}  // namespace
