// The tags of a record: the tag block with its genre number, the removed-date
// mark, the genre by number, and the tags a selection of records shares.
#include <gtest/gtest.h>

#include <cstring>

#include "files/model/CContentInfo.h"

namespace {

SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD second = 0) {
  SYSTEMTIME date{};
  date.wYear = year;
  date.wMonth = month;
  date.wDay = day;
  date.wSecond = second;
  return date;
}

TEST(CContentInfo, TagBlockCarriesTextsYearAndGenreByNumber) {
  CContentInfo tags;
  tags.SetTitle("Title");
  tags.SetArtist("Artist");
  tags.SetGenreIndex(17);
  tags.SetYear("1999");
  EXPECT_STREQ(tags.GetGenre(), "Rock");
  EXPECT_EQ(tags.GetGenreIndex(), 17);
  BYTE block[CContentInfo::TagBlockSize];
  tags.ExportTagBlock(block, tags.GetGenreIndex(), false);

  CContentInfo read;
  read.SetComment("stale");
  read.ReadTagBlock(block);
  EXPECT_STREQ(read.GetTitle(), "Title");
  EXPECT_STREQ(read.GetArtist(), "Artist");
  EXPECT_EQ(read.GetTagFlags() & CContentInfo::HasComment, 0);
  EXPECT_EQ(read.GetYear(), 1999);
  EXPECT_STREQ(read.GetGenre(), "Rock");
  EXPECT_EQ(read.m_tagsRead, 1u);

  // A genre not in the list is 0xFFFF in the block and none when read.
  tags.SetGenre("Not a listed genre");
  EXPECT_EQ(tags.GetGenreIndex(), CContentInfo::NoGenre);
  tags.ExportTagBlock(block, tags.GetGenreIndex(), false);
  read.ReadTagBlock(block);
  EXPECT_EQ(read.GetTagFlags() & CContentInfo::HasGenre, 0);
  tags.SetGenreIndex(126);
  EXPECT_EQ(tags.GetTagFlags() & CContentInfo::HasGenre, 0);
}

TEST(CContentInfo, RemovedDateMarkIsTakenOnce) {
  CContentInfo tags;
  tags.SetYear("2001");
  EXPECT_EQ(tags.TakeDateRemovedMark(), 0);
  tags.MarkDateRemoved();
  EXPECT_EQ(tags.GetYear(), 0);
  EXPECT_EQ(tags.TakeDateRemovedMark(), 1);
  EXPECT_EQ(tags.TakeDateRemovedMark(), 0);
  tags.ResetDate();
  EXPECT_EQ(tags.m_date.wYear, 1900);
  EXPECT_EQ(tags.m_date.wDayOfWeek, 1);
  EXPECT_EQ(tags.GetTagFlags() & CContentInfo::HasDate, 0);
}

TEST(CContentInfo, TrackNumberText) {
  CContentInfo tags;
  EXPECT_STREQ(tags.GetTrackNumberText(), "");
  tags.SetTrackNumber(7);
  EXPECT_STREQ(tags.GetTrackNumberText(), "7");
  tags.SetTrackNumber(CContentInfo::NoTrack);
  EXPECT_EQ(tags.GetTagFlags() & CContentInfo::HasTrack, 0);
}

TEST(CContentInfo, DatesCompareWithoutTheDayOfTheWeek) {
  SYSTEMTIME a = Date(2020, 5, 1);
  SYSTEMTIME b = a;
  b.wDayOfWeek = 4;
  EXPECT_TRUE(IsSameDate(a, b));
  EXPECT_EQ(CompareDate(a, b), 0);
  EXPECT_EQ(CompareDate(a, Date(2020, 5, 1, 1)), -1);
  EXPECT_EQ(CompareDate(Date(2021, 1, 1), a), 1);
  EXPECT_EQ(CompareDate(Date(2020, 4, 30), a), -1);
}

TEST(CContentInfo, KeepCommonTagsKeepsWhatBothShare) {
  CContentInfo mine;
  mine.SetTitle("Same");
  mine.SetArtist("Mine");
  mine.SetAlbum("Album");
  mine.SetDate(Date(2020, 5, 1));
  mine.SetTrackNumber(3);
  CContentInfo theirs;
  theirs.SetTitle("Same");
  theirs.SetArtist("Theirs");
  theirs.SetDate(Date(2020, 5, 2));
  theirs.SetTrackNumber(3);
  mine.KeepCommonTags(theirs);
  EXPECT_STREQ(mine.GetTitle(), "Same");
  EXPECT_STREQ(mine.GetArtist(), "");
  EXPECT_EQ(mine.GetTagFlags() & (CContentInfo::HasArtist | CContentInfo::HasAlbum | CContentInfo::HasDate), 0);
  EXPECT_EQ(mine.GetTrackNumber(), 3);
  theirs.SetTrackNumber(4);
  mine.KeepCommonTags(theirs);
  EXPECT_EQ(mine.GetTrackNumber(), CContentInfo::NoTrack);
}

}  // namespace
