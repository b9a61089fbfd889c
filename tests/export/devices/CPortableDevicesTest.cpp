/*
 * Checks the list of portable devices, which is put together from plug-ins, drives and a file of
 * special drives. The fixture maps drive letters to folders of a temporary directory and installs
 * a test clock, so no real device or waiting is needed. Timed work runs in two steps: the clock is
 * moved forward, then the waiting messages are pumped, and without the pump no timer would be seen
 * to fire. The later tests hand the list to a watch that turns device events into rescans, and
 * check the encoder settings used for music.
 */
#include "export/devices/CPortableDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/encoders/CEncsSetProc.h"
#include "export/devices/CPortableDeviceWatch.h"
#include "export/devices/CRemoveDeviceMap.h"
#include "export/devices/CRvPExtern.h"
#include "platform/devices/DeviceChange.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/DevicePluginTestSupport.h"
#include "tests/export/devices/FolderDriveFacts.h"

namespace {

namespace fs = std::filesystem;

// The conflict handler is a plain function without a context argument, so the names it receives go
// to a global. It outlives a single test and has to be cleared before use.
std::vector<std::string> g_conflicts;
void RecordConflict(const char* fileName) { g_conflicts.emplace_back(fileName); }

class CPortableDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&m_clock);
    g_conflicts.clear();
    CRvPExtern::SetVersionConflictHandler(RecordConflict);
    for (char letter : {'C', 'E', 'F', 'G'}) {
      const fs::path folder = m_root.path() / std::string(1, letter);
      fs::create_directories(folder);
      // The last value is true for E and F only. C and G are both added as not removable, so G can
      // get into the list only through the special drives file written below.
      m_drives.Add(letter, {folder.string(), letter == 'E' ? "CARD" : "", letter == 'E' || letter == 'F'});
    }
    m_special = m_root.write("SpecialPortables", "<PortableDeviceList><PortableByDrive Drive=\"G\">"
                                                 "<InitialState Name=\"Camera\"/></PortableByDrive>"
                                                 "</PortableDeviceList>");
  }
  void TearDown() override {
    // The handler and the clock are installed program-wide, and m_clock is a member that dies
    // after TearDown. Taking both out here keeps a later test from reaching a destroyed clock.
    CRvPExtern::SetVersionConflictHandler(nullptr);
    platform::Clock::Install(nullptr);
  }
  std::vector<std::string> Names(CPortableDevices& devices) {
    std::vector<std::string> names;
    for (int i = 0; i < devices.GetCount(); ++i) {
      std::string name;
      EXPECT_EQ(devices.GetDeviceName(i, name), 1);
      names.push_back(name);
    }
    return names;
  }

  CWinApp m_app{"PortableDevicesTest"};
  platform::TestClock m_clock{1000};
  lumira::test::TempDir m_root;
  // Must stay below m_root, because members are built in order of declaration and this one asks
  // m_root for the log's path.
  lumira::test::ScopedEnv m_log{"LUMIRA_TEST_PLUGIN_LOG", m_root.file("plugin.log")};
  lumira::test::FolderDriveFacts m_drives;
  std::string m_special;
};

TEST_F(CPortableDevicesTest, PluginsAndDrivesAreListedOnceEach) {
  const struct {
    const char* pluginDrive;
    std::vector<std::string> names;
  } rows[] = {
      // The fixed disk C: is no portable device; G: is a special one.
      {"", {"WMD2: Test player", "Storage media: CARD (E:)", "Storage media:  (F:)", "Camera (G:)"}},
      // The player is drive E: as well: listed once, as the player.
      {"E", {"WMD2: Test player (E:)", "Storage media:  (F:)", "Camera (G:)"}},
      // A special drive takes the place of the player on it.
      {"G", {"Storage media: CARD (E:)", "Storage media:  (F:)", "Camera (G:)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pluginDrive);
    g_conflicts.clear();
    // Set before the list is built, since the list is already filled when the constructor returns.
    // The empty string in the first row gives the player no drive letter.
    lumira::test::ScopedEnv drive("LUMIRA_TEST_PLUGIN_DRIVE", row.pluginDrive);
    CPortableDevices devices(m_drives, platform::ToDrivePath(m_special));
    EXPECT_EQ(Names(devices), row.names);
    EXPECT_EQ(g_conflicts, (std::vector<std::string>{lumira::test::kNoInitPlugin}))
        << "the refused plug-in is reported, the other still loads";
  }
}

TEST_F(CPortableDevicesTest, OpenedDevicesOutliveTheListAndBadIndexesOpenNothing) {
  CPortableDevices devices(m_drives, platform::ToDrivePath(m_special));
  const int count = devices.GetCount();
  ASSERT_EQ(count, 4);
  IRvPDevice* device = nullptr;
  std::string name;
  // The two nearest indexes outside the valid range 0 to count - 1. Both calls answer 0, and
  // device keeps its null.
  for (int index : {-1, count}) {
    EXPECT_EQ(devices.OpenDevice(&device, index), 0);
    EXPECT_EQ(devices.GetDeviceName(index, name), 0);
  }
  EXPECT_EQ(device, nullptr);

  IRvPDevice* player = nullptr;
  ASSERT_EQ(devices.OpenDevice(&player, 0), 1);
  IRvPDevice* card = nullptr;
  ASSERT_EQ(devices.OpenDevice(&card, 1), 1);
  // Rebuilds the list while two of its former devices are still held. The caller's references
  // alone keep player and card usable in the calls that follow.
  devices.Refresh();
  const char* display = nullptr;
  const char* canonical = nullptr;
  EXPECT_EQ(player->GetNames(&display, &canonical), RVP_OK);
  EXPECT_STREQ(canonical, "test-player-1");
  EXPECT_EQ(card->GetNames(&display, &canonical), RVP_OK);
  EXPECT_STREQ(display, "Storage media: CARD (E:)");
  player->Release();
  card->Release();
  // The plug-in record dropped by Refresh cannot go while player is held. One removal period after
  // the release, the pumped tick has to find it free, which leaves the map empty.
  m_clock.AdvanceMilliseconds(CRvPExtern::kRemovalPeriodMilliseconds);
  lumira::test::PumpMessages();
  EXPECT_EQ(GetRemoveDeviceMap().GetCount(), 0);
}

TEST_F(CPortableDevicesTest, ABurstOfDeviceEventsRescansOnceAndSeesTheNewCard) {
  auto devices = std::make_unique<CPortableDevices>(m_drives, platform::ToDrivePath(m_special));
  // Taken before the move: the watch becomes owner of the same heap object, so this reference
  // stays valid for as long as watch lives.
  CPortableDevices& list = *devices;
  CPortableDeviceWatch watch(std::move(devices));
  EXPECT_EQ(list.GetCount(), 4);

  const fs::path card = m_root.path() / "H";
  fs::create_directories(card);
  m_drives.Add('H', {card.string(), "NEW", true});
  // With S as the settle time, events come at 0, S/2 and S, and the loop ends at 3S/2. A wait
  // counted from the first event would have ended at S, so a rescan count of 0 proves that each
  // event starts the wait anew.
  for (WPARAM event : {DBT_DEVICEARRIVAL, DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}) {
    watch.OnDeviceChange(event, 0);
    m_clock.AdvanceMilliseconds(CPortableDeviceWatch::kSettleMilliseconds / 2);
    lumira::test::PumpMessages();
  }
  EXPECT_EQ(watch.GetRescanCount(), 0) << "the burst is still going on";
  m_clock.AdvanceMilliseconds(CPortableDeviceWatch::kSettleMilliseconds);
  lumira::test::PumpMessages();
  EXPECT_EQ(watch.GetRescanCount(), 1);
  EXPECT_EQ(list.GetCount(), 5);
  std::string name;
  EXPECT_EQ(list.GetDeviceName(4, name), 1);
  EXPECT_EQ(name, "Storage media: NEW (H:)");
  // Ten more settle times without an event must add no rescan: the timer fires once and does not
  // repeat.
  m_clock.AdvanceMilliseconds(10 * CPortableDeviceWatch::kSettleMilliseconds);
  lumira::test::PumpMessages();
  EXPECT_EQ(watch.GetRescanCount(), 1);
}

TEST_F(CPortableDevicesTest, TwoWatchesEachKeepTheirOwnSettleTimer) {
  auto first = std::make_unique<CPortableDevices>(m_drives, platform::ToDrivePath(m_special));
  auto second = std::make_unique<CPortableDevices>(m_drives, platform::ToDrivePath(m_special));
  CPortableDeviceWatch a(std::move(first));
  CPortableDeviceWatch b(std::move(second));
  a.OnDeviceChange(DBT_DEVICEARRIVAL, 0);
  m_clock.AdvanceMilliseconds(CPortableDeviceWatch::kSettleMilliseconds / 2);
  lumira::test::PumpMessages();
  b.OnDeviceChange(DBT_DEVICEARRIVAL, 0);
  // The first watch has now waited S/2 + S/2 + 1, which reaches S even if S is odd and the halves
  // round down: for S = 5, 2 + 2 + 1 = 5. The second has waited only S/2 + 1 and must not have
  // fired yet.
  m_clock.AdvanceMilliseconds(CPortableDeviceWatch::kSettleMilliseconds / 2 + 1);
  lumira::test::PumpMessages();
  EXPECT_EQ(a.GetRescanCount(), 1) << "the later watch's event does not take the first one's timer";
  EXPECT_EQ(b.GetRescanCount(), 0);
  m_clock.AdvanceMilliseconds(CPortableDeviceWatch::kSettleMilliseconds);
  lumira::test::PumpMessages();
  EXPECT_EQ(a.GetRescanCount(), 1);
  EXPECT_EQ(b.GetRescanCount(), 1);
}

TEST_F(CPortableDevicesTest, MusicForDevicesIsConvertedWithTheDeviceExportSettings) {
  // The encoder settings object is shared by the whole program. Putting it in the rip context
  // first makes it visible if building the list left another context behind.
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  CPortableDevices devices(m_drives, platform::ToDrivePath(m_special));
  EXPECT_EQ(devices.GetEncoderSettings().type, static_cast<DWORD>(kEncoderLame));
  EXPECT_EQ(GetEncoderBitRate(&devices.GetEncoderSettings()), 128000u);
  EXPECT_EQ(CEncsSetProc::Get().m_context, CEncsSetProc::kRip) << "the program's context is given back";
}

}  // namespace
