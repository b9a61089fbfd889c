#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileinfo/info/CID3InfoPage.h"
#include "fileinfo/info/CMultiInfoPage.h"
#include "fileinfo/info/CRatingButtons.h"
#include "files/manager/WriteID3Tags.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/fileinfo/info/SilentMp3.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

TEST(CRatingButtons, ClicksSetAndClearTheStars) {
  const struct {
    const char* what;
    int startStars;
    std::vector<int> clicks;
    int stars;
    bool rated;
    bool cleared;
  } cases[] = {
      {"fourth star", 0, {5798}, 4, true, false},
      {"first star on an unrated file", 0, {5795}, 1, true, false},
      {"ticked first star clears the rating", 1, {5795}, 0, false, true},
      {"first star, then again", 0, {5795, 5795}, 0, false, true},
      {"third, then fifth", 2, {5797, 5799}, 5, true, false},
      {"a number outside the stars", 3, {5794}, 3, true, false},
  };
  for (const auto& c : cases) {
    CFileInfo record;
    if (c.startStars) record.m_rating.SetStars(c.startStars);
    CRatingButtons rating;
    rating.LoadRating(&record);
    for (int click : c.clicks) rating.OnRatingButton(click);
    EXPECT_EQ(rating.GetStarCount(), c.stars) << c.what;
    CFileInfo target;
    target.m_rating.SetStars(2);
    rating.ApplyTo(&target);
    if (c.clicks.size() == 1 && c.clicks[0] == 5794) {
      EXPECT_EQ(target.m_rating.GetStars(), 2) << c.what << ": no click, nothing applied";
      continue;
    }
    EXPECT_EQ(target.m_rating.IsRated(), c.rated) << c.what;
    EXPECT_EQ(target.m_rating.IsExplicitlyCleared(), c.cleared) << c.what;
    EXPECT_EQ(target.m_rating.GetStars(), c.stars) << c.what;
  }
}

TEST(CRatingButtons, ALockedRatingIsNeverApplied) {
  for (const bool fixed : {false, true}) {
    CFileInfo record;
    if (fixed)
      record.m_stateB |= CFileInfo::B1_Fixed;
    else
      record.m_stateA |= CFileInfo::A15_TagsLocked;
    record.m_rating.SetStars(3);
    CRatingButtons rating;
    rating.LoadRating(&record);
    EXPECT_EQ(rating.GetStarCount(), 0);
    EXPECT_FALSE(rating.IsSet());
    CFileInfo target;
    rating.ApplyTo(&target);
    EXPECT_FALSE(target.m_rating.IsRated());
  }
}

CFileInfo Song(const char* artist, const char* album, int year, WORD track) {
  CFileInfo song;
  if (artist) song.SetArtist(artist);
  if (album) song.SetAlbum(album);
  if (year) song.SetYearNumber(year);
  if (track != CContentInfo::NoTrack) song.SetTrackNumber(track);
  return song;
}

TEST(CMultiInfoPage, OnlyEditedFieldsReachEveryFile) {
  // Two songs of one album by different artists, merged as the dialog
  // merges a selection: the artist is not shared.
  const struct {
    const char* what;
    void (*edit)(CMultiInfoPage&);
    int command;
    std::vector<std::string> artists, albums;
    std::vector<int> years;
    std::vector<int> tracks;
    bool modified;
  } cases[] = {
      {"untouched OK", [](CMultiInfoPage&) {}, 1, {"Ann", "Bob"}, {"Sea", "Sea"}, {2001, 1999}, {3, 4}, false},
      {"album cleared", [](CMultiInfoPage& p) { p.m_album = ""; }, 1, {"Ann", "Bob"}, {"", ""}, {2001, 1999}, {3, 4},
       true},
      {"artist typed", [](CMultiInfoPage& p) { p.m_artist = "Cy"; }, 1, {"Cy", "Cy"}, {"Sea", "Sea"}, {2001, 1999},
       {3, 4}, true},
      {"track 7b", [](CMultiInfoPage& p) { p.m_track = "7b"; }, 1, {"Ann", "Bob"}, {"Sea", "Sea"}, {2001, 1999}, {7, 7},
       true},
      {"years not shared, left empty", [](CMultiInfoPage& p) { p.m_year = ""; }, 1, {"Ann", "Bob"}, {"Sea", "Sea"},
       {2001, 1999}, {3, 4}, false},
      {"year replaced with nothing", [](CMultiInfoPage& p) { p.m_year = ""; }, 4567, {"Ann", "Bob"}, {"Sea", "Sea"},
       {0, 0}, {3, 4}, true},
      {"unchanged year replaced", [](CMultiInfoPage& p) { p.m_year = "2010"; }, 4567, {"Ann", "Bob"}, {"Sea", "Sea"},
       {2010, 2010}, {3, 4}, true},
      {"unknown command", [](CMultiInfoPage& p) { p.m_artist = "Cy"; }, 4711, {"Ann", "Bob"}, {"Sea", "Sea"},
       {2001, 1999}, {3, 4}, false},
  };
  for (const auto& c : cases) {
    CFileInfo merged = Song(nullptr, "Sea", 0, CContentInfo::NoTrack);
    CMultiInfoPage page;
    page.LoadFromFile(&merged);
    EXPECT_EQ(page.m_artist, CString("")) << c.what;
    c.edit(page);
    std::vector<CFileInfo> songs = {Song("Ann", "Sea", 2001, 3), Song("Bob", "Sea", 1999, 4)};
    bool modified = false;
    for (size_t i = 0; i < songs.size(); ++i) {
      page.ApplyToFile(&songs[i], c.command);
      modified = modified || page.IsModified();
      EXPECT_EQ(std::string(songs[i].GetArtist().GetString()), c.artists[i]) << c.what;
      EXPECT_EQ(std::string(songs[i].GetAlbum().GetString()), c.albums[i]) << c.what;
      EXPECT_EQ(songs[i].GetYear(), c.years[i]) << c.what;
      EXPECT_EQ(songs[i].GetTrackNumber(), c.tracks[i]) << c.what;
    }
    EXPECT_EQ(modified, c.modified) << c.what;
  }
}

std::vector<uint8_t> Jpeg(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 0x60);
  std::vector<uint8_t> out;
  EXPECT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 85, out));
  return out;
}

class Id3PageWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterId3v2TagFile(); }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }
  lumira::test::TempDir dir_;
};

TEST_F(Id3PageWriteTest, TitleStarsAndCoverReachTheFile) {
  const std::string mp3File = dir_.write("F.mp3", SilentMp3());
  const std::vector<uint8_t> jpeg = Jpeg(48, 32);
  const std::string coverPath = dir_.write("cover.jpg", std::string(jpeg.begin(), jpeg.end()));

  CFileInfoEx song;
  song.SetPath(platform::ToDrivePath(mp3File).c_str());
  song.SetType(FileTypeMp3);
  CID3InfoPage page;
  page.LoadFromFile(&song);
  ASSERT_TRUE(page.PictureShown());
  page.m_title = "New title";
  page.Rating().OnRatingButton(5797);
  ASSERT_TRUE(page.Picture().LoadFromFile(platform::ToDrivePath(coverPath).c_str()));
  page.ApplyToFile(&song, 1);
  EXPECT_TRUE(page.IsModified());
  ASSERT_TRUE(WriteID3Tags(&song));

  int exitCode = 0;
  const std::string listing = lumira::test::RunProgram({"mid3v2", "-l", mp3File}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "mid3v2 is not installed";
  EXPECT_NE(listing.find("TIT2=New title"), std::string::npos) << listing;
  EXPECT_NE(listing.find("image/jpeg"), std::string::npos) << listing;
  EXPECT_NE(listing.find(std::to_string(jpeg.size()) + " bytes"), std::string::npos) << listing;
  EXPECT_NE(listing.find("POPM="), std::string::npos) << listing;
  const std::string picture = lumira::test::RunProgram({"exiftool", "-b", "-Picture", mp3File});
  EXPECT_EQ(picture, std::string(jpeg.begin(), jpeg.end())) << "the cover is the image, byte for byte";

  // Removing the picture takes the frame out again.
  CFileInfoEx again;
  again.SetPath(platform::ToDrivePath(mp3File).c_str());
  again.SetType(FileTypeMp3);
  CID3InfoPage second;
  second.LoadFromFile(&again);
  second.Picture().Clear();
  second.Picture().SetChanged(1);
  second.ApplyToFile(&again, 1);
  ASSERT_TRUE(WriteID3Tags(&again));
  EXPECT_EQ(lumira::test::RunProgram({"mid3v2", "-l", mp3File}).find("APIC"), std::string::npos);
}

TEST_F(Id3PageWriteTest, ASongInAContainerKeepsItsPicture) {
  CFileInfoEx song;
  song.SetType(FileTypeMp3);
  song.m_stateA |= CFileInfo::A14_InContainer;
  CID3InfoPage page;
  page.LoadFromFile(&song);
  EXPECT_FALSE(page.PictureShown());
  page.Picture().SetChanged(1);
  page.ApplyToFile(&song, 5802);
  EXPECT_FALSE(song.GetPicture().IsChanged()) << "the picture Replace skips it";
}

}  // namespace
