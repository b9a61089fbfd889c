// The tags of a record: the tag block with its genre number, the removed-date
// mark, the genre by number, and the tags a selection of records shares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

namespace {

struct Tags {
  const char* title;
  const char* artist;
  const char* album;
  WORD track;
};

CContentInfo MakeTags(const Tags& t) {
  CContentInfo tags;
  if (t.title) tags.SetTitle(t.title);
  if (t.artist) tags.SetArtist(t.artist);
  if (t.album) tags.SetAlbum(t.album);
  tags.SetTrackNumber(t.track);
  return tags;
}

}  // namespace

// Each naming mode with its fall-backs, the stand-in texts and the cleaning.
TEST(CContentInfo, FileNamesFromTagsFallBackModeByMode) {
  constexpr WORD none = CContentInfo::NoTrack;
  const struct {
    Tags tags;
    int mode;
    const char* name;
  } rows[] = {
      {{"X", nullptr, nullptr, 3}, 2, "03_X"},
      {{"X", nullptr, nullptr, none}, 2, "X"},
      {{"X", nullptr, "Al", 3}, 3, "Al-X"},
      {{"X", nullptr, "Al", 3}, 4, "Al_03_X"},
      {{"X", nullptr, "Al", none}, 4, "Al-X"},
      {{"X", "Ar", "Al", 12}, 5, "Ar-Al_12_X"},
      {{"X", "Ar", "Al", none}, 5, "Ar-Al-X"},
      {{"X", "Ar", nullptr, none}, 5, "Ar-X"},
      {{"X", nullptr, "Al", 3}, 5, "Al_03_X"},
      {{"X", nullptr, "Al", none}, 5, "Al-X"},
      {{"X", "Ar", nullptr, 3}, 6, "03_Ar-X"},
      {{"X", nullptr, nullptr, 3}, 6, "03_X"},
      {{"X", "Ar", "Al", 3}, 7, "Ar-X"},
      {{"X", nullptr, "Al", 3}, 7, "Al_03_X"},
      {{nullptr, nullptr, nullptr, none}, 2, "Unknown track"},
      {{"AC\\DC", "Ar", nullptr, none}, 7, "Ar-AC-DC"},
      {{"X", "", "Al", none}, 5, "Al-X"},
  };
  for (const auto& row : rows) {
    CString name("unchanged");
    EXPECT_TRUE(MakeTags(row.tags).MakeFileName(row.mode, name)) << row.name;
    EXPECT_STREQ(name, row.name) << "mode " << row.mode;
  }
  CString name("unchanged");
  for (const int mode : {0, 1, 8, -1}) {
    EXPECT_FALSE(MakeTags({"X", "Ar", "Al", 1}).MakeFileName(mode, name));
    EXPECT_STREQ(name, "unchanged");
  }
}

TEST(CContentInfo, NameFromTagsTakesThePlaceOfTheFileTitle) {
  char path[MAX_PATH] = "C:\\Music\\track01.wav";
  ASSERT_TRUE(MakeTags({"Song", "Band", nullptr, 1}).ApplyNameToPath(7, path));
  EXPECT_STREQ(path, "C:\\Music\\Band-Song.wav");
  // A name too long for the path is cut so that folder and extension stay.
  const std::string longTitle(400, 'a');
  char deep[MAX_PATH] = "C:\\Music\\x.wav";
  ASSERT_TRUE(MakeTags({longTitle.c_str(), nullptr, nullptr, CContentInfo::NoTrack}).ApplyNameToPath(2, deep));
  EXPECT_LT(std::strlen(deep), MAX_PATH);
  EXPECT_EQ(std::strncmp(deep, "C:\\Music\\aaa", 12), 0);
  EXPECT_STREQ(deep + std::strlen(deep) - 4, ".wav");
  EXPECT_FALSE(MakeTags({"Song", nullptr, nullptr, 1}).ApplyNameToPath(1, path));
}

TEST(CContentInfo, WriteTagBlockKeepsAYearItCannotWriteAndNamesTheRecord) {
  BYTE record[1328] = {};
  BYTE* block = record + CContentInfo::kPlayerRecordTagBlock;
  std::memcpy(block + 93, "1987", 5);
  CContentInfo tags;
  const std::string longTitle(40, 't');
  tags.SetTitle(longTitle.c_str());
  tags.SetArtist("Artist");
  tags.SetYearNumber(12000);
  tags.WriteTagBlock(block);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block)), longTitle.substr(0, 30));
  EXPECT_STREQ(reinterpret_cast<char*>(block + 93), "1987") << "a year past 9998 leaves the block's";
  tags.SetYearNumber(2003);
  tags.WriteTagBlock(block);
  EXPECT_STREQ(reinterpret_cast<char*>(block + 93), "2003");
  tags.ResetDate();
  tags.WriteTagBlock(block);
  EXPECT_EQ(block[93], 0);

  MakePlayerRecordTitle(record);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 584)), "Artist - " + longTitle.substr(0, 30));
  CContentInfo back;
  back.ReadPlayerRecord(record);
  EXPECT_STREQ(back.GetArtist(), "Artist");
  // Without a title the file's name stands for it.
  std::memset(block, 0, 31);
  std::strcpy(reinterpret_cast<char*>(record + 1008), "C:\\Music\\Some Song.mp3");
  MakePlayerRecordTitle(record);
  EXPECT_STREQ(reinterpret_cast<char*>(record + 584), "Some Song");
}
