#include "foundation/usage/CCRMDataManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "foundation/usage/CCRMInt.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/zip/CZipArchive.h"
#include "tests/support/FileReplacements.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string Linux(const CString& drivePath) {
  std::string path;
  EXPECT_TRUE(platform::ToLinuxPath(drivePath.str(), path));
  return path;
}

std::string IniPath() { return Linux(GetCRMCounterFilePath()); }

// The store as a fresh installation has it: a crm.ini with content and no
// crm.dat (the installer ships the starting crm.ini).
class CCRMDataManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    SetCRMStatisticsEnabled(true);
    ClearAllCRMCounters();
    ini_ = IniPath();
    dat_ = ini_.substr(0, ini_.size() - 3) + "dat";
    std::filesystem::remove(dat_);
    TempDir::read(ini_);
    std::filesystem::create_directories(std::filesystem::path(ini_).parent_path());
    Write("[SESSIONS]\r\n");
  }
  void TearDown() override {
    SetCRMStatisticsEnabled(true);
    std::filesystem::remove(dat_);
    std::filesystem::remove(ini_);
  }
  void Write(const std::string& content) {
    FILE* file = std::fopen(ini_.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }
  // A value as Python's configparser reads it from the archive.
  std::string FromArchive(const char* section, const char* key) {
    std::string out = RunProgram({"python3", "-c",
                                  "import configparser, subprocess, sys\n"
                                  "text = subprocess.run(['unzip', '-p', sys.argv[1], 'crm.ini'], "
                                  "capture_output=True).stdout.decode()\n"
                                  "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                                  "c.optionxform = str\n"
                                  "c.read_string(text)\n"
                                  "print(c.get(sys.argv[2], sys.argv[3], fallback='<missing>'))\n",
                                  dat_, section, key});
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string Stored(CCRMDataManager& manager, const char* section, const char* key) {
    return manager.ReadValue(section, key, "<missing>").GetString();
  }

  std::string ini_;
  std::string dat_;
};

TEST_F(CCRMDataManagerTest, ASessionEndsPackedInCrmDatWithoutChangingTheCurrentFolder) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip") && HaveProgram("python3"), "unzip, python3");
  const std::string folder = platform::CurrentLinuxFolder();
  {
    CCRMDataManager manager;
    EXPECT_TRUE(manager.IsSessionOpen());
    manager.GetData().m_modules.AutoDJ += 2;
    manager.GetData().m_webradio.Search += 3;
    manager.SetSkinName("Carbon");
    manager.WriteStatistics(false);
    EXPECT_TRUE(std::filesystem::exists(ini_)) << "kept after a write without removal";
    EXPECT_EQ(FromArchive("SESSIONS", "StartCount"), "1");
    EXPECT_EQ(FromArchive("SESSIONS", "EndCount"), "1");
    manager.StartSession();
    manager.GetData().m_webradio.Search += 1;
    manager.WriteStatistics(true);
    // The manager's own end would start and write another session.
    std::filesystem::remove(dat_ + ".keep");
    std::filesystem::copy_file(dat_, dat_ + ".keep");
  }
  std::filesystem::rename(dat_ + ".keep", dat_);
  EXPECT_EQ(platform::CurrentLinuxFolder(), folder);
  EXPECT_FALSE(std::filesystem::exists(ini_));
  EXPECT_EQ(RunProgram({"unzip", "-Z1", dat_}), "crm.ini\n");
  int code = -1;
  RunProgram({"unzip", "-tq", dat_}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FromArchive("SESSIONS", "StartCount"), "2");
  EXPECT_EQ(FromArchive("SESSIONS", "EndCount"), "2");
  EXPECT_EQ(FromArchive("SESSIONS2", "StartCount"), "2");
  EXPECT_EQ(FromArchive("MODULES", "AutoDJ"), "2");
  EXPECT_EQ(FromArchive("WEBRADIO", "Search"), "4");
  EXPECT_EQ(FromArchive("GUI", "Skin_Carbon"), "2") << "the skin name stays for the next session";
  EXPECT_EQ(FromArchive("WEBRADIO", "UpdateList"), "<missing>") << "a counter that stayed 0 is not written";
  EXPECT_EQ(FromArchive("MULTIUSER", "NumberOfTavikUsers"), "1");
  EXPECT_NE(FromArchive("MULTIUSER", "NumberOfWindowsUsers"), "<missing>");
  struct stat status {};
  ASSERT_EQ(::stat(dat_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "only its user reads the statistics";
}

TEST_F(CCRMDataManagerTest, TheNextSessionUnpacksTheStoreAndCountsOn) {
  {
    CCRMDataManager manager;
    manager.WriteStatistics(true);
  }
  ASSERT_TRUE(std::filesystem::exists(dat_));
  ASSERT_FALSE(std::filesystem::exists(ini_));
  CCRMDataManager manager;
  // The first session's start, a session started and closed by the end of
  // the first manager, and this one.
  EXPECT_EQ(Stored(manager, "SESSIONS", "StartCount"), "3");
  EXPECT_EQ(Stored(manager, "SESSIONS", "EndCount"), "2");
  EXPECT_NE(Stored(manager, "SESSIONS", "StartSessionFirst"), "<missing>");
  EXPECT_EQ(manager.GetData().m_firstSession.GetString(), Stored(manager, "SESSIONS", "StartSessionFirst"));
}

TEST_F(CCRMDataManagerTest, CountersFlushedWhileOnlyTheArchiveExistsAddToIt) {
  {
    CCRMDataManager manager;
    manager.GetData().m_modules.AutoDJ = 4;
  }
  ASSERT_FALSE(std::filesystem::exists(ini_));
  SetCRMStatisticsEnabled(true);
  {
    // Counted before the next session's manager exists.
    CCRMInt early(15, "AutoDJ");
    early += 3;
  }
  ASSERT_TRUE(std::filesystem::exists(ini_));
  CCRMDataManager manager;
  EXPECT_EQ(Stored(manager, "MODULES", "AutoDJ"), "7");
  EXPECT_EQ(Stored(manager, "SESSIONS", "StartCount"), "2");
  // Opening again adds nothing twice.
  manager.WriteStatistics(false);
  manager.OpenStore();
  EXPECT_EQ(Stored(manager, "MODULES", "AutoDJ"), "7");
  EXPECT_EQ(Stored(manager, "SESSIONS", "StartCount"), "2");
  EXPECT_FALSE(std::filesystem::exists(ini_ + ".packed"));
}

// Counters flushed while only the archive existed are added to it on the
// next start. On a full disk the sum cannot be written: crm.ini then keeps
// its own counts instead of taking the archive's alone, and nothing of the
// unpacking is left beside it.
TEST_F(CCRMDataManagerTest, AnUnpackingOnAFullDiskKeepsTheCountsOfBoth) {
  const std::string folder = std::filesystem::path(ini_).parent_path();
  const int code = lumira::test::ExitCodeOnSmallDisk(folder, 256 << 10, [&] {
    Write("[SESSIONS]\r\n");  // the installed store, on the small disk
    {
      CCRMDataManager manager;
      manager.GetData().m_modules.AutoDJ = 4;
    }
    SetCRMStatisticsEnabled(true);
    {
      CCRMInt early(15, "AutoDJ");
      early += 3;
    }
    if (!std::filesystem::exists(ini_) || !std::filesystem::exists(dat_)) return 1;
    if (!lumira::test::FillDiskLeaving(folder, 4096)) return lumira::test::kCannotArrange;
    {
      CCRMDataManager manager;
      const std::string text = TempDir::read(ini_);
      if (text.find("AutoDJ=3") == std::string::npos && text.find("AutoDJ=7") == std::string::npos) return 2;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        // The settings functions keep a lock file beside each file they
        // wrote, this program's unpacking too; the next writer of crm.ini
        // clears it once this program is gone.
        const bool ownLock =
            name == ".crm.ini.lock" || name.rfind(".crm.ini.~" + std::to_string(::getpid()) + ".", 0) == 0;
        if (name != "crm.ini" && name != "crm.dat" && name != "filler" && !ownLock) {
          std::fprintf(stderr, "left beside crm.ini: %s\n", name.c_str());
          return 3;
        }
      }
      std::filesystem::remove(folder + "/filler");
    }
    return 0;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "1: no store to begin with, 2: crm.ini lost its own counts, 3: a temporary stayed";
}

// A session's start writes a score of values, every start of the program:
// in one replacement of the file, not one (with its flush to the disk) a
// value. Counts another running program adds meanwhile wait for it and
// are kept.
TEST_F(CCRMDataManagerTest, ASessionsStartWritesItsValuesInOneGo) {
  Write("[SESSIONS]\r\nStartCount=4\r\n");
  lumira::test::FileReplacements replacements(ini_);
  ASSERT_TRUE(replacements.Watching());
  CCRMDataManager manager;
  EXPECT_EQ(replacements.Count(), 1);
  EXPECT_EQ(Stored(manager, "SESSIONS", "StartCount"), "5");
  EXPECT_NE(Stored(manager, "SESSIONS", "StartSessionFirst"), "<missing>");
  EXPECT_NE(Stored(manager, "SYSTEM", "Screen"), "<missing>");
  // Two sessions starting at once, as two programs would: no start is lost.
  CCRMDataManager second;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    std::thread other([&second] { second.StartSession(); });
    manager.StartSession();
    other.join();
  }
  EXPECT_EQ(Stored(manager, "SESSIONS", "StartCount"), std::to_string(6 + 2 * kRounds));
}

TEST_F(CCRMDataManagerTest, StoredValuesAreReadAsTheirLeadingDigits) {
  const struct {
    const char* stored;  // null: no EndCount stored
    const char* after;
  } cases[] = {{nullptr, "1"}, {"12", "13"}, {"12x", "13"}, {"x12", "1"}, {"+5", "1"}, {"-4", "1"}};
  for (const auto& c : cases) {
    std::filesystem::remove(dat_);
    Write(c.stored ? std::string("[SESSIONS]\r\nEndCount=") + c.stored + "\r\n" : "[SESSIONS]\r\n");
    CCRMDataManager manager;
    manager.WriteStatistics(false);
    EXPECT_EQ(Stored(manager, "SESSIONS", "EndCount"), c.after) << (c.stored ? c.stored : "none");
  }
}

TEST_F(CCRMDataManagerTest, ASecondCodePageIsNotedWhenTheFirstDiffers) {
  const struct {
    const char* firstCodePage;  // null: ACP_1 missing
    const char* secondAfter;
  } cases[] = {{"1252", "65001"}, {nullptr, "<missing>"}, {"0", "<missing>"}, {"65001", "<missing>"}};
  for (const auto& c : cases) {
    std::filesystem::remove(dat_);
    Write(c.firstCodePage ? std::string("[SYSTEM]\r\nACP_1=") + c.firstCodePage + "\r\n" : "[SESSIONS]\r\n");
    CCRMDataManager manager;
    EXPECT_EQ(Stored(manager, "SYSTEM", "ACP_2"), c.secondAfter) << (c.firstCodePage ? c.firstCodePage : "none");
    EXPECT_EQ(Stored(manager, "SYSTEM", "ACP_1"), c.firstCodePage ? c.firstCodePage : "<missing>");
  }
}

TEST_F(CCRMDataManagerTest, ValuesWithLineBreaksKeepOneLine) {
  CCRMDataManager manager;
  manager.WriteValue("NOTES", "Text", "first\r\nsecond");
  EXPECT_NE(TempDir::read(ini_).find("Text=first\\nsecond"), std::string::npos);
  EXPECT_EQ(Stored(manager, "NOTES", "Text"), "first\r\nsecond");
}

TEST_F(CCRMDataManagerTest, WithoutAnyStoreNothingOfTheSessionIsWritten) {
  std::filesystem::remove(ini_);
  CCRMDataManager manager;
  EXPECT_FALSE(manager.IsSessionOpen());
  manager.GetData().m_import.Dialog = 4;
  manager.WriteStatistics(false);
  EXPECT_FALSE(std::filesystem::exists(ini_));
  EXPECT_FALSE(std::filesystem::exists(dat_));
  EXPECT_EQ(manager.GetData().m_import.Dialog, 0) << "the counters are cleared all the same";
}

TEST_F(CCRMDataManagerTest, AStoreTooLargeForStatisticsIsNotUnpacked) {
  TempDir scratch;
  const std::string big = scratch.write("crm.ini", "[SESSIONS]\r\n" + std::string(17u << 20, ' '));
  {
    CZipArchive zip;
    zip.Open(platform::ToDrivePath(dat_).c_str(), CZipArchive::zipCreate);
    ASSERT_TRUE(zip.AddNewFile(platform::ToDrivePath(big).c_str(), -1, false));
    zip.Close();
  }
  std::filesystem::remove(ini_);
  Write("");
  CCRMDataManager manager;
  EXPECT_FALSE(manager.IsSessionOpen());
  EXPECT_EQ(std::filesystem::file_size(ini_), 0u);
}

TEST_F(CCRMDataManagerTest, FilesAreCountedUnderTheirTypeKeys) {
  CCRMDataManager manager;
  const auto file = [](const char* path, DWORD type = 0, bool folder = false, bool region = false) {
    CCRMFileFacts facts;
    facts.path = path;
    facts.mediaType = type;
    facts.folder = folder;
    facts.region = region;
    return facts;
  };
  const struct {
    CCRMFileFacts facts;
    const char* key;
  } cases[] = {
      {file("C:\\p\\photo.JpG"), "JPG"},
      {file("C:\\p\\movie.mpeg4x"), "MPEG4X"},  // 6 characters once the dot is dropped
      {file("C:\\p\\movie.mpeg4xy"), ""},       // longer than 6
      {file("C:\\p\\track.001"), ""},     // digits only
      {file("C:\\p\\noextension"), ""},
      {file("C:\\p.d\\noextension"), ""},  // the dot belongs to the folder
      {file("C:\\p\\album", 25, true), "FOLDER"},
      {file("http://radio", 22), "RADIO"},
      {file("http://radio", 35), "RADIO"},
      {file("upnp://x.mp3", 36), "UPNP"},
      {file("C:\\p\\a.mp3", 0, false, true), "REGION"},
  };
  for (const auto& c : cases) EXPECT_STREQ(CCRMDataManager::GetTypeKey(c.facts), c.key) << c.facts.path.GetString();

  manager.CountPlaylistFile(file("C:\\m\\a.mp3"), true);
  manager.CountPlaylistFile(file("C:\\m\\b.mp3"), false);
  manager.CountPlaylistFile(file("C:\\m\\c.001"), false);
  manager.CountFile(file("C:\\m\\a.mp3"));
  manager.CountPrintSize(10, 15);
  manager.CountImportDevice("Camera X");
  manager.WriteStatistics(false);
  EXPECT_EQ(Stored(manager, "PLAYLIST", "MP3-DnD"), "1");
  EXPECT_EQ(Stored(manager, "PLAYLIST", "MP3"), "1");
  EXPECT_EQ(Stored(manager, "PLAYED_TYPES", "MP3"), "1");
  EXPECT_EQ(Stored(manager, "PRINT", "00010x00015"), "1");
  EXPECT_EQ(Stored(manager, "IMPORT_DEVICES", "Camera X"), "1");
}

TEST(CCRMDataManager, PicturesAreClassedByTheNearestMegapixel) {
  const struct {
    UINT width;
    UINT height;
    const char* key;
  } cases[] = {
      {3449999, 1, "03_MegaPixel"}, {3500000, 1, "04_MegaPixel"}, {499999, 1, "00_MegaPixel"},
      {500000, 1, "01_MegaPixel"},  {15000, 10000, "99_MegaPixel"}, {98500000, 1, "99_MegaPixel"},
      {4000, 3000, "12_MegaPixel"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CCRMDataManager::GetMegaPixelKey(c.width, c.height), c.key) << c.width << "x" << c.height;
}

TEST_F(CCRMDataManagerTest, ImportAndPrintTracesCountHowTheyBeganAndEnded) {
  CCRMDataManager manager;
  CCRMStateImport& import = manager.GetImportState();
  import.BeginTrace1();  // from the import button, never finished
  import.BeginTrace3();  // from the menu
  import.EndTrace2();    // ended by the camera import
  import.EndTrace1();    // no trace running: nothing
  CCRMStatePrint& print = manager.GetPrintState();
  print.BeginTrace2();
  print.EndTrace3();
  print.BeginTrace1();
  print.EndTrace1();
  manager.WriteStatistics(false);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } rows[] = {
      {"IMPORT", "Trace_Unfinished", "1"},        {"IMPORT", "Trace_Menu_Device", "1"},
      {"IMPORT", "Trace_Button_Import_DB", "<missing>"}, {"PRINT", "Trace_Button_Print_Pagora", "1"},
      {"PRINT", "Trace_Button_Copy_Local", "1"},  {"PRINT", "Trace_Unfinished", "<missing>"},
  };
  for (const auto& row : rows) EXPECT_EQ(Stored(manager, row.section, row.key), row.value) << row.key;
}

// A hundred packing children killed at random points (about 20 s): fewer
// would leave most points of a pack untried.
TEST_F(CCRMDataManagerTest, AKillWhilePackingAlwaysLeavesAReadableArchive) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  {
    CCRMDataManager manager;
    manager.WriteStatistics(false);
  }
  std::mt19937 random(5);
  for (int attempt = 0; attempt < 100; ++attempt) {
    int lines[2];
    ASSERT_EQ(pipe(lines), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(lines[0]);
      CCRMDataManager manager;
      for (;;) {
        manager.GetData().m_modules.AutoDJ = 1;
        manager.WriteStatistics(attempt % 2 == 0);
        manager.StartSession();
        if (write(lines[1], "x", 1) != 1) _exit(1);
      }
    }
    close(lines[1]);
    // Let the child run a random number of packs, then kill it at some point
    // of the next one.
    char byte = 0;
    const int rounds = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < rounds; ++i) ASSERT_EQ(read(lines[0], &byte, 1), 1);
    const timespec pause{0, static_cast<long>(random() % 2000000)};
    nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(lines[0]);
    int code = -1;
    RunProgram({"unzip", "-tq", dat_}, &code);
    ASSERT_EQ(code, 0) << "attempt " << attempt;
  }
}

TEST(CCRMDataManager, RunTimesOfTheProcessAreKnown) {
  LONG run = -1;
  LONG cpu = -1;
  ASSERT_TRUE(CCRMDataManager::GetRunTimes(run, cpu));
  EXPECT_GE(run, 0);
  EXPECT_LT(run, 3600) << "the test process started just now";
  EXPECT_GE(cpu, 0);
  EXPECT_LE(cpu, run + 1);
}

}  // namespace
