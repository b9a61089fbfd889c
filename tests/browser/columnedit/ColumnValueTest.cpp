/*
 * Checks how ApplyColumnValue puts an edited value into a record held in memory. The first test
 * runs a table of columns, with a fresh song for each row, and compares the song's fields as one
 * text, which also catches a change to the wrong field. The second follows one record through
 * content and creation dates, where the outcome depends on whether the record had such a date
 * before. TRUE means that the value was accepted, not that a field changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/columnedit/ColumnValue.h"
#include "files/model/CFileInfo.h"

namespace {

using namespace column_edit;

// The hour is left at 0 for calendar days, so a kept time of day stands out in the result.
SYSTEMTIME Day(int year, int month, int day, int hour = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year), t.wMonth = static_cast<WORD>(month), t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  return t;
}

// A song of 1999, track 3, with a content date at 14 o'clock.
CFileInfo* SongOf1999() {
  // The caller gets one reference and must release it.
  auto* r = new CFileInfo;
  r->AddRef();
  r->SetArtist("Abba");
  r->SetTitle("Waterloo");
  r->SetDisplayName("waterloo.mp3");
  r->SetAlbum("Gold");
  r->SetGenre("Pop");
  r->SetDate(Day(1999, 5, 1, 14));
  r->SetTrackNumber(3);
  return r;
}

std::string Describe(CFileInfo& r) {
  return std::string(r.GetArtist()) + "|" + r.GetTitle().GetString() + "|" + r.GetDisplayName() + "|" +
         r.GetAlbum().GetString() + "|" + r.GetGenre().GetString() + "|" + std::to_string(r.GetYear()) + "-" +
         std::to_string(r.m_date.wMonth) + "-" + std::to_string(r.m_date.wDay) + "T" + std::to_string(r.m_date.wHour) +
         "|" + std::to_string(r.GetTrackNumber());
}

// A new year discards the rest of the date: 1999-5-1T14 becomes 1974-1-1T0. A content date
// replaces year, month and day but keeps the hour, so 2003-8-9 at 0 o'clock gives T14. An empty
// text is a value for the year, where it clears the date, but not for the track, which stays 3
// with result FALSE. Five digits are refused in both.
TEST(ApplyColumnValue, EachColumnChangesItsFieldAndBadNumbersChangeNothing) {
  const std::string unchanged = "Abba|Waterloo|waterloo.mp3|Gold|Pop|1999-5-1T14|3";
  const struct {
    UINT column;
    BOOL titleMode;
    const char* text;
    bool withDate;
    BOOL result;
    std::string after;
  } rows[] = {
      {kArtist, FALSE, "ABBA", false, TRUE, "ABBA|Waterloo|waterloo.mp3|Gold|Pop|1999-5-1T14|3"},
      {kName, TRUE, "Ring Ring", false, TRUE, "Abba|Ring Ring|waterloo.mp3|Gold|Pop|1999-5-1T14|3"},
      {kName, FALSE, "ring.mp3", false, TRUE, "Abba|Waterloo|ring.mp3|Gold|Pop|1999-5-1T14|3"},
      {kAlbum, FALSE, "Arrival", false, TRUE, "Abba|Waterloo|waterloo.mp3|Arrival|Pop|1999-5-1T14|3"},
      {kGenre, FALSE, "Disco", false, TRUE, "Abba|Waterloo|waterloo.mp3|Gold|Disco|1999-5-1T14|3"},
      {kYear, FALSE, "1974", false, TRUE, "Abba|Waterloo|waterloo.mp3|Gold|Pop|1974-1-1T0|3"},
      {kYear, FALSE, "12345", false, FALSE, unchanged},
      {kYear, FALSE, "19x", false, FALSE, unchanged},
      {kYear, FALSE, "", false, TRUE, "Abba|Waterloo|waterloo.mp3|Gold|Pop|0-0-0T0|3"},
      {kTrack, FALSE, "7", false, TRUE, "Abba|Waterloo|waterloo.mp3|Gold|Pop|1999-5-1T14|7"},
      {kTrack, FALSE, "", false, FALSE, unchanged},
      {kTrack, FALSE, "10000", false, FALSE, unchanged},
      {kContentDate, FALSE, "", true, TRUE, "Abba|Waterloo|waterloo.mp3|Gold|Pop|2003-8-9T14|3"},
      {kLength, FALSE, "12", false, FALSE, unchanged},
      {kInMarker, FALSE, "12", false, FALSE, unchanged},
      {kOutMarker, FALSE, "12", false, FALSE, unchanged},
      {kNoEditor, FALSE, "x", false, FALSE, unchanged},
      {40, FALSE, "x", false, FALSE, unchanged},
  };
  for (const auto& row : rows) {
    CFileInfo* r = SongOf1999();
    ColumnValue value;
    value.text = row.text;
    value.hasDate = row.withDate;
    // Filled in every row, while `hasDate` says whether it counts as given.
    value.date = Day(2003, 8, 9);
    EXPECT_EQ(ApplyColumnValue(r, row.column, row.titleMode, value), row.result) << row.column << " " << row.text;
    EXPECT_EQ(Describe(*r), row.after) << row.column << " " << row.text;
    r->Release();
  }
  EXPECT_FALSE(ApplyColumnValue(nullptr, kArtist, FALSE, ColumnValue{}));
}

TEST(ApplyColumnValue, DatesReplaceOnlyDatesTheRecordHas) {
  CFileInfo* r = new CFileInfo;
  r->AddRef();
  ColumnValue value;
  value.hasDate = true;
  value.date = Day(2003, 8, 9);
  EXPECT_TRUE(ApplyColumnValue(r, kContentDate, FALSE, value));
  EXPECT_FALSE(r->GetTagFlags() & CContentInfo::HasDate) << "no date was there";
  EXPECT_TRUE(ApplyColumnValue(r, kCreated, FALSE, value));
  EXPECT_FALSE(r->HasCreationTime());

  // Now there is a creation time, 9 o'clock on 2 January 2010, and the same call as before takes
  // effect.
  r->SetCreationTimeFromSystemTime(Day(2010, 1, 2, 9));
  ASSERT_TRUE(r->HasCreationTime());
  EXPECT_TRUE(ApplyColumnValue(r, kCreated, FALSE, value));
  SYSTEMTIME created{};
  r->GetCreationTimeLocal(created);
  EXPECT_EQ(std::to_string(created.wYear) + "-" + std::to_string(created.wMonth) + "-" + std::to_string(created.wDay) +
                "T" + std::to_string(created.wHour),
            "2003-8-9T9")
      << "the time of day stays";
  // `date` still holds 9 August 2003, so the refusal comes from the cleared flag alone.
  value.hasDate = false;
  EXPECT_FALSE(ApplyColumnValue(r, kCreated, FALSE, value)) << "no calendar, no value";
  r->Release();
}

}  // namespace
