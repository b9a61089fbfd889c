/*
 * Checks how a plug-in library is loaded, asked for devices and unloaded again. A record stands
 * for one plug-in; when its last reference goes while a plug-in object is still alive, the record
 * is parked in a shared map, so the code behind that object stays mapped. A timer tick, or the
 * calls made at the program's end, later decide what becomes of parked records. The test plug-in
 * writes its start, exit and unload to a log file, and the tests read that log to see what
 * happened and in which order.
 */
#include "export/devices/CRvPExtern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/devices/CRemoveDeviceMap.h"
#include "export/devices/CRvPAppInfo.h"
#include "platform/kernel/Modules.h"
#include "tests/export/devices/DevicePluginTestSupport.h"

namespace {

using lumira::test::CountLines;
using lumira::test::PluginLog;
using lumira::test::PumpMessages;

std::vector<std::string> g_externConflicts;
void RecordExternConflict(const char* fileName) { g_externConflicts.emplace_back(fileName); }

class CRvPExternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&m_clock);
    g_externConflicts.clear();
    CRvPExtern::SetVersionConflictHandler(RecordExternConflict);
  }
  void TearDown() override {
    CRvPExtern::SetVersionConflictHandler(nullptr);
    platform::Clock::Install(nullptr);
  }
  // The result of remove is ignored on purpose: before the first plug-in call there may be no log
  // to delete.
  void ClearLog() { std::remove(m_folder.file("plugin.log").c_str()); }
  std::vector<std::string> Log() { return PluginLog(m_folder); }

  // The record's first device, with the reference that belongs to the caller.
  static IRvPDevice* FirstDevice(CRvPExtern& record) {
    IRvPDeviceEnum* devices = record.EnumDevices(1);
    if (!devices) return nullptr;
    IRvPDevice* device = nullptr;
    // The enumerator is released in either case. The device returned here holds its own reference,
    // so it lives on without the enumerator.
    if (devices->Next(&device) != RVP_OK) device = nullptr;
    devices->Release();
    return device;
  }

  CWinApp m_app{"DevicePluginTest"};
  platform::TestClock m_clock{1000};
  lumira::test::TempDir m_folder;
  // Declared after m_folder, whose path it needs when it is built.
  lumira::test::ScopedEnv m_log{"LUMIRA_TEST_PLUGIN_LOG", m_folder.file("plugin.log")};
};

TEST_F(CRvPExternTest, TheProgramTakesPluginVersionsWhoseUpperHalfIsFive) {
  // The versions are hexadecimal texts, and the upper 16 bits decide: 4ffff has 4 there, 50000 to
  // 5ffff have 5, and 60000 has 6.
  const struct {
    const char* version;
    bool accepted;
  } rows[] = {
      {"4ffff", false},  // below the family
      {"50000", true},   // the program's rule is looser than the plug-in's
      {"50001", true},
      {"5ffff", true},
      {"60000", false},  // the next family
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    ClearLog();
    g_externConflicts.clear();
    lumira::test::ScopedEnv version("LUMIRA_TEST_PLUGIN_VERSION", row.version);
    auto* record = new CRvPExtern(lumira::test::kTestPlayerPlugin);
    // A new record does not count its creator, so a reference is taken at once. The single Release
    // below is then the last one and starts the unloading.
    record->AddRef();
    EXPECT_EQ(record->IsLoaded(), row.accepted);
    EXPECT_EQ(record->HasDeviceManager(), row.accepted);
    EXPECT_EQ(g_externConflicts.size(), row.accepted ? 0u : 1u);
    record->Release();
    EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
    const std::vector<std::string> log = Log();
    // Expected for the refused versions too: a plug-in that was turned down after its start must
    // still be ended and unloaded like an accepted one.
    EXPECT_EQ(CountLines(log, "exit 0"), 1) << "the plug-in lets go of the program's identity object";
    EXPECT_EQ(CountLines(log, "unload 0"), 1);
  }
}

TEST_F(CRvPExternTest, ThePluginTakesHostVersionsFrom50001To5FFFF) {
  // Loads the library directly, without a record, so that the plug-in's own version check is
  // tested and not the program's.
  HMODULE library = LoadLibrary(lumira::test::PluginPath(lumira::test::kTestPlayerPlugin).c_str());
  ASSERT_NE(library, nullptr);
  auto initialize = reinterpret_cast<IRvPInitializeFunction>(GetProcAddress(library, kIRvPInitializeExport));
  auto exitPlugin = reinterpret_cast<IRvPExitFunction>(GetProcAddress(library, kIRvPExitExport));
  ASSERT_NE(initialize, nullptr);
  ASSERT_NE(exitPlugin, nullptr);
  const struct {
    uint32_t version;
    int32_t answer;
  } rows[] = {
      {0x50000u, RVP_VERSION_REFUSED}, {0x50001u, RVP_OK}, {0x5FFFFu, RVP_OK}, {0x60000u, RVP_VERSION_REFUSED}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    auto* host = new CRvPAppInfo(row.version);
    IRvPAppInfo* plugin = nullptr;
    EXPECT_EQ(initialize(&plugin, host), row.answer);
    // The plug-in's identity object must be handed out exactly when the answer is OK. A refusal
    // leaves the pointer null, so there is nothing to release.
    EXPECT_EQ(plugin != nullptr, row.answer == RVP_OK);
    if (plugin) plugin->Release();
    host->Release();
  }
  IRvPAppInfo* plugin = nullptr;
  EXPECT_EQ(initialize(&plugin, nullptr), RVP_VERSION_REFUSED) << "no identity object of the program";
  EXPECT_EQ(plugin, nullptr);
  // Called while the library is still mapped, as the function lies inside it. The objects of both
  // sides have been released by then.
  exitPlugin();
  FreeLibrary(library);
}

TEST_F(CRvPExternTest, APluginWithoutTheStartExportIsRefusedAndReported) {
  auto* record = new CRvPExtern(lumira::test::kNoInitPlugin);
  record->AddRef();
  EXPECT_FALSE(record->IsLoaded());
  IRvPDevice* device = nullptr;
  // A record that failed to load can still be asked for a device. It answers with a code and
  // leaves the pointer null, so callers need not check IsLoaded first.
  EXPECT_EQ(record->GetDevice(&device, "test-player-1"), RVP_NOT_SUPPORTED);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(g_externConflicts, (std::vector<std::string>{lumira::test::kNoInitPlugin}));
  record->Release();
}

TEST_F(CRvPExternTest, OnlyFilesOfTheProgramFolderAreLoaded) {
  const std::string elsewhere = m_folder.file("IRvP_TestPlayer.so");
  // The third name is the full path of a plug-in that does load under its bare file name. Its
  // refusal shows that the form of the name decides, not whether the file exists.
  for (const std::string& name : {std::string("../IRvP_TestPlayer.so"), std::string("sub\\IRvP_TestPlayer.so"),
                                  lumira::test::PluginPath(lumira::test::kTestPlayerPlugin), elsewhere}) {
    SCOPED_TRACE(name);
    auto* record = new CRvPExtern(name.c_str());
    record->AddRef();
    EXPECT_FALSE(record->IsLoaded());
    record->Release();
  }
  // A name refused this way is not reported as a version conflict, and no plug-in code has run, as
  // the log has no start entry.
  EXPECT_TRUE(g_externConflicts.empty());
  EXPECT_EQ(CountLines(Log(), "init"), 0);
}

TEST_F(CRvPExternTest, AReleasedRecordUnloadsAtOnceWhenNothingLives) {
  auto* record = new CRvPExtern(lumira::test::kTestPlayerPlugin);
  record->AddRef();
  ASSERT_TRUE(record->HasDeviceManager());
  record->Release();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
  // The whole log is compared, so the order counts as well: the plug-in's exit runs before its
  // library is unloaded.
  EXPECT_EQ(Log(), (std::vector<std::string>{"init 50001", "exit 0", "unload 0"}));
}

TEST_F(CRvPExternTest, AHeldDeviceParksTheRecordUntilATickAfterItsRelease) {
  auto* record = new CRvPExtern(lumira::test::kTestPlayerPlugin);
  record->AddRef();
  IRvPDevice* device = FirstDevice(*record);
  ASSERT_NE(device, nullptr);
  // The test's only reference to the record ends here, so from now on it is watched through the
  // map and not through the pointer.
  record->Release();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 1) << "parked while the device lives";

  // A tick that finds the device alive must leave the record parked and the library loaded.
  m_clock.AdvanceMilliseconds(CRvPExtern::kRemovalPeriodMilliseconds);
  PumpMessages();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 1);
  EXPECT_EQ(CountLines(Log(), "unload"), 0);

  const char* display = nullptr;
  const char* canonical = nullptr;
  EXPECT_EQ(device->GetNames(&display, &canonical), RVP_OK) << "the plug-in's code is still there";
  device->Release();
  // Releasing the device does not unload by itself. Release runs inside the plug-in's code, so the
  // library can go only later, from a tick outside it.
  m_clock.AdvanceMilliseconds(CRvPExtern::kRemovalPeriodMilliseconds);
  PumpMessages();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"init 50001", "exit 0", "unload 0"})) << "unloaded once, with no object";

  m_clock.AdvanceMilliseconds(3 * CRvPExtern::kRemovalPeriodMilliseconds);
  PumpMessages();
  EXPECT_EQ(CountLines(Log(), "unload"), 1) << "the timer stopped";
}

TEST_F(CRvPExternTest, AtTheEndAPluginWithALiveObjectStaysMapped) {
  auto* record = new CRvPExtern(lumira::test::kTestPlayerPlugin);
  record->AddRef();
  IRvPDevice* device = FirstDevice(*record);
  ASSERT_NE(device, nullptr);
  record->Release();
  // Drain empties the map without ending or unloading the plug-in. The library stays mapped for
  // the rest of the process, so the held device can still be called and released.
  GetRemoveDeviceMap().Drain();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
  EXPECT_EQ(CountLines(Log(), "exit"), 0);
  EXPECT_EQ(CountLines(Log(), "unload"), 0);
  const char* display = nullptr;
  const char* canonical = nullptr;
  EXPECT_EQ(device->GetNames(&display, &canonical), RVP_OK);
  EXPECT_STREQ(canonical, "test-player-1");
  device->Release();
}

TEST_F(CRvPExternTest, TheProgramsEndUnloadsWhatMayGoAndKeepsWhatIsHeld) {
  auto* record = new CRvPExtern(lumira::test::kTestPlayerPlugin);
  record->AddRef();
  IRvPDevice* device = FirstDevice(*record);
  ASSERT_NE(device, nullptr);
  record->Release();
  // Drops the start entry, so that the comparison at the end sees only what the program's end
  // adds.
  ClearLog();

  // Unlike Drain, this keeps a held record in the map, so the call can be repeated once the device
  // is gone.
  GetRemoveDeviceMap().EndOfProgram();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 1) << "a plug-in with a live device stays parked and mapped";
  EXPECT_EQ(CountLines(Log(), "exit"), 0);
  const char* display = nullptr;
  const char* canonical = nullptr;
  EXPECT_EQ(device->GetNames(&display, &canonical), RVP_OK);

  device->Release();  // no removal tick comes after this at the end
  // The second call does the work of the missing tick: nothing is alive now, so the plug-in exits,
  // is unloaded and leaves the map.
  GetRemoveDeviceMap().EndOfProgram();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"exit 0", "unload 0"}));
}

}  // namespace
