// Photos converted while they are imported: each photo of the choice is
// written into the import folder in the chosen format and told to the
// finisher with its shooting time; the card keeps its files, what is no
// photo is left to the copy, and a camera's photos pass through temporary
// copies that do not stay behind. A move deletes an original only when
// its converted file reads back as a picture and its backup copy equals
// it, and nothing after a cancel.
#include "acquire/import/CImportConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugins/RVWIA/CRVWIA.h"
#include "acquire/import/CImportCopyJob.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "tests/acquire/import/PngExportSettings.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/QuietProgress.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

namespace fs = std::filesystem;

struct ConversionRecord {
  std::string target;
  bool dated = false;
  SYSTEMTIME date{};
};

class ConversionFinisher : public IImportFinisher {
 public:
  void Finish(const std::string& target, const SYSTEMTIME* photoDate) override {
    ConversionRecord record{target, photoDate != nullptr, photoDate ? *photoDate : SYSTEMTIME{}};
    records.push_back(record);
  }
  std::vector<ConversionRecord> records;
};

std::vector<platform::GphotoPort> ConversionNoCameras() { return {}; }

// A test's folder with a temporary folder of its own in it (a camera's
// fetched photos must not stay there), and a camera module that reaches a
// card there as a "Directory Browse" camera.
class ConversionPlace {
 public:
  ConversionPlace() : m_temp("TMPDIR", MadeTemp(dir)) {}
  ~ConversionPlace() { module->Release(); }
  ConversionPlace(const ConversionPlace&) = delete;
  ConversionPlace& operator=(const ConversionPlace&) = delete;

  lumira::test::TempDir dir;
  rvwia::CRVWIA* module = new rvwia::CRVWIA(&ConversionNoCameras);

 private:
  static std::string MadeTemp(const lumira::test::TempDir& in) {
    fs::create_directories(in.path() / "temp");
    return (in.path() / "temp").string();
  }
  lumira::test::ScopedEnv m_temp;
};

// The files of the card in `folder`, or of the camera over it, by name.
std::vector<CardFile> FilesByName(IRVWIA* camera, const std::string& folder) {
  std::vector<CardFile> files = camera ? ListCameraFiles(camera, "gphoto2:Directory Browse@disk:" + folder).files
                                       : ListCardFiles(platform::ToDrivePath(folder)).files;
  std::sort(files.begin(), files.end(), [](const CardFile& a, const CardFile& b) { return a.name < b.name; });
  return files;
}

TEncoderSettings PngSettings() { return lumira::test::PngExportSettings(); }

TEST(ImportConversion, PhotosTakeTheChosenFormatAndTheRestIsLeftToTheCopy) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
  ConversionPlace place;
  const lumira::test::TempDir& dir = place.dir;
  fs::create_directories(dir.path() / "card/DCIM/100TEST");
  const std::string card = dir.file("card/DCIM/100TEST/");
  lumira::test::RunProgram({"convert", "-size", "40x30", "xc:red", card + "IMG_0001.jpg"});
  lumira::test::RunProgram(
      {"exiftool", "-q", "-overwrite_original", "-DateTimeOriginal=2007:05:01 10:20:30", card + "IMG_0001.jpg"});
  lumira::test::RunProgram({"convert", "-size", "20x10", "xc:blue", card + "IMG_0002.jpg"});
  dir.write("card/DCIM/100TEST/SND_0003.wav", std::string(500, 'w'));
  const std::string before = dir.read(card + "IMG_0001.jpg");

  const TEncoderSettings png = PngSettings();

  IRVWIA* module = place.module;
  const struct Case {
    const char* what;
    bool camera;
  } cases[] = {{"a card", false}, {"a camera", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir.path() / (c.camera ? "from-camera" : "from-card");
    fs::create_directories(out);
    std::vector<CardFile> files = FilesByName(c.camera ? module : nullptr, dir.file("card"));
    ASSERT_EQ(files.size(), 3u);

    CImportConversion conversion(c.camera ? module : nullptr);
    ASSERT_TRUE(conversion.Choose(files, platform::ToDrivePath(out.string()), png));
    ConversionFinisher finisher;
    EXPECT_EQ(conversion.Convert(files, &finisher, nullptr), (std::vector<bool>{true, true, false}));

    ASSERT_EQ(conversion.Made().size(), 2u);
    ASSERT_EQ(finisher.records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      std::string made;
      ASSERT_TRUE(platform::ToLinuxPath(conversion.Made()[i], made));
      EXPECT_EQ(fs::path(made).parent_path(), out);
      EXPECT_EQ(fs::path(made).extension(), ".png");
      EXPECT_EQ(fs::path(made).stem(), fs::path(files[i].name).stem()) << "a converted photo keeps its name";
      EXPECT_EQ(dir.read(made).rfind("\x89PNG", 0), 0u) << made << " is not the chosen format";
      EXPECT_EQ(finisher.records[i].target, conversion.Made()[i]);
    }
    EXPECT_TRUE(finisher.records[0].dated);
    EXPECT_EQ(finisher.records[0].date.wYear, 2007);
    EXPECT_EQ(finisher.records[0].date.wHour, 10);
    EXPECT_FALSE(finisher.records[1].dated) << "a photo without a shooting time gets none";
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2) << "the sound is left to the copy";
    EXPECT_EQ(dir.read(card + "IMG_0001.jpg"), before);
    EXPECT_TRUE(fs::is_empty(platform::PrivateTemporaryLinuxFolder())) << "a camera's temporary copies are gone";
  }

  // Without a photo there is nothing to choose the settings for.
  std::vector<CardFile> sounds = ListCardFiles(platform::ToDrivePath(dir.file("card"))).files;
  std::erase_if(sounds, [](const CardFile& file) { return file.name != "SND_0003.wav"; });
  ASSERT_EQ(sounds.size(), 1u);
  CImportConversion nothing(nullptr);
  EXPECT_FALSE(nothing.Choose(sounds, platform::ToDrivePath(dir.file("from-card")), png));
  EXPECT_EQ(nothing.Convert(sounds, nullptr, nullptr), std::vector<bool>{false});
}

// A card of its own, with IMG_0001.jpg and IMG_0002.jpg (40x30, drawn by
// the two ImageMagick sources) and the sound `soundName`, and an empty
// import folder "out"; no backup folder. The card's folder of files.
std::string FreshCard(const lumira::test::TempDir& dir, const char* first, const char* second,
                      const std::string& soundName, const std::string& sound) {
  for (const char* name : {"card", "out", "backup"}) fs::remove_all(dir.path() / name);
  fs::create_directories(dir.path() / "card/DCIM/100TEST");
  fs::create_directories(dir.path() / "out");
  const std::string card = dir.file("card/DCIM/100TEST/");
  lumira::test::RunProgram({"convert", "-size", "40x30", first, card + "IMG_0001.jpg"});
  lumira::test::RunProgram({"convert", "-size", "40x30", second, card + "IMG_0002.jpg"});
  dir.write("card/DCIM/100TEST/" + soundName, sound);
  return card;
}

// Cancel is pressed when the conversion comes to the second photo.
class CancelAtSecond : public lumira::test::QuietProgress {
 public:
  void SetPos(int percent) override { cancelled = percent > 0; }
  BOOL IsCancelled() override { return cancelled; }
  bool cancelled = false;
};

TEST(ImportConversion, AMoveDeletesOnlyTheOriginalsWhoseConvertedFilesReadBack) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  ConversionPlace place;
  const lumira::test::TempDir& dir = place.dir;
  const TEncoderSettings png = PngSettings();
  IRVWIA* module = place.module;
  const struct Case {
    const char* what;
    bool camera;
    bool spoil;   // the second converted file is cut short before the delete
    bool cancel;  // Cancel at the second photo
    bool firstStays, secondStays;
    int kept;
  } cases[] = {
      {"card: both read back", false, false, false, false, false, 0},
      {"card: a cut file keeps its original", false, true, false, false, true, 1},
      {"camera: a cut file keeps its original", true, true, false, false, true, 1},
      {"card: a cancel deletes nothing", false, false, true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string card = FreshCard(dir, "xc:red", "plasma:fractal", "SND_0003.wav", std::string(500, 'w'));
    std::vector<CardFile> files = FilesByName(c.camera ? module : nullptr, dir.file("card"));
    ASSERT_EQ(files.size(), 3u);

    CImportConversion conversion(c.camera ? module : nullptr);
    ASSERT_TRUE(conversion.Choose(files, platform::ToDrivePath(dir.file("out")), png));
    conversion.SetBackupFolder(platform::ToDrivePath(dir.file("backup")) + "\\");
    CancelAtSecond progress;
    lumira::test::QuietProgress quiet;
    conversion.Convert(files, nullptr, c.cancel ? static_cast<IProgressDlg*>(&progress) : &quiet);
    EXPECT_EQ(conversion.Cancelled(), c.cancel);
    ASSERT_EQ(conversion.Made().size(), c.cancel ? 1u : 2u);
    if (c.spoil) {
      std::string made;
      ASSERT_TRUE(platform::ToLinuxPath(conversion.Made()[1], made));
      fs::resize_file(made, fs::file_size(made) / 2);
    }
    EXPECT_EQ(conversion.DeleteVerifiedOriginals(), c.kept);
    EXPECT_EQ(fs::exists(card + "IMG_0001.jpg"), c.firstStays);
    EXPECT_EQ(fs::exists(card + "IMG_0002.jpg"), c.secondStays);
    EXPECT_TRUE(fs::exists(card + "SND_0003.wav")) << "what was not converted is left to the copy";
  }
}

// A camera's sound goes with its photo when the photo is converted: it is
// copied beside the converted file under its name and recorded, and a move
// deletes it on the camera with its photo: only once its copy is verified,
// never when its photo stays, nothing after a cancel.
TEST(ImportConversion, AConvertedPhotosSoundIsCopiedBesideItAndMovesWithIt) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  ConversionPlace place;
  const lumira::test::TempDir& dir = place.dir;
  const TEncoderSettings png = PngSettings();
  IRVWIA* module = place.module;
  const std::string sound(700, 's');
  const struct Case {
    const char* what;
    bool move;
    bool spoil;       // the converted photo is cut short before the delete
    bool cancel;      // Cancel at the second photo
    bool soundTaken;  // the import folder holds a file of the sound's name
    bool photoStays, soundStays;
    int kept;
  } cases[] = {
      {"a copy keeps both", false, false, false, false, true, true, 0},
      {"a move takes both", true, false, false, false, false, false, 0},
      {"a photo that stays keeps its sound", true, true, false, false, true, true, 1},
      {"a cancel deletes nothing", true, false, true, false, true, true, 0},
      {"a sound not copied stays", true, false, false, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string card = FreshCard(dir, "plasma:fractal", "xc:red", "SND_0001.wav", sound);
    if (c.soundTaken) dir.write("out/IMG_0001.wav", "older");
    std::vector<CardFile> files = FilesByName(module, dir.file("card"));
    ASSERT_EQ(files.size(), 2u);
    ASSERT_TRUE(files[0].sound) << "the camera's sound goes with its photo";

    CImportConversion conversion(module);
    ASSERT_TRUE(conversion.Choose(files, platform::ToDrivePath(dir.file("out")), png));
    conversion.SetBackupFolder(platform::ToDrivePath(dir.file("backup")) + "\\");
    ConversionFinisher finisher;
    CancelAtSecond progress;
    lumira::test::QuietProgress quiet;
    conversion.Convert(files, &finisher, c.cancel ? static_cast<IProgressDlg*>(&progress) : &quiet);
    ASSERT_EQ(conversion.Made().size(), c.cancel ? 1u : 2u);
    EXPECT_EQ(conversion.SoundsCopied(), c.soundTaken ? 0 : 1);
    EXPECT_EQ(conversion.SoundFailures(), 0);
    EXPECT_EQ(dir.read(dir.file("out/IMG_0001.wav")), c.soundTaken ? "older" : sound);
    std::vector<std::string> recorded;
    for (const ConversionRecord& record : finisher.records) recorded.push_back(record.target);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), platform::ToDrivePath(dir.file("out/IMG_0001.wav"))),
              c.soundTaken ? 0 : 1);
    if (c.spoil) {
      std::string made;
      ASSERT_TRUE(platform::ToLinuxPath(conversion.Made()[0], made));
      fs::resize_file(made, fs::file_size(made) / 2);
    }
    if (c.move) EXPECT_EQ(conversion.DeleteVerifiedOriginals(), c.kept);
    EXPECT_EQ(fs::exists(card + "IMG_0001.jpg"), c.photoStays);
    EXPECT_EQ(fs::exists(card + "SND_0001.wav"), c.soundStays);
    EXPECT_TRUE(fs::is_empty(platform::PrivateTemporaryLinuxFolder())) << "a camera's temporary copies are gone";
  }
}

}  // namespace

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The media database's flags of the backup copy named `name` whose
// original is the converted file `source`; empty when there is none.
std::string BackupFlags(const std::string& name, const std::string& source) {
  return mediadb::test::MediaDbTestEnv::IsqlValue(
      "SELECT f.C_FileFlags FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID "
      "JOIN T_BackupInfo b ON b.C_BackupFile = f.C_FileID JOIN T_Files s ON s.C_FileID = b.C_RefFileID "
      "JOIN T_Filename sn ON sn.C_FilenameID = s.C_RefFilenameID WHERE n.C_Filename = '" + name +
      "' AND sn.C_Filename = '" + source + "';");
}

}  // namespace

TEST(ImportConversion, AMoveDeletesAnOriginalOnlyOnceItsBackupCopyEqualsIt) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  mediadb::test::MediaDbTestEnv env;
  const TEncoderSettings png = PngSettings();
  enum class Backup { On, Off, CannotBeMade, ChangedAfterwards };
  const struct Case {
    const char* what;
    const char* photo;
    Backup backup;
    bool originalStays;
  } cases[] = {
      {"backup on: the original goes, its copy stays", "IMG_1001", Backup::On, false},
      {"backup off: the original stays", "IMG_1002", Backup::Off, true},
      {"the backup copy cannot be made: the original stays", "IMG_1003", Backup::CannotBeMade, true},
      {"the backup copy no longer equals it: the original stays", "IMG_1004", Backup::ChangedAfterwards, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string photo = std::string(c.photo) + ".jpg";
    const std::string card = env.drives.Folder(std::string("mnt/disk/card-") + c.photo + "/DCIM/100TEST/");
    fs::create_directories(card);
    fs::create_directories(env.drives.Folder(std::string("mnt/disk/out-") + c.photo));
    lumira::test::RunProgram({"convert", "-size", "40x30", "plasma:fractal", card + photo});
    const std::string original = Contents(card + photo);
    const std::string backupFolder = std::string("D:\\backup-") + c.photo + "\\";
    const std::string backup = env.drives.Folder(std::string("mnt/disk/backup-") + c.photo + "/");
    // A file where the backup folder should be: no copy can be made there.
    if (c.backup == Backup::CannotBeMade)
      env.File("mnt/disk", "D:", std::string("backup-") + c.photo, "a file, not a folder");
    std::vector<CardFile> files = ListCardFiles(std::string("D:\\card-") + c.photo).files;
    ASSERT_EQ(files.size(), 1u);

    CImportConversion conversion(nullptr);
    ASSERT_TRUE(conversion.Choose(files, std::string("D:\\out-") + c.photo, png));
    if (c.backup != Backup::Off) conversion.SetBackupFolder(backupFolder);
    conversion.Convert(files, nullptr, nullptr);
    ASSERT_EQ(conversion.Made().size(), 1u);
    const bool copied = c.backup == Backup::On || c.backup == Backup::ChangedAfterwards;
    EXPECT_EQ(conversion.BackupFailures(), c.backup == Backup::CannotBeMade ? 1 : 0);
    EXPECT_EQ(conversion.WithoutBackup(), copied ? 0 : 1);
    if (copied) {
      EXPECT_EQ(Contents(backup + photo), original) << "the backup copy is the photo as it came";
      const std::string flags = BackupFlags(photo, std::string(c.photo) + ".png");
      ASSERT_FALSE(flags.empty()) << "the copy is recorded as the backup of the converted photo";
      EXPECT_EQ(std::stoll(flags) & 0x40001, 0x40001);
    } else {
      EXPECT_EQ(BackupFlags(photo, std::string(c.photo) + ".png"), "");
    }
    if (c.backup == Backup::ChangedAfterwards) {
      // Same size, other bytes: only the hash tells.
      std::string changed = original;
      changed[changed.size() / 2] ^= 0x5A;
      std::ofstream(backup + photo, std::ios::binary | std::ios::trunc) << changed;
    }

    EXPECT_EQ(conversion.DeleteVerifiedOriginals(), c.originalStays ? 1 : 0);
    EXPECT_EQ(fs::exists(card + photo), c.originalStays);
    if (c.backup == Backup::On) EXPECT_EQ(Contents(backup + photo), original);
  }
}
