// The settings record of the application: the defaults of its table (some
// depending on the desktop, the user's folders and the date), the rules of
// a few stored values, and writing back that keeps what others wrote during
// the run.
#include <gtest/gtest.h>

#include <string>

#include "app/core/CAppSettingsRecord.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

class AppSettingsRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.CRVIniFileOpen(platform::ToDrivePath(dir_.file("program.ini")).c_str()));
    ASSERT_TRUE(user_.CRVIniFileOpen(platform::ToDrivePath(dir_.file("user.ini")).c_str()));
    environment_.desktopWidth = 1280;
    environment_.desktopHeight = 1024;
    environment_.picturesFolder = "C:\\home\\ann\\Pictures\\\\";
    environment_.myPhotosFolder = "C:\\opt\\lumira\\My Photos";
    environment_.now.wYear = 2026;
    environment_.now.wMonth = 12;
    environment_.now.wDay = 18;
  }

  lumira::test::TempDir dir_;
  CRVIniFile program_, user_;
  CAppSettingsRecord::Environment environment_;
  CAppSettingsRecord record_;
};

TEST_F(AppSettingsRecordTest, EmptySettingsLoadTheTablesDefaults) {
  record_.Load(program_, user_, environment_);
  const struct {
    const char* section;
    const char* key;
    int number;
  } numbers[] = {
      {"Keyboard", "KeybVelocity", 127},     {"DSound", "DSBufferSize", 352800},
      {"DSound", "DSWriteLen_Fast", 88200},  {"Slideshow", "DDWidth", 1280},
      {"Slideshow", "DDHeight", 1024},       {"Videomonitor", "MaxWidth", 800},
      {"Update", "LastCheckYear", 2026},     {"Update", "LastCheckDay", 18},
      {"DAC_DRIVE3", "maxParanoid", 20},     {"CDBURN", "RecSpeed", -1},
      {"Explorer", "NavigatorList", 2957},   {"SlideshowConversion", "Width", 1024},
  };
  for (const auto& row : numbers) EXPECT_EQ(record_.GetInt(row.section, row.key), row.number) << row.key;
  EXPECT_EQ(record_.GetDouble("DSound", "MainVolLeft"), 1.0);
  EXPECT_EQ(record_.GetText("Path", "ExternalAVIEncoder-Path"), "C:\\");
  EXPECT_EQ(record_.GetText("Path", "Playlist"), "C:\\opt\\lumira\\My Photos");
  EXPECT_EQ(record_.GetText("TwainImport", "LastPath"), "C:\\home\\ann\\Pictures\\") << "one backslash";
  EXPECT_EQ(record_.GetText("Portable", "CurrentDevice"), "-- no device --");
  const std::vector<BYTE> lastBackup = record_.GetBinary("Backup", "LastBackup");
  ASSERT_EQ(lastBackup.size(), CAppSettingsRecord::kSystemTimeBytes);
  EXPECT_EQ(lastBackup[0] | (lastBackup[1] << 8), 2026) << "now, the year first";
  EXPECT_FALSE(record_.Has("Nowhere", "Nothing"));
}

TEST_F(AppSettingsRecordTest, StoredValuesFollowTheirRules) {
  const struct {
    const char* section;
    const char* key;
    const char* stored;
    int loaded;
  } rows[] = {
      {"Videomonitor", "MaxWidth", "4000", 1280},        // limited to the desktop
      {"Videomonitor", "MaxHeight", "300", 300},
      {"DSound", "FileBufferSize", "100000", 98304},     // whole 32 KB blocks
      {"DSound", "FileBufferSize", "1000", 32768},       // at least one
      {"DSound", "DSWriteLen_Fast", "1000", 1000},
      {"Setup", "PreferredDVResolution", "4", 4},
  };
  for (const auto& row : rows) {
    program_.WriteString(row.section, row.key, row.stored);
    CAppSettingsRecord record;
    record.Load(program_, user_, environment_);
    EXPECT_EQ(record.GetInt(row.section, row.key), row.loaded) << row.key << " " << row.stored;
  }
  // A red-eye rectangle is taken only whole.
  for (const char* stored : {"1,2,3", "NotFound"}) {
    program_.WriteString("VideoEngine", "LastRedEyeRect", stored);
    CAppSettingsRecord record;
    record.Load(program_, user_, environment_);
    EXPECT_EQ(record.GetRedEyeRect().right, 0) << stored;
  }
  program_.WriteString("VideoEngine", "LastRedEyeRect", "1,2,30,40");
  CAppSettingsRecord record;
  record.Load(program_, user_, environment_);
  EXPECT_EQ(record.GetRedEyeRect().bottom, 40);
}

// The end of the run writes what changed and what the files lack; a value
// the record did not change never overwrites what another part of the
// program (the options) wrote meanwhile; values that are not kept, empty
// drives are not written.
TEST_F(AppSettingsRecordTest, SavingKeepsWhatOthersWroteDuringTheRun) {
  program_.WriteInt("Setup", "Timebase", 3);
  record_.Load(program_, user_, environment_);
  program_.WriteInt("Setup", "Timebase", 5);  // the options, during the run
  ASSERT_TRUE(record_.SetInt("CDBURN", "RecSpeed", 8));
  ASSERT_TRUE(record_.SetText("Drives", "Drive_3", "D:\\Music\\"));
  ASSERT_TRUE(record_.SetDouble("DSound", "MonitorVolume", 0.5));
  EXPECT_FALSE(record_.SetText("CDBURN", "RecSpeed", "x")) << "a number stays a number";
  record_.Save(program_, user_);

  EXPECT_EQ(program_.GetInt("Setup", "Timebase", 0), 5);
  EXPECT_EQ(program_.GetInt("CDBURN", "RecSpeed", 0), 8);
  EXPECT_EQ(program_.GetInt("Keyboard", "KeybVelocity", 0), 127) << "a missing key is written";
  EXPECT_EQ(program_.GetDouble("DSound", "MonitorVolume", 0.0), 0.5);
  EXPECT_EQ(std::string(program_.GetString("Drives", "Drive_3", "").GetString()), "D:\\Music\\");
  EXPECT_FALSE(program_.HasKey("FirstStart", "CheckedThumbcache"));
  EXPECT_FALSE(program_.HasKey("Path", "Pictures"));
  EXPECT_FALSE(program_.HasKey("VideoEngine", "LastRedEyeRect")) << "none was read or set";
  EXPECT_EQ(std::string(user_.GetString("Path", "Playlist", "").GetString()), "C:\\opt\\lumira\\My Photos");
  EXPECT_TRUE(user_.HasKey("Path", "BitmapSlideshow"));
  for (int drive = 0; drive < 26; ++drive) {
    if (drive == 3) continue;
    EXPECT_FALSE(program_.HasKey("Drives", ("Drive_" + std::to_string(drive)).c_str())) << drive;
  }

  CAppSettingsRecord again;
  again.Load(program_, user_, environment_);
  EXPECT_EQ(again.GetBinary("Backup", "LastBackup"), record_.GetBinary("Backup", "LastBackup")) << "16 bytes back";
}

}  // namespace
