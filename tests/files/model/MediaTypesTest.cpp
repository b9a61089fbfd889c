/*
 * Checks how a path's extension selects a numeric file type, and how that type leads to a media
 * class, a capability mask and the patterns of a file dialog. Types come from a table that is
 * searched by the first four characters of the extension, dot included, with special rules for a
 * few names. Classes are 1 for audio, 2 for video, 3 for pictures and 4 for play lists.
 */
#include "files/model/MediaTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "files/model/FileTypeTable.h"
#include "platform/base/CString.h"

namespace {

TEST(MediaTypes, ExtensionDecidesTheType) {
  struct Case {
    const char* path;
    DWORD type;
    const char* why;
  };
  // Order and length both matter in these rows. A .tiff file is caught by .tif, since the two
  // share four characters, whereas .webp must be matched whole before .webm can claim it through
  // .web. A path without an extension yields 25, the folder type, and an unknown extension yields
  // 1.
  const Case cases[] = {
      {"C:\\Music\\song.wav", 3, "plain table entry"},
      {"C:\\Video\\clip.MPEG", 18, "upper case, four characters take part"},
      {"C:\\Audio\\x.mpga", 18, "agrees with .mpg in four characters"},
      {"C:\\Audio\\x.mp", 1, "shorter than every entry that starts alike"},
      {"C:\\VCD\\MPEGAV\\AVSEQ01.DAT", 21, "avseq in the title, any case"},
      {"avseq01.dat", 21, "bare file name"},
      {"C:\\x\\x.dat", 1, ".dat without avseq in the title"},
      {"C:\\x\\x.data", 21, "agrees with .dat, title rule only for exactly .dat"},
      {"C:\\x\\x.", 1, "bare dot matches nothing"},
      {"C:\\x\\x", 25, "no extension counts as a folder"},
      {"C:\\Pictures\\a.tiff", 27, ".tiff finds .tif first"},
      {"C:\\Pictures\\a.jpgx", 27, "four characters of .jpg"},
      {"C:\\Lists\\a.m3u8", 8, "four characters of .m3u"},
      {"C:\\Pictures\\side.JPX", 28, "edit side file, not listed but typed"},
      {"C:\\dir.jpg\\name", 25, "the dot of a folder name does not count"},
      {"C:\\Pictures\\raw.NEF", 27, "camera raw"},
      {"C:\\a\\b.zip", 33, "archive"},
      {"C:\\a\\b.mov", 37, "last entries of the walk before the raw formats"},
      {"C:\\a\\b.srf", 27, "last entry of the table"},
      {"C:\\Videos\\clip.mp4", 37, "MPEG-4 video takes the QuickTime kind"},
      {"C:\\Videos\\film.MKV", 37, "Matroska, upper case"},
      {"C:\\Videos\\web.webm", 37, "five characters, four take part"},
      {"C:\\Pictures\\still.WEBP", 27, "listed whole: a picture, not the .webm video of the same four"},
      {"C:\\Videos\\cam.m2ts", 37, "camcorder stream"},
      {"C:\\Music\\song.m4a", 38, "MPEG-4 audio is audio, not video"},
      {"C:\\Music\\song.flac", 38, "lossless audio"},
      {"C:\\Music\\voice.opus", 38, "Opus"},
      {"C:\\Music\\song.ogg", 24, "Ogg Vorbis keeps its own kind"},
      {"C:\\src\\main.ts", 1, "program source, not a transport stream"},
      {"C:\\a\\b.xyz", 1, "unknown extension"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFileTypeOfExtension(c.path), c.type) << c.path << ": " << c.why;
}

TEST(MediaTypes, ClassesAndCapabilities) {
  struct Case {
    DWORD type;
    UINT mediaClass;
    DWORD mask;
  };
  // Class and mask are independent: types 9 and 13 have a class but an empty mask. A number
  // outside the known types gives 0 for both.
  const Case cases[] = {
      {0, 0, 0},          {1, 0, 0},         {2, 1, 0x2004D},  {4, 1, 0x1381EF}, {5, 2, 0x40040},
      {8, 4, 0x1807D},    {9, 4, 0},         {13, 3, 0},       {18, 2, 0x40},    {19, 1, 0x40},
      {22, 1, 0x95},      {25, 0, 0},        {27, 3, 0x1B075}, {31, 1, 0x181C0}, {36, 0, 0},
      {37, 2, 0x1B040},   {38, 1, 0x381EF},  {39, 0, 0},       {0xFFFFFFFFu, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMediaClassOfType(c.type), c.mediaClass) << c.type;
    EXPECT_EQ(GetCapabilityMaskOfType(c.type), c.mask) << c.type;
  }
}

TEST(MediaTypes, TableHasSixtyOnePictureExtensions) {
  int pictures = 0;
  for (const TFileTypeEntry& entry : FileTypeTable)
    if (entry.type == 27) ++pictures;
  // A new picture extension changes this count and the pattern count in the filter test below.
  EXPECT_EQ(pictures, 61);
  EXPECT_STREQ(FileTypeTable[0].extension, ".wav");
  // The end of the table is pinned because .webp has to stay last, after the camera raw formats.
  EXPECT_STREQ(FileTypeTable[FileTypeTableSize - 2].extension, ".srf");
  EXPECT_STREQ(FileTypeTable[FileTypeTableSize - 1].extension, ".webp");
}

TEST(MediaTypes, FileFilterStrings) {
  CString out = "unchanged";
  EXPECT_FALSE(BuildFileFilterString(out, 2)) << "video is not offered";
  // A refused class leaves the caller's string untouched, which is why the text is set beforehand.
  EXPECT_STREQ(out, "unchanged");
  EXPECT_FALSE(BuildFileFilterString(out, 4)) << "play lists are not offered";
  EXPECT_STREQ(out, "unchanged");

  ASSERT_TRUE(BuildFileFilterString(out, 0));
  EXPECT_STREQ(out, "All files|*.*");

  ASSERT_TRUE(BuildFileFilterString(out, 1));
  EXPECT_STREQ(out, "All supported audio formats|*.wav;*.mp3;*.wma;*.ogg;*.cda;*.mp2;*.mpa;*.m4a;*.m4b;*.aac;*.flac;*.opus;"
            "*.oga;*.mka;*.wv;*.ape");

  ASSERT_TRUE(BuildFileFilterString(out, 3));
  const std::string pictures = out.GetString();
  const std::string heading = "All supported picture formats|";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(pictures.rfind(heading, 0), 0u);
  // The first five patterns with their semicolons are exactly 32 characters long.
  EXPECT_EQ(pictures.substr(heading.size(), 32), "*.jpg;*.jfif;*.jpeg;*.jpe;*.bmp;");
  EXPECT_EQ(pictures.find("*.jpx"), std::string::npos) << "side files are not listed";
  EXPECT_NE(pictures.find(";*.srf;*.webp"), std::string::npos);
  size_t patterns = 0;
  for (char c : pictures)
    if (c == '*') ++patterns;
  // Each pattern holds one asterisk and the heading has none, so the count equals the table's 61
  // picture entries.
  EXPECT_EQ(patterns, 61u);
}

}  // namespace
