// The edit side file: where it lies, what its keys hold, how it is read
// back by an ordinary ini reader, and the result geometry of its edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/model/CContentInfo.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/sidefile/CJpxFileExif.h"
#include "imaging/sidefile/CJpxRecordTags.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/files/PathConversion.h"
#include "foundation/paths/CTessoPath.h"
#include "tests/files/support/Record.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// The classes under test take drive paths, while the file streams and outside programs in these
// tests take the Linux path from dir.file.
std::string InDir(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

// What Python's configparser reads from a file, as "section/key=value" lines.
std::string ReadWithConfigParser(const std::string& linuxPath) {
  // Interpolation is off so that a percent sign in a comment is plain text, and optionxform is
  // replaced because the parser would otherwise turn the keys into lower case. A missing file is
  // no error for read(), so it gives an empty text and exit code 0.
  const char* script =
      "import configparser, sys\n"
      "c = configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform = str\n"
      "c.read(sys.argv[1])\n"
      "for s in c.sections():\n"
      "    for k, v in c.items(s):\n"
      "        print(f'{s}/{k}={v}')\n";
  int code = -1;
  const std::string out = RunProgram({"python3", "-c", script, linuxPath}, &code);
  EXPECT_EQ(code, 0);
  return out;
}

// Makes a 64 x 48 photo `name`.jpg with the Exif orientation (0: none)
// and the side file text (null: none), and reads it as a scan does.
void ScanPhoto(const TempDir& dir, const std::string& name, int orientation, const char* sideFile,
               lumira::test::Record& record) {
  // A failed ASSERT leaves this helper alone and not the test that called it, so callers have to
  // ask HasFatalFailure afterwards.
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, name + ".jpg"), 64, 48));
  if (orientation) {
    int code = -1;
    // The # after the tag name makes exiftool take the bare number instead of a description in
    // words.
    RunProgram(
        {"exiftool", "-q", "-overwrite_original", "-Orientation#=" + std::to_string(orientation), dir.file(name + ".jpg")},
        &code);
    ASSERT_EQ(code, 0);
  }
  // The side file has to lie beside the photo before the scan below, which is what reads it.
  if (sideFile) dir.write(name + ".jpx", sideFile);
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(InDir(dir, name + ".jpg").c_str()), record.get(), 0,
                                               nullptr, nullptr),
            1);
}

TEST(CJpxFileTest, PicturesDifferingInExtensionShareOneSideFile) {
  TempDir dir;
  {
    CTessoJpxFile jpg(InDir(dir, "IMG_1.JPG").c_str());
    ASSERT_TRUE(jpg.IsValid());
    EXPECT_FALSE(jpg.HasEdits());
    ASSERT_TRUE(jpg.SetRotation(90));
    // The angle has to reach the disk here, because the objects below are opened under other
    // picture names and share nothing but the file.
    ASSERT_TRUE(jpg.Flush());
  }
  EXPECT_FALSE(TempDir::read(dir.file("IMG_1.jpx")).empty());
  CTessoJpxFile tif(InDir(dir, "IMG_1.TIF").c_str());
  EXPECT_DOUBLE_EQ(tif.GetRotation(), 90);
  EXPECT_TRUE(tif.HasEdits());
  FILETIME time{};
  // No picture is created in this test, so the time can only be that of IMG_1.jpx, found through a
  // third extension.
  EXPECT_TRUE(GetJpxFileTime(InDir(dir, "IMG_1.png").c_str(), time));
  EXPECT_FALSE(GetJpxFileTime(InDir(dir, "other.png").c_str(), time));
}

// The sum is brought into the range from 0 up to but not including 360: 0 + 450 gives 90, 0 - 90
// gives 270, and 270 + 90 gives 0, which counts as no rotation.
TEST(CJpxFileTest, RotateByKeepsTheStoredAngleInOneTurn) {
  const struct {
    double stored, delta, expected;
    bool hasRotation;
  } cases[] = {
      {0, 450, 90, true},
      {270, 90, 0, false},  // upright again: no rotation
      {90, -90, 0, false},
      {0, -90, 270, true},
      {360, 90, 90, true},  // an older file holding a whole turn
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.delta));
    CTessoJpxFile file(InDir(dir, "p.jpg").c_str());
    // All rows use the same picture name, so each one sets its own starting angle first.
    file.SetRotation(c.stored);
    ASSERT_TRUE(file.RotateBy(c.delta));
    EXPECT_DOUBLE_EQ(file.GetRotation(), c.expected);
    EXPECT_EQ(file.HasRotation(), c.hasRotation);
  }
}

TEST(CJpxFileTest, StoredValuesAsWrittenByHand) {
  TempDir dir;
  // Several values here are ones the program has to sort out: a left edge beyond the right one, a
  // gap in the red-eye numbers, both automatic corrections switched on, and a text box of zeros.
  dir.write("p.jpx",
            "[Detail]\nLeft=0.6\nRight=0.4\n"
            "[RedEyeProcessing]\nRE_Rect0=1,2,3,4\nRE_Rect5=5,6,7,8\n"
            "[ColorPalette]\nbUseColorPalette=1\nColorPalette=sepia\n"
            "[SelBrightness]\nType=32\n[BrightnessTrafos]\nGamma=12\n"
            "[AutoLevel]\nUseAutoLevel=1\nUseAutoKontrast=1\nalBMin=10\n"
            "[Description]\nComment=Hi\nFont=Verdana\nTextBox=0.0,0.0,0.0,0.0\nColor=ff\n");
  CTessoJpxFile file(InDir(dir, "p.jpg").c_str());
  double l, r, t, b;
  // A left edge of 0.6 with a right edge of 0.4 is refused as a crop, yet the stored numbers are
  // still handed out.
  EXPECT_FALSE(file.GetCrop(l, r, t, b));
  EXPECT_DOUBLE_EQ(l, 0.6);
  EXPECT_DOUBLE_EQ(r, 0.4);
  EXPECT_TRUE(file.HasEdits());

  // Entry 5 lies beyond the four-number window after entry 0.
  int index = file.GetFirstRedEyeIndex();
  int rects = 0;
  RECT rect{};
  // GetRedEyeRect takes the index by reference and moves it on; the loop depends on it becoming -1
  // after the last entry found.
  while (index != -1)
    if (file.GetRedEyeRect(index, rect)) ++rects;
  EXPECT_EQ(rects, 1);

  int palette[2] = {};
  EXPECT_TRUE(file.GetColorPalette(palette));
  // The file holds the palette by name and the program by number: sepia is 2 here, and the saving
  // test below expects number 1 to be written as BlackWhite.
  EXPECT_EQ(palette[1], 2);

  // The box starts with other values, so the zero check shows that GetTextBox overwrote it even
  // though it returned false.
  CRelativeRect box(0.1, 0.1, 0.2, 0.2);
  EXPECT_FALSE(file.GetTextBox(box));
  EXPECT_TRUE(box.IsZero());

  CBitmapInfo info;
  ASSERT_EQ(info.LoadFromSideFile(file), 1);
  // With Type=32 stored, the one Gamma key fills gammaOnMidtones and leaves gamma at 0.
  EXPECT_EQ(info.parameters.gammaOnMidtones, 12);
  EXPECT_EQ(info.parameters.gamma, 0);
  // Both switches are 1 in the file, but the loaded record keeps the level and drops the contrast.
  EXPECT_EQ(info.parameters.autoLevel.useAutoLevel, 1);
  EXPECT_EQ(info.parameters.autoLevel.useAutoContrast, 0);
  EXPECT_EQ(info.parameters.useColorPalette, 1);
  EXPECT_EQ(info.parameters.colorPalette, 2);
  EXPECT_STREQ(info.parameters.text.szFont, "Verdana");
  // The colour is stored as hexadecimal digits without a prefix, so ff reads as 255.
  EXPECT_EQ(info.parameters.text.crColor, 0xFFu);
  EXPECT_TRUE(info.parameters.text.TextBox.IsZero());
}

TEST(CJpxFileTest, SavedRecordReadsBackWithAnOrdinaryIniReader) {
  TempDir dir;
  CBitmapInfo info;
  info.parameters.rotation = 90;
  info.parameters.cropLeft = 0.125;
  info.parameters.text.bUseShadow = 0;
  info.parameters.text.crColor = 0xFF;
  info.parameters.text.TextBox = CRelativeRect(0.1, 0.2, 0.9, 0.8);
  // These characters can upset an ini reader: a semicolon may start a comment, a percent sign an
  // interpolation, and a second equals sign could be taken for the separator.
  std::strcpy(info.parameters.comment, "50% off; a=b");
  info.parameters.useColorPalette = 1;
  info.parameters.colorPalette = 1;
  {
    // Nothing calls Flush on this object, so the block's end matters: the side file must be on the
    // disk before the outside reader opens it.
    CTessoJpxFile file(InDir(dir, "shot.jpg").c_str());
    ASSERT_EQ(info.SaveToSideFile(file), 1);
  }
  const std::string read = ReadWithConfigParser(dir.file("shot.jpx"));
  for (const char* line :
       {"Detail/Rotation=90.000000", "Detail/Left=0.125000", "Detail/Right=1.000000", "SelBrightness/Type=0",
        "Description/Color=ff", "Description/Comment=50% off; a=b",
        "Description/TextBox=0.100000-0.200000-0.900000-0.800000", "ColorPalette/ColorPalette=BlackWhite",
        "AutoLevel/UseAutoLevel=0", "AutoLevel/UseAutoKontrast=0", "ViewSettings/PanoramaScrolling=0"}) {
    // The added line end makes the whole value match, so a longer number or a comment with
    // something after it would fail.
    EXPECT_NE(read.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << read;
  }
  // Without a shadow no shadow keys are written.
  EXPECT_EQ(read.find("ShadowColor"), std::string::npos);
  EXPECT_EQ(read.find("ShadowOffsetHOR"), std::string::npos);
  EXPECT_EQ(read.find("ZoomFactor"), std::string::npos);

  // A fresh object and a fresh record are used, so the values below come from the side file and
  // not from the record that was saved.
  CTessoJpxFile again(InDir(dir, "shot.jpg").c_str());
  CBitmapInfo loaded;
  ASSERT_EQ(loaded.LoadFromSideFile(again), 1);
  EXPECT_DOUBLE_EQ(loaded.parameters.rotation, 90);
  EXPECT_DOUBLE_EQ(loaded.parameters.cropLeft, 0.125);
  EXPECT_STREQ(loaded.parameters.comment, "50% off; a=b");
  EXPECT_DOUBLE_EQ(loaded.parameters.text.TextBox.right, 0.9);
}

// The folder "gone" does not exist. Setting the rotation is not where this shows; Flush has to
// report it.
TEST(CJpxFileTest, FailedWriteReachesTheCaller) {
  TempDir dir;
  CTessoJpxFile file(InDir(dir, "gone/p.jpg").c_str());
  file.SetRotation(90);
  EXPECT_FALSE(file.Flush());
}

TEST(CJpxFileTest, ResultSizeOfCropAndRotation) {
  TempDir dir;
  CTessoJpxFile file(InDir(dir, "r.jpg").c_str());
  // Without edits the result has the size of the source.
  SIZE size = file.GetResultSize(1000, 800);
  EXPECT_EQ(size.cx, 1000);
  EXPECT_EQ(size.cy, 800);
  file.SetRotation(90);
  size = file.GetResultSize(1000, 800);
  EXPECT_EQ(size.cx, 800);
  EXPECT_EQ(size.cy, 1000);
  // The largest centred rectangle of aspect 1.25 inside the picture turned
  // by 10 degrees.
  file.SetRotation(10);
  size = file.GetResultSize(1000, 800);
  const double c = std::cos(10 * M_PI / 180), s = std::sin(10 * M_PI / 180);
  // A rectangle 1.25h wide and h high, turned by 10 degrees, needs h * (1.25c + s) across and h *
  // (1.25s + c) down. That allows about 712 from the width and 666 from the height; the smaller
  // one wins, giving about 832 by 666.
  const double height = std::min(1000 / (1.25 * c + s), 800 / (1.25 * s + c));
  EXPECT_NEAR(size.cy, height, 1.0);
  EXPECT_NEAR(size.cx, 1.25 * height, 1.0);
  // The turn is taken back first, so the numbers below come from the crop alone.
  file.SetRotation(0);
  // The edges are given as left, right, top, bottom: 0.1 to 0.6 of 1000 leaves 500 pixels, and 0.2
  // to 0.7 of 800 leaves 400.
  file.SetCrop(0.1, 0.6, 0.2, 0.7);
  size = file.GetResultSize(1000, 800);
  EXPECT_EQ(size.cx, 500);
  EXPECT_EQ(size.cy, 400);
  POINT out{};
  // The crop covers x from 100 to 600 and y from 160 to 560, so the point (150, 300) lies inside
  // it and has a place in the result.
  ASSERT_TRUE(file.MapSourceToResult(POINT{150, 300}, 1000, 800, out));
  POINT back{};
  ASSERT_TRUE(file.MapResultToSource(out, 1000, 800, back));
  EXPECT_EQ(back.x, 150);
  EXPECT_EQ(back.y, 300);
}

TEST(CJpxFileTest, ExifOrientationStandsInForAMissingRotation) {
  if (!HaveProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
  TempDir dir;
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "turned.jpg"), 32, 16));
  int code = -1;
  // Orientation 6 means that the picture is to be shown turned 90 degrees clockwise.
  RunProgram({"exiftool", "-q", "-overwrite_original", "-Orientation#=6", dir.file("turned.jpg")}, &code);
  ASSERT_EQ(code, 0);
  {
    CJpxFileExif file(InDir(dir, "turned.jpg").c_str());
    EXPECT_DOUBLE_EQ(file.GetRotation(), 90.0);
    // Once a rotation is set, it takes the place of the tag's 90 degrees and is not added to it.
    file.SetRotation(45);
    EXPECT_DOUBLE_EQ(file.GetRotation(), 45.0);
  }
  // No photo of this name exists, so there is no tag to read and the rotation stays 0.
  CJpxFileExif plain(InDir(dir, "plain.jpg").c_str());
  EXPECT_DOUBLE_EQ(plain.GetRotation(), 0.0);
}

// The mirror comes from the photo's tag at every load, since side files hold
// none; a turn the user stored replaces the camera's turn but not its
// mirror.
TEST(CJpxFileTest, MirroredOrientationsMirrorBeforeTheirTurn) {
  if (!HaveProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
  TempDir dir;
  // Every orientation is split into an optional left-right mirror followed by a clockwise turn. An
  // upside-down mirror, number 4, is therefore a mirror and 180 degrees, and 5 and 7 are mirrors
  // followed by 270 and 90.
  struct Case {
    int orientation;
    const char* sideFile;  // null: none
    double rotation;
    bool mirrored;
  } cases[] = {
      {1, nullptr, 0, false},   {2, nullptr, 0, true},  {3, nullptr, 180, false}, {4, nullptr, 180, true},
      {5, nullptr, 270, true},  {6, nullptr, 90, false}, {7, nullptr, 90, true},   {8, nullptr, 270, false},
      {7, "[Detail]\nRotation=180\n", 180, true},  // the user's turn, the camera's mirror
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.sideFile ? " with a turn stored" : ""));
    // Each row has its own file name, so a side file from one row cannot affect another.
    const std::string name = "m" + std::to_string(n++);
    ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, name + ".jpg"), 32, 16));
    int code = -1;
    RunProgram({"exiftool", "-q", "-overwrite_original", "-Orientation#=" + std::to_string(c.orientation),
                dir.file(name + ".jpg")},
               &code);
    ASSERT_EQ(code, 0);
    if (c.sideFile) dir.write(name + ".jpx", c.sideFile);
    CJpxFileExif file(InDir(dir, name + ".jpg").c_str());
    EXPECT_DOUBLE_EQ(file.GetRotation(), c.rotation);
    EXPECT_EQ(file.IsMirrored(), c.mirrored);
  }
}

TEST(CJpxFileTest, TagsTravelBetweenSideFileAndRecord) {
  TempDir dir;
  dir.write("t.jpx", "[Description]\nTitle=Harbour\nGenre=\nComment=Old comment\n");
  CTessoJpxFile file(InDir(dir, "t.jpg").c_str());
  CContentInfo record;
  // The genre is filled beforehand because the side file has an empty Genre key, which must not
  // wipe it.
  record.SetGenre("kept");
  file.CopyTagsToFileInfo(record);
  EXPECT_STREQ(record.GetTitle().GetString(), "Harbour");
  EXPECT_STREQ(record.GetGenre().GetString(), "kept");  // an empty stored tag changes nothing
  EXPECT_STREQ(record.GetComment().GetString(), "Old comment");
  record.SetComment("New comment");
  // This is the way back, from the record into the side file object; the comment is then read from
  // the same object without a save in between.
  ASSERT_TRUE(file.SetCommentFromFileInfo(record));
  char comment[64] = {};
  file.GetComment(comment, sizeof comment);
  EXPECT_STREQ(comment, "New comment");
}

// A scan takes what the user stored beside the photo before the photo's own
// facts: the stored title stands, and what the side file lacks still comes
// from the file name.
TEST(CJpxFileTest, AScannedPhotoTakesTheTagsStoredBesideIt) {
  TempDir dir;
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "harbour.jpg"), 64, 48));
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "plain.jpg"), 64, 48));
  dir.write("harbour.jpx", "[Description]\nTitle=Evening at the harbour\nComment=Taken from the pier\n");
  CJpxRecordTags tags;
  // The scan reaches the side file's tags through this one registered object, so it has to be set
  // before the first photo is read.
  SetEditSideFileTags(&tags);
  struct Case {
    const char* picture;
    const char* title;
    const char* comment;
  } cases[] = {{"harbour.jpg", "Evening at the harbour", "Taken from the pier"}, {"plain.jpg", "plain", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    lumira::test::Record record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(InDir(dir, c.picture).c_str()), record.get(), 0, nullptr,
                                                 nullptr),
              1);
    EXPECT_STREQ(record->GetTitle(), c.title);
    EXPECT_STREQ(record->GetComment(), c.comment);
  }
  // The registered object is local to this test, so the registration is withdrawn before it goes
  // out of scope.
  SetEditSideFileTags(nullptr);
  EXPECT_FALSE(TempDir::read(dir.file("harbour.jpx")).empty()) << "reading never removes the side file";
  EXPECT_TRUE(TempDir::read(dir.file("plain.jpx")).empty()) << "reading makes no side file";
}

// The catalogue stores a photo at the size it is shown: its stored crop
// and turn decide, the camera's orientation only where the user turned
// nothing, and tags alone change no shape.
TEST(CJpxFileTest, AScannedPhotoHasTheSizeOfItsStoredEdits) {
  if (!HaveProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
  TempDir dir;
  CJpxRecordTags tags;
  SetEditSideFileTags(&tags);
  // All photos are 64 by 48. Keeping the left half gives 32 by 48, and a further turn of 270
  // degrees makes that 48 by 32. A stored turn of 180 replaces the camera's quarter turn, so that
  // photo stays 64 by 48, and a crop with its left edge beyond its right one is ignored.
  struct Case {
    const char* what;
    const char* sideFile;  // null: none
    int orientation;       // Exif orientation, 0: none
    DWORD width, height;
  } cases[] = {
      {"no side file", nullptr, 0, 64, 48},
      {"camera turned it", nullptr, 6, 48, 64},
      {"camera mirrored it", nullptr, 2, 64, 48},
      {"camera mirrored and turned it", nullptr, 5, 48, 64},
      {"camera mirrored and turned it the other way", nullptr, 7, 48, 64},
      {"only tags stored", "[Description]\nTitle=Pier\n", 6, 48, 64},
      {"turned by the user", "[Detail]\nRotation=90\n", 0, 48, 64},
      {"user's turn over the camera's", "[Detail]\nRotation=180\n", 6, 64, 48},
      {"left half kept", "[Detail]\nLeft=0\nRight=0.5\nTop=0\nBottom=1\n", 0, 32, 48},
      {"cropped and turned", "[Detail]\nLeft=0\nRight=0.5\nTop=0\nBottom=1\nRotation=270\n", 0, 48, 32},
      {"an impossible crop", "[Detail]\nLeft=0.8\nRight=0.2\n", 0, 64, 48},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumira::test::Record record;
    ScanPhoto(dir, "p" + std::to_string(n++), c.orientation, c.sideFile, record);
    // Leaving the loop instead of the test lets the registration below still be withdrawn.
    if (HasFatalFailure()) break;
    EXPECT_EQ(record->m_width, c.width);
    EXPECT_EQ(record->m_height, c.height);
  }
  SetEditSideFileTags(nullptr);
}

// With edits kept beside the photos, a scan gives a photo the camera held
// turned a side file with that turn, once and only where none exists; with
// edits written into the photos it makes no side file.
TEST(CJpxFileTest, AScanStoresTheCamerasTurnBesideThePhotoWhenEditsAreKeptThere) {
  if (!HaveProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
  CConfigurationManager* configuration = GetConfigurationManager();
  ASSERT_NE(configuration, nullptr);
  // The stored key has the opposite sense: 0 keeps edits beside the photos, 1 writes them into the
  // photos. It is flushed at once, before the next scan.
  const auto setBeside = [&](bool beside) {
    CRVIniFile user;
    configuration->GetUserSettings(user);
    user.WriteInt("Setup", "DestructiveVuvoFX", beside ? 0 : 1);
    user.Flush();
  };
  TempDir dir;
  CJpxRecordTags tags;
  SetEditSideFileTags(&tags);
  // In the expected column null means that no side file may exist after the scan. This holds for
  // an upright photo, for one that is just mirrored, and for every photo when edits go into the
  // photos themselves.
  struct Case {
    const char* what;
    bool beside;
    int orientation;
    const char* sideFile;  // written before the scan, null: none
    const char* rotation;  // "Detail/Rotation" after it, null: no side file
  } cases[] = {
      {"turned, edits beside", true, 6, nullptr, "90"},
      {"turned the other way", true, 8, nullptr, "270"},
      {"mirrored and turned: the turn after the mirror", true, 7, nullptr, "90"},
      {"mirrored only: nothing to store", true, 2, nullptr, nullptr},
      {"upright", true, 1, nullptr, nullptr},
      {"the user's turn stays", true, 6, "[Detail]\nRotation=180\n", "180"},
      {"edits into the photos", false, 6, nullptr, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setBeside(c.beside);
    const std::string name = "t" + std::to_string(n++);
    lumira::test::Record record;
    ScanPhoto(dir, name, c.orientation, c.sideFile, record);
    if (HasFatalFailure()) break;
    const std::string stored = ReadWithConfigParser(dir.file(name + ".jpx"));
    if (c.rotation) {
      // The text is compared up to the given digits, so decimals may follow them.
      EXPECT_NE(stored.find(std::string("Detail/Rotation=") + c.rotation), std::string::npos) << stored;
    } else {
      EXPECT_TRUE(TempDir::read(dir.file(name + ".jpx")).empty()) << stored;
    }
    // The catalogue's size follows the turn either way.
    const bool sideways = c.orientation >= 5 && c.orientation <= 8;
    EXPECT_EQ(record->m_width, sideways && !c.sideFile ? 48u : 64u);
  }
  // The setting belongs to the user's configuration and outlives this test, so it is left with
  // edits going into the photos.
  setBeside(false);
  SetEditSideFileTags(nullptr);
}

// What is copied is the choice of correction, not its numbers: the limits are measured anew on the
// photo whose path is passed in.
TEST(CJpxFileTest, CopiedAutoLevelsAreMeasuredOnTheTargetPhoto) {
  if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick convert is not installed";
  TempDir dir;
  struct Case {
    const char* name;
    const char* source;  // side file of the photo copied from
    const char* level;   // expected UseAutoLevel and UseAutoKontrast of the target
    const char* contrast;
    bool measured;
  };
  // An empty expected contrast means that the key is not checked. The last row has no automatic
  // correction to copy, so both switches must be 0 and nothing is measured.
  const Case cases[] = {
      {"levels", "[AutoLevel]\nUseAutoLevel=1\nalBMin=1\nalBMax=2\n", "1", "", true},
      {"contrast", "[AutoLevel]\nUseAutoKontrast=1\nalBMin=1\nalBMax=2\n", "0", "1", true},
      {"neither", "[Detail]\nRotation=90.000000\n", "0", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    int code = -1;
    // Greys from 60 to 180 only: the levels found must be about those.
    RunProgram({"convert", "-size", "64x48", "gradient:gray(180)-gray(60)", dir.file(name + ".png")}, &code);
    ASSERT_EQ(code, 0);
    // The source exists as a side file alone, without a picture, so any measured limits have to
    // come from the target.
    dir.write(name + "-source.jpx", c.source);
    {
      CTessoJpxFile source(InDir(dir, name + "-source.jpg").c_str());
      CTessoJpxFile target(InDir(dir, name + ".png").c_str());
      // The gamma is set before the copy to show that taking over the automatic correction leaves
      // the other edits in place.
      target.SetGamma(5);  // the target keeps what it had
      target.CopyAutoLevelFrom(source, InDir(dir, name + ".png").c_str());
      ASSERT_TRUE(target.Flush());
    }
    const std::string read = ReadWithConfigParser(dir.file(name + ".jpx"));
    EXPECT_NE(read.find("BrightnessTrafos/Gamma=5\n"), std::string::npos) << read;
    EXPECT_NE(read.find(std::string("AutoLevel/UseAutoLevel=") + c.level + "\n"), std::string::npos) << read;
    if (*c.contrast)
      EXPECT_NE(read.find(std::string("AutoLevel/UseAutoKontrast=") + c.contrast + "\n"), std::string::npos) << read;
    if (!c.measured) continue;
    CTessoJpxFile stored(InDir(dir, name + ".png").c_str());
    AutoLevelBlock block;
    ASSERT_TRUE(stored.GetAutoLevel(block)) << read;
    // The source's own limits (1, 2) are never copied as numbers.
    EXPECT_NEAR(block.blueLow, 60, 6) << read;
    EXPECT_NEAR(block.blueHigh, 180, 6) << read;
  }
}

TEST(CJpxFileTest, CopyAndDeleteFollowThePicture) {
  TempDir dir;
  {
    CTessoJpxFile file(InDir(dir, "a.jpg").c_str());
    file.SetRotation(180);
    ASSERT_TRUE(file.Flush());
  }
  // Both names are those of pictures, not of side files: a.jpg and b.png stand for a.jpx and
  // b.jpx. Neither picture exists here.
  ASSERT_TRUE(CopyJpxFile(InDir(dir, "a.jpg").c_str(), InDir(dir, "b.png").c_str(), TRUE));
  EXPECT_FALSE(TempDir::read(dir.file("b.jpx")).empty());
  EXPECT_TRUE(DeleteJpxFile(InDir(dir, "a.jpg").c_str()));
  FILETIME time{};
  EXPECT_FALSE(GetJpxFileTime(InDir(dir, "a.jpg").c_str(), time));
}

}  // namespace

namespace {

// A comment's size on a 2,000 x 1,500 picture: the stored size unless a
// text box narrower than the comment makes it smaller.
TEST(CJpxFileTest, CommentFontSizeFitsTheTextBox) {
  TempDir dir;
  const std::string longText = "A long comment about a summer afternoon by the lake";
  int pictures = 0;
  // Each call writes a side file under a new number, so no size can come from an earlier
  // description.
  const auto sizeWith = [&](const std::string& description) {
    const std::string name = "c" + std::to_string(++pictures);
    dir.write(name + ".jpx", "[Description]\nFont=DejaVu Sans\n" + description);
    CTessoJpxFile file(InDir(dir, name + ".jpg").c_str());
    return file.GetCommentFontSize(2000, 1500);
  };
  // A size of 0 is expected without a comment, even where a font size and a box are stored. A
  // missing, zero or inside-out box sets no limit, and the stored 300 stands.
  struct Case {
    const char* what;
    std::string description;
    int size;  // -1: smaller than the stored 300
  } cases[] = {
      {"no comment", "Fontsize=300\nTextBox=0.1-0.1-0.2-0.2\n", 0},
      {"no text box", "Comment=" + longText + "\nFontsize=300\n", 300},
      {"a box of zeros", "Comment=" + longText + "\nFontsize=300\nTextBox=0.0-0.0-0.0-0.0\n", 300},
      {"a box turned inside out", "Comment=" + longText + "\nFontsize=300\nTextBox=0.6-0.1-0.4-0.2\n", 300},
      {"a short text in a wide box", "Comment=Hi\nFontsize=300\nTextBox=0.0-0.0-1.0-0.5\n", 300},
      {"a long text in a narrow box", "Comment=" + longText + "\nFontsize=300\nTextBox=0.4-0.4-0.6-0.6\n", -1},
  };
  for (const Case& c : cases) {
    const int size = sizeWith(c.description);
    if (c.size >= 0) {
      EXPECT_EQ(size, c.size) << c.what;
    } else {
      // The exact size depends on the font's measurements, so a reduced size is checked as a
      // range: above 0 and below the stored 300.
      EXPECT_GT(size, 0) << c.what;
      EXPECT_LT(size, 300) << c.what;
    }
  }
  // The text's width follows its height: half the box, about half the size.
  const int wide = sizeWith("Comment=" + longText + "\nFontsize=300\nTextBox=0.2-0.4-0.7-0.6\n");
  const int narrow = sizeWith("Comment=" + longText + "\nFontsize=300\nTextBox=0.2-0.4-0.45-0.6\n");
  ASSERT_GT(narrow, 0);
  // The wide box has to reduce the text as well. If it kept the stored 300, the ratio below would
  // say nothing about the two widths.
  EXPECT_LT(wide, 300);
  EXPECT_NEAR(static_cast<double>(narrow) / wide, 0.5, 0.12);
}

// A side file saved on a full disk is written whole or not at all: the old
// one stays as it was, no temporary is left beside the photo, and the edits
// wait in the program for the next save, which succeeds once there is room.
TEST(CJpxFile, ASaveOnAFullDiskKeepsTheOldSideFileAndTheEdits) {
  for (const size_t leave : lumira::test::kFullDiskLeaves) {
    SCOPED_TRACE(leave);
    TempDir dir;
    const std::string folder = dir.file("small");
    std::filesystem::create_directory(folder);
    // Some 60 KB of red-eye marks: more than 40 KB, less than 300 KB.
    constexpr int kMarks = 600;
    const std::string note(100, 'n');
    // A disk with more than 100 KB left is expected to take the save, and one with less to refuse
    // it.
    const bool fits = leave > (100 << 10);
    // The body runs on a disk of 1 MB and reports by its return number, with a different one for
    // each step that can go wrong.
    const int code = lumira::test::ExitCodeOnSmallDisk(folder, 1 << 20, [&] {
      const std::string photo = folder + "/p.jpg", side = folder + "/p.jpx";
      std::ofstream(photo) << "photo";
      const std::string drive = platform::ToDrivePath(photo);
      {
        CTessoJpxFile file(drive.c_str());
        // The first save happens while there is still room, so that an old side file exists for
        // the failed save to spare.
        if (!file.SetGamma(1) || !file.Flush()) return 1;
      }
      const std::string before = TempDir::read(side);
      if (!lumira::test::FillDiskLeaving(folder, leave)) return lumira::test::kCannotArrange;
      // This object lives on through the failed save, because its unsaved edits are what the later
      // Flush has to write.
      CTessoJpxFile file(drive.c_str());
      for (int n = 0; n < kMarks; ++n)
        if (!file.AddRedEyeRect(RECT{n, n, n + 10, n + 10}, n) ||
            !file.WriteString("Notes", ("Note" + std::to_string(n)).c_str(), note.c_str()))
          return 2;
      file.SetGamma(2);
      const bool saved = file.Flush();
      if (saved != fits) return 3;
      // After a refused save the old side file must match byte for byte, not merely still exist.
      if (!saved && TempDir::read(side) != before) return 4;
      // Only the photo, its side file and the file that fills the disk may be in the folder; any
      // other name is a leftover of the save.
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "p.jpg" && entry.path().filename() != "p.jpx" &&
            entry.path().filename() != "filler")
          return 5;
      std::filesystem::remove(folder + "/filler");
      // No edit is made again before this second Flush, so it can succeed in full only if the
      // failed one kept the changes waiting.
      if (!file.Flush()) return 6;
      CRVIniFile::FlushAll(true);
      CTessoJpxFile again(drive.c_str());
      RECT last{};
      // The marks were added with left edge n under index n, so the last one must come back from
      // index 599 with a left edge of 599. This shows that the list was written to its end.
      int index = kMarks - 1;
      if (again.GetGamma() != 2 || !again.GetRedEyeRect(index, last) || last.left != kMarks - 1) return 7;
      return 0;
    });
    if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
    // The numbers the message leaves out are 1 for the first save, 2 for adding the marks and
    // notes, and 6 for the save after room was made.
    EXPECT_EQ(code, 0) << "3: saved " << !fits << " where it should be " << fits
                       << ", 4: the old side file changed, 5: a temporary stayed, 7: the edits were not kept";
  }
}

}  // namespace
