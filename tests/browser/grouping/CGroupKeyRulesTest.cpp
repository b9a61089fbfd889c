/*
 * Puts files, folders and record-less rows through the grouping rules column by column and checks
 * the label and numeric key of the group each one gets. The clock is passed in as a fixed
 * Wednesday, so the calendar groups do not depend on the day of the run. Sorting is checked as
 * well: the rules fill a CGroupKey, and its Compare decides the order of the groups in either
 * direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/grouping/CGroupKeyRules.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"

namespace {

constexpr DWORD kPictureType = 13;
constexpr DWORD kPlaylistType = 8;
constexpr DWORD kFolderType = 25;

// The day of the week stays zero, which would mean Sunday, so the weekday behind groups such as
// "Start of the week" has to be worked out from the date itself.
SYSTEMTIME Day(int year, int month, int day, int hour = 12) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  return t;
}

// Wednesday, 16 December 2026.
const SYSTEMTIME kWednesday = Day(2026, 12, 16, 9);

// A row on its own record; released by the holder.
struct Row {
  explicit Row(const char* path, DWORD type = kPictureType) {
    record = new CFileInfo();
    record->SetPath(path);
    record->SetType(type);
    record->MarkUpToDate(TRUE);
    item = new CYVTessoItem(record);
    // This is the only reference the holder takes. It has none of its own on the record, so use
    // that pointer only while the row lives.
    item->AddRef();
  }
  ~Row() { item->Release(); }
  // A copy would release the same item a second time.
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  CFileInfo* record;
  CYVTessoItem* item;
};

CGroupKey GroupOf(CYVTessoItem* item, int column) {
  CGroupKey key;
  CGroupKeyRules([] { return kWednesday; }).GetGroupOfItem(key, item, column);
  return key;
}

// The labels of the groups of `keys` in the list's order for a direction.
std::vector<std::string> Order(std::vector<CGroupKey> keys, bool descending) {
  // Compare gets the direction only to keep folders on top; the caller applies it to everything
  // else. Descending, a folder against "A" gives 1, and order > 0 puts the folder first; ascending
  // it gives -1, and order < 0 does the same. Equal groups give false both ways, as std::sort
  // requires.
  std::sort(keys.begin(), keys.end(), [&](const CGroupKey& a, const CGroupKey& b) {
    const int order = CGroupKey::Compare(a, b, descending);
    return descending ? order > 0 : order < 0;
  });
  std::vector<std::string> labels;
  for (const CGroupKey& key : keys) labels.push_back(key.label);
  return labels;
}

TEST(CGroupKeyRules, NamesGroupByTheirFirstLetterAndFoldersStayOnTop) {
  Row a("C:\\p\\apple.jpg"), b("C:\\p\\Berry.jpg"), digit("C:\\p\\1.jpg");
  Row folder("C:\\p\\Sub\\", kFolderType), playlist("C:\\p\\list.m3u", kPlaylistType);
  std::vector<CGroupKey> keys;
  for (Row* row : {&digit, &b, &a, &folder, &playlist}) keys.push_back(GroupOf(row->item, CGroupKeyRules::kName));
  // 'Z' is 90, so 91 is the next key after the letters.
  EXPECT_EQ(keys[0].key, 91) << "other characters sort after Z";
  EXPECT_EQ(Order(keys, false), (std::vector<std::string>{"Folder", "Folder", "A", "B", "Other"}));
  EXPECT_EQ(Order(keys, true), (std::vector<std::string>{"Folder", "Folder", "Other", "B", "A"}));
  // The folder mark does not depend on the column, so folders stay together whichever column the
  // list is grouped by.
  for (int column : {CGroupKeyRules::kFileSize, CGroupKeyRules::kLastModified, 7})
    EXPECT_EQ(GroupOf(folder.item, column).folder, 1u) << column;
}

TEST(CGroupKeyRules, SizesFallIntoTheirBands) {
  const struct {
    ULONGLONG bytes;
    const char* label;
    LONG key;
  } rows[] = {
      {0, "Zero", 1},         {32767, "Very small", 2},     {32768, "Small", 3},        {131072, "Medium", 4},
      {16777215, "Large", 5}, {268435455, "Very large", 6}, {5000000000ULL, "Huge", 7},
  };
  // The rows 32767 and 32768 sit on both sides of one limit: the first is still "Very small" with
  // key 2, the second already "Small" with key 3. The keys rise with the size, so sorting by key
  // sorts the bands by size and not by label.
  for (const auto& row : rows) {
    Row file("C:\\p\\a.jpg");
    file.record->SetFileSize(row.bytes);
    const CGroupKey key = GroupOf(file.item, CGroupKeyRules::kFileSize);
    EXPECT_STREQ(key.label, row.label) << row.bytes;
    EXPECT_EQ(key.key, row.key) << row.bytes;
  }
}

TEST(CGroupKeyRules, DurationsFallIntoTheirBands) {
  const struct {
    INT64 milliseconds;
    const char* label;
  } rows[] = {
      {-5, "00:00 - 00:10"},    {9999, "00:00 - 00:10"},   {10000, "00:10 - 00:59"},
      {59500, "01:00 - 05:59"}, {359000, "06:00 - 59:59"}, {3481000, " > 59:59"},
  };
  for (const auto& row : rows) {
    Row track("C:\\p\\a.mp3", 2);
    // The length is kept in units of 100 nanoseconds, 10000 to the millisecond.
    track.record->SetLen(row.milliseconds * 10000);
    EXPECT_STREQ(GroupOf(track.item, CGroupKeyRules::kLength).label, row.label) << row.milliseconds;
  }
  // A length that was never set differs from a length of zero or less: it gets its own group
  // instead of the first band.
  Row unknown("C:\\p\\b.mp3", 2);
  const CGroupKey key = GroupOf(unknown.item, CGroupKeyRules::kLength);
  EXPECT_STREQ(key.label, "Other");
  EXPECT_EQ(key.key, 0) << "the duration's Other comes before its bands";
}

TEST(CGroupKeyRules, DatesFallIntoCalendarGroupsOnAFixedClock) {
  const struct {
    const char* what;
    SYSTEMTIME date;
    const char* label;
    LONG key;
  } rows[] = {
      {"this morning", Day(2026, 12, 16, 1), "Today", 10},
      {"Tuesday", Day(2026, 12, 15), "Yesterday", 9},
      {"Monday of this week", Day(2026, 12, 14), "Start of the week", 8},
      {"last Friday", Day(2026, 12, 11), "Last week", 7},
      {"Wednesday a week ago", Day(2026, 12, 9), "Last week", 7},
      {"the first of the month", Day(2026, 12, 1), "Start of this month", 5},
      {"last month's end", Day(2026, 11, 30), "Last month", 4},
      {"October", Day(2026, 10, 20), "Two months ago", 3},
      {"January", Day(2026, 1, 5), "Start of this year", 2},
      {"last December", Day(2025, 12, 20), "2025", -1},
      {"two years ago", Day(2024, 12, 16), "2024", -2},
  };
  // The nearest group wins. Tuesday is in this week too but is "Yesterday", and the 11th is in
  // this month but is "Last week". Weeks run from Monday, so last week is the 7th to the 13th, and
  // the 1st is left for "Start of this month". Earlier years get the negative distance as key,
  // 2024 - 2026 = -2, so a larger key is a later group throughout.
  for (const auto& row : rows) {
    CGroupKey key;
    CGroupKeyRules::DateGroup(row.date, kWednesday, key);
    EXPECT_STREQ(key.label, row.label) << row.what;
    EXPECT_EQ(key.key, row.key) << row.what;
  }
  // Seen on a Wednesday at the start of a month, last Friday lies in the
  // previous month.
  CGroupKey key;
  // Last week runs from Monday, 28 December, to Sunday, 3 January. It has to be tested before the
  // month and the year, or 1 January would come out as "Start of this month".
  CGroupKeyRules::DateGroup(Day(2027, 1, 1), Day(2027, 1, 6), key);
  EXPECT_STREQ(key.label, "Last week") << "New Year's Day 2027, a Friday";
}

TEST(CGroupKeyRules, TheCreationDateTakesTheTagDateFirst) {
  Row photo("C:\\p\\a.jpg");
  photo.record->SetCreationTimeFromSystemTime(Day(2026, 12, 15));
  EXPECT_STREQ(GroupOf(photo.item, CGroupKeyRules::kCreationDate).label, "Yesterday");
  // The creation time set above stays in the record; the tag date merely takes precedence over it.
  photo.record->SetDate(Day(2024, 6, 1));
  EXPECT_STREQ(GroupOf(photo.item, CGroupKeyRules::kCreationDate).label, "2024");
}

TEST(CGroupKeyRules, RatingsTemposAndOtherColumns) {
  Row file("C:\\p\\a.mp3", 2);
  file.record->m_rating.SetStars(3);
  CGroupKey key = GroupOf(file.item, CGroupKeyRules::kMyValuation);
  EXPECT_STREQ(key.label, "***");
  // The key is the zero-based star position, one less than the number of stars.
  EXPECT_EQ(key.key, 2);
  file.record->m_rating.Clear();
  EXPECT_STREQ(GroupOf(file.item, CGroupKeyRules::kMyValuation).label, "No rating");

  std::vector<CGroupKey> tempos;
  // 97 is the value that needs rounding: 97 / 5 is 19 and a rest, and 19 * 5 = 95.
  for (float bpm : {100.0f, 120.0f, 60.0f, 97.0f}) {
    file.record->SetTempo(bpm);
    tempos.push_back(GroupOf(file.item, CGroupKeyRules::kTempo));
  }
  EXPECT_STREQ(tempos[3].label, "95 BPM") << "rounded down to a multiple of 5";
  // Compared as text, "100" and "120" come before "60" and "95" because '1' sorts before '6' and
  // '9'.
  EXPECT_EQ(Order(tempos, false), (std::vector<std::string>{"100 BPM", "120 BPM", "60 BPM", "95 BPM"}))
      << "tempo groups follow their labels as text";
}

TEST(CGroupKeyRules, ARowWithoutRecordIsOtherForRecordColumns) {
  // An item may have no record at all. The rules must then give a group without touching one, and
  // must not mark the row as a folder.
  auto* item = new CYVTessoItem(nullptr);
  item->AddRef();
  for (int column :
       {CGroupKeyRules::kFileSize, CGroupKeyRules::kLastModified, CGroupKeyRules::kTempo, CGroupKeyRules::kPath}) {
    const CGroupKey key = GroupOf(item, column);
    EXPECT_STREQ(key.label, "Other") << column;
    EXPECT_EQ(key.folder, 0u) << column;
  }
  item->Release();
}

TEST(CGroupKey, FolderGroupFirstKeysThenLabels) {
  CGroupKey folder, a, b, other, labelled;
  folder.folder = 1;
  a.key = 65;
  b.key = 66;
  other.key = 0;
  other.SetLabel("Other");
  labelled.SetLabel("other");
  EXPECT_EQ(CGroupKey::Compare(folder, a, FALSE), -1);
  EXPECT_EQ(CGroupKey::Compare(folder, a, TRUE), 1);
  EXPECT_EQ(CGroupKey::Compare(a, folder, TRUE), -1);
  EXPECT_EQ(CGroupKey::Compare(folder, folder, TRUE), 0);
  // Only the folder rule looks at the direction. Two ordinary keys, 65 and 66, give -1 even for
  // descending, and a caller that expected a reversed sign would sort them the wrong way round.
  EXPECT_EQ(CGroupKey::Compare(a, b, TRUE), -1) << "the list applies the direction";
  // Labels count only when both keys are zero, as here.
  EXPECT_EQ(CGroupKey::Compare(other, labelled, FALSE), 0) << "labels compare without case";
  EXPECT_EQ(CGroupKey::Compare(other, a, FALSE), -1) << "a zero key against a non-zero key is numeric";
  CGroupKey longLabel;
  longLabel.SetLabel(std::string(300, 'x').c_str());
  // SetLabel cuts long text to 127 characters, so labels that differ only after that point become
  // the same.
  EXPECT_EQ(std::string(longLabel.label).size(), 127u);
}

}  // namespace
