// Output names of conversions: the naming modes, numbering, the encoder's
// extension, tag values that cannot stand in a name, and existing files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// A null expected name means MakeTargetPath must return false. An empty one means it must succeed,
// but the name is held to the general checks alone: below the folder, and without characters a
// file name cannot have.
struct NamingCase {
  const char* what;
  int mode;
  const char* fileName;
  DWORD count;
  WORD track;
  const char* title;
  const char* artist;
  const char* album;
  DWORD encoder;
  const char* expected;
};

TEST(CEncFileInfo, MakeTargetPathNamesByMode) {
  const NamingCase cases[] = {
      {"mode 1, 12 files: two digits", 1, "Holiday", 12, 3, "Sun", "", "", kEncoderWave, "Holiday_03.wav"},
      {"mode 1, one file: no number", 1, "Holiday", 1, 3, "Sun", "", "", kEncoderWave, "Holiday.wav"},
      {"mode 1, 9 files: one digit", 1, "Holiday", 9, 3, "Sun", "", "", kEncoderOggVorbis, "Holiday_3.ogg"},
      {"mode 0: the source's title", 0, "", 0, 1, "Sun", "Band", "Best", kEncoderOggVorbis, "song.ogg"},
      {"mode 2: track and title", 2, "", 0, 4, "Sun", "Band", "Best", kEncoderLame, "04_Sun.mp3"},
      {"mode 3: album title", 3, "", 0, 4, "Sun", "Band", "Best", kEncoderWave, "Best-Sun.wav"},
      {"mode 7: artist and title", 7, "", 0, 4, "Sun", "Band", "Best", kEncoderOggVorbis, "Band-Sun.ogg"},
      {"mode 6: track, artist, title", 6, "", 0, 4, "Sun", "Band", "Best", kEncoderOggVorbis, "04_Band-Sun.ogg"},
      {"mode 5: artist, album, track, title", 5, "", 0, 4, "Sun", "Band", "Best", kEncoderOggVorbis,
       "Band-Best_04_Sun.ogg"},
      {"illegal characters of tags replaced", 7, "", 0, 4, "A\\B:C", "AC/DC", "", kEncoderOggVorbis, ""},
      {"ACM keeps .wav", 1, "Take", 1, 1, "x", "", "", kEncoderACM, "Take.wav"},
      {"mode 8 names nothing", 8, "", 0, 1, "x", "", "", kEncoderWave, nullptr},
      {"mode 1 without a name", 1, "", 1, 1, "x", "", "", kEncoderWave, nullptr},
  };
  lumira::test::TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.what);
    CEncFileInfo target;
    target.SetDestinationFolder(folder.c_str());
    target.SetNamingMode(c.mode);
    target.SetFileName(c.fileName);
    // With 0xFFFF as the start number the digits come from the source's track, and the count sets
    // their width: track 3 of 12 files gives "_03", of 9 files "_3", and a single file gets no
    // number.
    target.SetSequence(0xFFFF, c.count);
    CFileInfo source;
    // Mode 0 names the output after this file, not after the title tag: song.wav with the title
    // "Sun" gives "song.ogg".
    source.SetPath((folder + "\\song.wav").c_str());
    source.SetTitle(c.title);
    // An empty table entry leaves the tag as a new CFileInfo has it, instead of setting it to an
    // empty text.
    if (*c.artist) source.SetArtist(c.artist);
    if (*c.album) source.SetAlbum(c.album);
    source.SetTrackNumber(c.track);
    TEncoderSettings settings;
    InitEncoderSettings(c.encoder, &settings, false);
    char out[MAX_PATH] = {};
    const bool made = target.MakeTargetPath(out, &source, &settings);
    if (!c.expected) {
      EXPECT_FALSE(made);
      continue;
    }
    ASSERT_TRUE(made);
    const std::string path = out;
    // rfind from position 0 can match at the start alone, so this asks whether the path begins
    // with the folder.
    ASSERT_EQ(path.rfind(folder + "\\", 0), 0u) << path;
    const std::string name = path.substr(folder.size() + 1);
    EXPECT_EQ(name.find('\\'), std::string::npos) << "a tag opened a folder: " << name;
    // The name was cut off behind the folder, so the colon of the drive does not disturb this
    // check.
    for (char bad : std::string(":*?\"<>|/")) EXPECT_EQ(name.find(bad), std::string::npos) << name;
    if (*c.expected) EXPECT_EQ(name, c.expected);
  }
}

TEST(CEncFileInfo, ExistingTargetGetsANumberAndSubFolderRules) {
  lumira::test::TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  // The taken name lies in the folder itself, not in "Trip". The first call below therefore finds
  // its name free, and the second, which leaves the sub folder out, runs into this file and gets "
  // ( 1)" before the extension.
  dir.write("Holiday.ogg", "taken");
  CEncFileInfo target;
  target.SetDestinationFolder(folder.c_str());
  target.SetNamingMode(1);
  target.SetFileName("Holiday");
  target.SetSequence(1, 1);
  target.SetSubFolder("Trip");
  CFileInfo source;
  source.SetPath((folder + "\\a.wav").c_str());
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderOggVorbis, &settings, false);
  char out[MAX_PATH] = {};
  ASSERT_TRUE(target.MakeTargetPath(out, &source, &settings));
  EXPECT_EQ(std::string(out), folder + "\\Trip\\Holiday.ogg") << "the sub folder is used";
  target.SetOption(CEncFileInfo::kIgnoreSubFolder, true);
  ASSERT_TRUE(target.MakeTargetPath(out, &source, &settings));
  EXPECT_EQ(std::string(out), folder + "\\Holiday ( 1).ogg") << "an existing file is never the target";
}

// Artist and album are joined with " - " into a single folder name. Slashes and backslashes inside
// a tag become "-", so "x/../../y" turns into "x-..-..-y", and a tag that is nothing but "." or
// ".." is dropped together with the joining " - ".
TEST(CEncFileInfo, TagsMakeOneFolderBelowTheTarget) {
  struct Case {
    const char* what;
    const char* artist;
    const char* album;
    const char* folder;  // the sub folder made; empty for none
  } cases[] = {
      {"a slash in the artist", "AC/DC", "Back in Black", "AC-DC - Back in Black\\"},
      {"steps up in both tags", "../../evil", "x/../../y", "..-..-evil - x-..-..-y\\"},
      {"an artist that is a step up alone", "..", "Songs", "Songs\\"},
      {"only steps up", "..", ".", ""},
      {"a backslash in the album", "Band", "A\\B", "Band - A-B\\"},
  };
  lumira::test::TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFileInfo song;
    song.SetPath((folder + "\\song.mp3").c_str());
    song.SetArtist(c.artist);
    song.SetAlbum(c.album);
    CEncFileInfo target;
    // The folder is given with its backslash here and without one in the tests above; both must
    // lead to one separator in the path.
    target.SetDestinationFolder((folder + "\\").c_str());
    target.SetNamingMode(0);
    target.FillFromFiles({&song});
    EXPECT_EQ(std::string(target.GetSubFolder()), c.folder);
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderOggVorbis, &settings, false);
    char out[MAX_PATH] = {};
    ASSERT_TRUE(target.MakeTargetPath(out, &song, &settings));
    // With no sub folder made, c.folder is empty and the song lands directly in the target folder.
    EXPECT_EQ(std::string(out), folder + "\\" + c.folder + "song.ogg");
  }
}

TEST(CEncFileInfo, ATypedSubFolderOfStepsUpStaysBelowTheTarget) {
  lumira::test::TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  CEncFileInfo target;
  target.SetDestinationFolder((folder + "\\").c_str());
  target.SetNamingMode(1);
  target.SetFileName("x");
  target.SetSequence(1, 1);
  target.SetSubFolder("..\\..");
  CFileInfo source;
  source.SetPath((folder + "\\a.wav").c_str());
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderOggVorbis, &settings, false);
  char out[MAX_PATH] = {};
  ASSERT_TRUE(target.MakeTargetPath(out, &source, &settings));
  const std::string path = out;
  EXPECT_EQ(path.rfind(folder + "\\", 0), 0u) << path;
  // The prefix check alone would accept the folder followed by "..\..", which begins correctly and
  // still leads out of it. Hence no ".." may remain anywhere in the path.
  EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

TEST(CEncFileInfo, ResetDerivedSubFolderAndTags) {
  CEncFileInfo target;
  target.SetOption(1u << 6, true);
  target.SetOption(CEncFileInfo::kAutoStartFirst, true);
  target.Reset();
  // Bits 1, 3, 4, 6 and 7 make 0xDA. The mask takes the bits from 15 upwards out of the
  // comparison.
  EXPECT_EQ(target.GetOptions() & 0x7FFF, (1u << 1) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7));
  EXPECT_EQ(target.GetExportMode(), 12u);
  EXPECT_EQ(target.GetStartNumber(), 0xFFFFu);

  CFileInfo a, b;
  a.SetArtist("Queen");
  a.SetAlbum("Queen");
  a.SetGenre("Rock");
  // Both files share one text for artist and album, so the sub folder is "Queen\" and not "Queen -
  // Queen\". The genres differ on purpose.
  b.SetArtist("Queen");
  b.SetAlbum("Queen");
  b.SetGenre("Pop");
  target.FillFromFiles({&a, &b});
  EXPECT_EQ(std::string(target.GetSubFolder()), "Queen\\");
  CFileInfo out;
  out.SetTitle("kept");
  // The files carry no title, and the one already in the record must survive.
  target.ApplyTagsTo(&out);
  EXPECT_EQ(std::string(out.GetArtist()), "Queen");
  EXPECT_EQ(std::string(out.GetTitle()), "kept");
  EXPECT_TRUE(out.GetGenre().IsEmpty()) << "a genre the files do not share is not given";
}

}  // namespace
