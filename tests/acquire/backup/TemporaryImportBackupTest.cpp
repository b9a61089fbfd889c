#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/backup/BackupNames.h"
#include "acquire/backup/CRemoveTempImportBackupDlg.h"
#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/settings/CTessoDRBase.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "platform/files/SpecialFolders.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kUser = CTessoDRBase::FLAG_USER_SETTINGS;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of `size` bytes that takes no room, last written `ageSeconds` ago.
void Sparse(const fs::path& path, uint64_t size, long ageSeconds = 0) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).close();
  fs::resize_file(path, size);
  if (ageSeconds == 0) return;
  struct timeval times[2] {};
  gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= ageSeconds;
  times[1] = times[0];
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

void SetBackupSetting(const char* key, const char* value) {
  CRegCString setting("Backup", key, "", kUser);
  setting = value;
  setting.Save();
}

int StoredUse() {
  CRegInt use("Backup", "UseTempBackup", -1, kUser);
  use.Load();
  return use.GetValue();
}

// The backup folder of each test is a folder of its own.
class Backup : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "backup");
    SetBackupSetting("TempBackupPath", Drive("backup").c_str());
    SetBackupSetting("UseTempBackup", "1");
    SetBackupSetting("MaxTempBackupSize", "650000000");
    SetBackupSetting("MaxTempBackupAge", "6");
  }
  void TearDown() override { SetBackupSetting("TempBackupPath", ""); }

  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }

  lumira::test::TempDir dir_;
};

TEST(BackupNames, ABackupNeverTakesAnExistingName) {
  const struct {
    std::vector<std::string> existing;
    const char* expected;
  } rows[] = {
      {{}, "IMG_0001.JPG"},
      {{"IMG_0001.JPG"}, "IMG_00011.JPG"},
      {{"IMG_0001.JPG", "IMG_00011.JPG"}, "IMG_00012.JPG"},
      {{"IMG_0001.JPG", "IMG_00012.JPG"}, "IMG_00011.JPG"},
  };
  for (const auto& row : rows) {
    lumira::test::TempDir dir;
    for (const std::string& name : row.existing) dir.write(name, "x");
    const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
    EXPECT_EQ(BackupCopyName(folder, "IMG_0001.JPG"), row.expected) << row.existing.size();
  }
  lumira::test::TempDir full;
  full.write("a.jpg", "x");
  for (int i = 1; i <= 999; ++i) full.write("a" + std::to_string(i) + ".jpg", "x");
  EXPECT_EQ(BackupCopyName(platform::ToDrivePath(full.path().string()) + "\\", "a.jpg"), "");
}

TEST(BackupNames, TheShortfallComparesBytesWithBytes) {
  const struct {
    uint64_t total, oldTotal, free, max, expected;
    const char* why;
  } rows[] = {
      {700000000, 0, 50000000000, 650000000, 266666667, "over the limit: down to two thirds of it"},
      {300000000, 0, 90000000, 650000000, 150000000, "the drive holds less than a third of the backup"},
      {500000000, 200000000, 50000000000, 650000000, 200000000, "old copies past 100 MiB"},
      {500000000, 104857600, 50000000000, 650000000, 0, "old copies of exactly 100 MiB are kept"},
      {500000000, 0, 50000000000, 650000000, 0, "everything within the limits"},
      {0, 0, 0, 650000000, 0, "an empty backup on a full drive"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(BackupShortfall(row.total, row.oldTotal, row.free, row.max), row.expected) << row.why;
}

TEST_F(Backup, AnUndecidedBackupIsOnAndStoredSo) {
  SetBackupSetting("UseTempBackup", "2");
  EXPECT_TRUE(CTemporaryImportBackup::IsEnabled());
  EXPECT_EQ(StoredUse(), 1);
  CTemporaryImportBackup::SetEnabled(false, false);
  EXPECT_FALSE(CTemporaryImportBackup::IsEnabled());
  EXPECT_EQ(StoredUse(), 0);
  // The settings file itself, as another program reads it.
  const std::string file = GetConfigurationManager()->GetUserSettingsPath().GetFullPathString().GetString();
  std::string linuxFile;
  ASSERT_TRUE(platform::ToLinuxPath(file, linuxFile));
  CRVIniFile::FlushAll(false);
  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", linuxFile, "Backup", "UseTempBackup"}), "0\n");
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", linuxFile, "Backup", "MaxTempBackupSize"}),
              "650000000\n");
  }
}

TEST_F(Backup, TheDefaultFolderLiesInTheUsersDataAndIsKept) {
  SetBackupSetting("TempBackupPath", "");
  const std::string folder = CTemporaryImportBackup::GetFolder();
  EXPECT_NE(folder.find("\\Tavik\\"), std::string::npos) << folder;
  EXPECT_EQ(folder.back(), '\\');
  CRegCString stored("Backup", "TempBackupPath", "", kUser);
  stored.Load();
  EXPECT_EQ(std::string(stored.GetString()), folder);
}

TEST_F(Backup, TheFolderIsCountedWithItsOldCopies) {
  dir_.write("backup/a.jpg", std::string(1000, 'a'));
  dir_.write("backup/2007/b.jpg", std::string(500, 'b'));
  Sparse(dir_.path() / "backup/old.jpg", 300, 7 * CTemporaryImportBackup::kMonthSeconds);
  BackupFolderStats stats;
  CTemporaryImportBackup::ScanFolder(Drive("backup"), stats, true);
  EXPECT_EQ(stats.count, 3u);
  EXPECT_EQ(stats.total, 1800u);
  EXPECT_EQ(stats.oldTotal, 300u);
  ASSERT_EQ(stats.files.size(), 3u);
}

// After an import window: too large a backup, or too many old copies,
// asks to free room.
TEST_F(Backup, HousekeepingAsksToFreeRoom) {
  Sparse(dir_.path() / "backup/big.mov", 700000000);
  ImportSpaceVerdict verdict = CTemporaryImportBackup::AssessImportSpace(CTemporaryImportBackup::kNoSize, nullptr);
  EXPECT_EQ(verdict.outcome, ImportSpaceVerdict::Short);
  EXPECT_EQ(verdict.missing, 266666667u);
  EXPECT_EQ(verdict.marks, ImportSpaceVerdict::kBackupTooLarge);
  EXPECT_NE(std::string(verdict.message.GetString()).find("older than 6 months"), std::string::npos);

  fs::remove(dir_.path() / "backup/big.mov");
  Sparse(dir_.path() / "backup/old.mov", 200000000, 7 * CTemporaryImportBackup::kMonthSeconds);
  verdict = CTemporaryImportBackup::AssessImportSpace(CTemporaryImportBackup::kNoSize, nullptr);
  EXPECT_EQ(verdict.outcome, ImportSpaceVerdict::Short);
  EXPECT_EQ(verdict.missing, 200000000u);

  fs::remove(dir_.path() / "backup/old.mov");
  Sparse(dir_.path() / "backup/recent.mov", 200000000);
  EXPECT_EQ(CTemporaryImportBackup::AssessImportSpace(CTemporaryImportBackup::kNoSize, nullptr).outcome,
            ImportSpaceVerdict::Go);
}

// Before an import: a destination without room is refused with the space
// needed, whatever the backup; with the backup on the same drive twice the
// photos' size is needed.
TEST_F(Backup, AnImportWithoutRoomIsRefusedOrShort) {
  const std::string destination = Drive("photos");
  const uint64_t huge = 1ull << 60;
  SetBackupSetting("UseTempBackup", "0");
  ImportSpaceVerdict verdict = CTemporaryImportBackup::AssessImportSpace(huge, destination.c_str());
  EXPECT_EQ(verdict.outcome, ImportSpaceVerdict::Refuse);
  EXPECT_NE(std::string(verdict.message.GetString()).find("are needed"), std::string::npos)
      << verdict.message.GetString();
  EXPECT_EQ(CTemporaryImportBackup::AssessImportSpace(1000, destination.c_str()).outcome, ImportSpaceVerdict::Go);
  // A drive whose free space cannot be read refuses too.
  EXPECT_EQ(CTemporaryImportBackup::AssessImportSpace(1000, "Y:\\nowhere\\").outcome, ImportSpaceVerdict::Refuse);

  SetBackupSetting("UseTempBackup", "1");
  verdict = CTemporaryImportBackup::AssessImportSpace(huge, destination.c_str());
  EXPECT_EQ(verdict.outcome, ImportSpaceVerdict::Short);
  EXPECT_EQ(verdict.marks & ImportSpaceVerdict::kNoSpaceForImport, ImportSpaceVerdict::kNoSpaceForImport);
  uint64_t free = 0;
  {
    ULARGE_INTEGER available{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(Drive("backup").c_str(), &available, nullptr, nullptr));
    free = available.QuadPart;
  }
  // Twice the size, as the backup shares the destination's drive (within
  // what other programs changed on the drive meanwhile).
  EXPECT_GT(verdict.missing, 2 * huge - free - (1ull << 30));
  EXPECT_LE(verdict.missing, 2 * huge - free + (1ull << 30));
}

// The backup folder can be neither the pictures folder, an import
// destination, a folder inside or around them, nor the home or a folder
// that holds it; a refused folder leaves the setting and the copies alone.
TEST_F(Backup, PhotoFoldersAndTheHomeAreRefused) {
  fs::create_directories(platform::SpecialLinuxFolder(CSIDL_MYPICTURES));
  char pictures[MAX_PATH] = "", home[MAX_PATH] = "";
  ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_MYPICTURES, nullptr, 0, pictures), S_OK);
  ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_PROFILE, nullptr, 0, home), S_OK);
  const std::string picturesFolder = std::string(pictures) + "\\";
  const std::string homeFolder = std::string(home) + "\\";
  {
    CRVIniFile settings;
    GetConfigurationManager()->GetProgramSettings(settings);
    settings.WriteString("CameraImport", "LastPath", "D:\\Photos\\Imported\\");
    settings.WriteString("CameraImport", "Path_3", "E:\\Archive");
  }
  const struct {
    std::string folder;
    bool refused;
    const char* why;
  } rows[] = {
      {picturesFolder, true, "the pictures folder"},
      {picturesFolder + "Backup\\", true, "inside the pictures folder"},
      {homeFolder, true, "the home"},
      {"C:\\", true, "the root holds the home"},
      {"D:\\Photos\\Imported", true, "the last destination, without its backslash"},
      {"d:\\photos\\imported\\2024\\", true, "inside the last destination, in other case"},
      {"D:\\Photos\\", true, "holds the last destination"},
      {"E:\\Archive\\", true, "a remembered destination"},
      {"D:\\Photos\\Imported\\..\\..\\", true, "the disk's root, written the long way"},
      {"D:\\Backup copies\\", false, "a folder of its own"},
      {homeFolder + ".config\\Backups\\", false, "inside the home, away from the photos"},
      {"D:\\Photos Imported\\", false, "a name that only starts like a destination"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CTemporaryImportBackup::IsRefusedFolder(row.folder), row.refused) << row.why << ": " << row.folder;

  dir_.write("backup/IMG_0001.JPG", "a copy");
  const std::string backup = CTemporaryImportBackup::GetFolder();
  std::vector<std::string> texts;
  {
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
    EXPECT_FALSE(CTemporaryImportBackup::SetFolder(picturesFolder, nullptr));
    EXPECT_EQ(answers.answered, 1);
  }
  EXPECT_EQ(CTemporaryImportBackup::GetFolder(), backup);
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0001.JPG"), "a copy");
}

// Each imported file gets a backup copy; a second import of the same
// file gets the next free name and replaces nothing; when no name is left,
// the file is imported without one and the failure is counted.
TEST_F(Backup, EveryCopyGetsABackupCopyThatReplacesNothing) {
  fs::create_directories(dir_.path() / "card/DCIM/100TEST");
  dir_.write("card/DCIM/100TEST/IMG_0001.jpg", "first photo");
  dir_.write("card/DCIM/100TEST/IMG_0002.jpg", "second photo");
  ImportJobOptions options;
  options.destination = Drive("photos");
  options.backupFolder = Drive("backup");
  options.conflict = ImportConflict::Overwrite;
  {
    CImportCopyJob job(ListCardFiles(Drive("card")).files, options, nullptr);
    ASSERT_TRUE(job.Start());
    job.Wait();
    EXPECT_EQ(job.CopiedCount(), 2);
    EXPECT_EQ(job.BackupFailures(), 0);
  }
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0001.jpg"), "first photo");
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0002.jpg"), "second photo");
  dir_.write("card/DCIM/100TEST/IMG_0001.jpg", "first photo, again");
  {
    CImportCopyJob job(ListCardFiles(Drive("card")).files, options, nullptr);
    job.Run();
    EXPECT_EQ(job.BackupFailures(), 0);
  }
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0001.jpg"), "first photo");
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_00011.jpg"), "first photo, again");
  for (int i = 1; i <= 999; ++i) dir_.write("backup/IMG_0002" + std::to_string(i) + ".jpg", "taken");
  {
    CImportCopyJob job(ListCardFiles(Drive("card")).files, options, nullptr);
    job.Run();
    EXPECT_EQ(job.CopiedCount(), 2);
    EXPECT_EQ(job.BackupFailures(), 1);
  }
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0002.jpg"), "second photo");
  EXPECT_EQ(Read(dir_.path() / "backup/IMG_0002999.jpg"), "taken");
  // No temporary copy stays behind in the backup folder.
  int temporaries = 0;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "backup"))
    temporaries += entry.path().filename().string().rfind("bak", 0) == 0;
  EXPECT_EQ(temporaries, 0);
}

// The backup folder D:\backup\ beside the user's own photos, with a real
// media database that records each backup copy as the import makes it.
class RecordedBackup : public testing::Test {
 protected:
  void SetUp() override {
    SetBackupSetting("TempBackupPath", "D:\\backup\\");
    SetBackupSetting("UseTempBackup", "1");
    SetBackupSetting("MaxTempBackupSize", "650000000");
    SetBackupSetting("MaxTempBackupAge", "6");
  }
  void TearDown() override { SetBackupSetting("TempBackupPath", ""); }

  // A photo of the user's, not made by the program, in the backup folder.
  std::string UserPhoto(const std::string& name, const std::string& content) {
    return env.File("mnt/disk", "D:", "backup/" + name, content);
  }
  // A photo imported to D:\photos\ and its backup copy as the import makes it.
  std::string Imported(const std::string& name, const std::string& content) {
    const std::string photo = env.File("mnt/disk", "D:", "photos/" + name, content);
    std::string copy;
    EXPECT_TRUE(CTemporaryImportBackup::BackupImportedFile("D:\\backup\\", photo, nullptr, &copy));
    return copy;
  }
  std::string OnDisk(const std::string& name) const { return env.drives.Folder("mnt/disk/backup/" + name); }

  mediadb::test::MediaDbTestEnv env;
};

// Switching the backup off offers to delete the copies it made, with No
// as the answer Return gives; Yes deletes those copies and nothing else of
// the folder.
TEST_F(RecordedBackup, SwitchingOffDeletesOnlyTheRecordedCopies) {
  UserPhoto("holiday.jpg", "the user's own photo");
  UserPhoto("2019/beach.jpg", "another of the user's photos");
  Imported("IMG_0001.JPG", "first import");
  Imported("IMG_0002.JPG", "second import");
  ASSERT_TRUE(fs::exists(OnDisk("IMG_0001.JPG")));

  std::vector<std::string> texts;
  int defaultButton = 0;
  {
    lumira::test::ModalAnswers answers({[&](HWND box) {
      defaultButton = LOWORD(::SendMessage(box, DM_GETDEFID, 0, 0));
      lumira::test::ModalAnswers::Box(IDNO, &texts)(box);
    }});
    CTemporaryImportBackup::SetEnabled(false, true, nullptr);
    EXPECT_EQ(answers.answered, 1);
  }
  EXPECT_EQ(defaultButton, IDNO) << "Return keeps the copies";
  EXPECT_TRUE(fs::exists(OnDisk("IMG_0001.JPG")));

  CTemporaryImportBackup::SetEnabled(true, false);
  {
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDYES, &texts)});
    CTemporaryImportBackup::SetEnabled(false, true, nullptr);
    EXPECT_EQ(answers.answered, 1);
  }
  EXPECT_FALSE(fs::exists(OnDisk("IMG_0001.JPG")));
  EXPECT_FALSE(fs::exists(OnDisk("IMG_0002.JPG")));
  EXPECT_EQ(Read(OnDisk("holiday.jpg")), "the user's own photo");
  EXPECT_EQ(Read(OnDisk("2019/beach.jpg")), "another of the user's photos");
  EXPECT_EQ(Read(env.drives.Folder("mnt/disk/photos/IMG_0001.JPG")), "first import");

  // A folder of the user's photos alone asks nothing and keeps them.
  CTemporaryImportBackup::SetEnabled(true, false);
  lumira::test::ModalAnswers none({});
  CTemporaryImportBackup::SetEnabled(false, true, nullptr);
  EXPECT_EQ(none.answered, 0);
  EXPECT_TRUE(fs::exists(OnDisk("holiday.jpg")));
}

// Freeing room deletes the oldest recorded copies until enough is gone,
// passes over the user's photos however old they are, and fails when the
// copies do not add up to what is needed.
TEST_F(RecordedBackup, FreeingRoomDeletesTheOldestCopiesOnly) {
  UserPhoto("oldest.jpg", std::string(400, 'u'));
  Imported("IMG_0001.JPG", std::string(400, '1'));
  Imported("IMG_0002.JPG", std::string(400, '2'));
  Imported("IMG_0003.JPG", std::string(400, '3'));
  // 1,600 bytes over a limit of 900: 1,000 must go, which takes three copies
  // when the user's photo is left alone.
  SetBackupSetting("MaxTempBackupSize", "900");
  lumira::test::ModalAnswers answers({[](HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  EXPECT_TRUE(CTemporaryImportBackup::CheckImportSpace(CTemporaryImportBackup::kNoSize, nullptr, false, nullptr));
  EXPECT_EQ(answers.answered, 1);
  for (const char* copy : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}) EXPECT_FALSE(fs::exists(OnDisk(copy))) << copy;
  EXPECT_EQ(Read(OnDisk("oldest.jpg")), std::string(400, 'u'));

  Imported("IMG_0004.JPG", std::string(400, '4'));
  Imported("IMG_0005.JPG", std::string(400, '5'));
  EXPECT_TRUE(CTemporaryImportBackup::DeleteOldest("D:\\backup\\", 300));
  EXPECT_FALSE(fs::exists(OnDisk("IMG_0004.JPG")));
  EXPECT_TRUE(fs::exists(OnDisk("IMG_0005.JPG")));
  EXPECT_FALSE(CTemporaryImportBackup::DeleteOldest("D:\\backup\\", 1000)) << "400 bytes of copies are left";
  EXPECT_EQ(Read(OnDisk("oldest.jpg")), std::string(400, 'u'));
}

// Moving the backup takes the recorded copies along and leaves the user's
// photos where they are.
TEST_F(RecordedBackup, MovingTheFolderTakesOnlyTheCopies) {
  UserPhoto("holiday.jpg", "the user's own photo");
  Imported("IMG_0001.JPG", "an import");
  EXPECT_TRUE(CTemporaryImportBackup::SetFolder("D:\\new backup\\", nullptr));
  EXPECT_EQ(CTemporaryImportBackup::GetFolder(), "D:\\new backup\\");
  EXPECT_EQ(Read(env.drives.Folder("mnt/disk/new backup/IMG_0001.JPG")), "an import");
  EXPECT_FALSE(fs::exists(OnDisk("IMG_0001.JPG")));
  EXPECT_EQ(Read(OnDisk("holiday.jpg")), "the user's own photo");
}

}  // namespace

