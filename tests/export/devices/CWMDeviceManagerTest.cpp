/*
 * Drives the plug-in's entry object the way the program would, against a scripted list of
 * connected players instead of real devices. The first test covers the handshake: host versions
 * are accepted or refused, and an accepted one yields an identity object that the caller must
 * release. The second takes a manager, lists the players, finds them again by canonical name and
 * reads their drive letter. Every object handed out is released again, because the unload answer
 * checked before and after depends on it.
 */
#include "plugins/IRvP_WmDevice/CWMDeviceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CIRvPWmDeviceApp.h"
#include "export/devices/CRvPAppInfo.h"
#include "tests/export/devices/WmDeviceTree.h"

namespace {

using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

TEST(CWMDeviceManagerTest, ThePluginChecksTheProgramAndLetsGoOfIt) {
  ListedPlayers players;
  CIRvPWmDeviceApp app(players);
  // The accepted range runs from 0x50001 to 0x5FFFF inclusive; the rows sit on both ends and one
  // step outside each.
  const struct {
    uint32_t version;
    int32_t answer;
  } rows[] = {
      {0x50000u, RVP_VERSION_REFUSED}, {0x50001u, RVP_OK}, {0x5FFFFu, RVP_OK}, {0x60000u, RVP_VERSION_REFUSED}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    auto* host = new CRvPAppInfo(row.version);
    IRvPAppInfo* plugin = nullptr;
    EXPECT_EQ(app.Initialize(&plugin, host), row.answer);
    if (plugin) {
      uint32_t version = 0;
      const char* name = nullptr;
      EXPECT_EQ(plugin->GetVersion(&version, &name), RVP_OK);
      EXPECT_EQ(version, kRvPVersion);
      EXPECT_STREQ(name, "IRvPWMDll");
      // Pointer and length start non-zero, so the null and 0 expected below prove that the refused
      // call cleared them.
      const BYTE* key = reinterpret_cast<const BYTE*>(1);
      int32_t length = 1;
      EXPECT_EQ(plugin->GetChannelCredentials(&key, &length, &key, &length), RVP_NOT_SUPPORTED);
      EXPECT_EQ(key, nullptr);
      EXPECT_EQ(length, 0);
      plugin->Release();
    }
    host->Release();
  }
  IRvPAppInfo* plugin = nullptr;
  EXPECT_EQ(app.Initialize(&plugin, nullptr), RVP_VERSION_REFUSED);
  app.Exit();  // the program's identity object goes; LeakSanitizer sees it
}

TEST(CWMDeviceManagerTest, PlayersAreListedAndFoundAgainByTheirCanonicalName) {
  ListedPlayers players;
  // The second player has no serial number, so its display name with the prefix, "WMD2: Phone",
  // has to serve as its canonical name.
  players.devices = {{"Walkman (E:)", "SN-0042"}, {"Phone", ""}};
  CIRvPWmDeviceApp app(players);
  IRvPDeviceManager* manager = nullptr;
  ASSERT_EQ(app.GetDeviceManager(&manager), RVP_OK);
  EXPECT_EQ(app.CanUnloadNow(), 0) << "the manager lives";

  IRvPDeviceEnum* devices = manager->EnumDevices(1);
  ASSERT_NE(devices, nullptr);
  std::vector<std::string> names;
  IRvPDevice* device = nullptr;
  while (devices->Next(&device) == RVP_OK) {
    const char* display = nullptr;
    const char* canonical = nullptr;
    EXPECT_EQ(device->GetNames(&display, &canonical), RVP_OK);
    names.push_back(std::string(display) + " | " + canonical);
    device->Release();
  }
  devices->Release();
  EXPECT_EQ(names, (std::vector<std::string>{"WMD2: Walkman (E:) | SN-0042", "WMD2: Phone | WMD2: Phone"}));

  // Lookup ignores case: "sn-0042" finds "SN-0042". The letter comes from the "(E:)" in the
  // display name, so the phone is found but has none.
  const struct {
    const char* canonical;
    int32_t answer;
    char letter;  // 0: the device has none
  } rows[] = {{"sn-0042", RVP_OK, 'E'}, {"WMD2: PHONE", RVP_OK, 0}, {"SN-0043", RVP_NOT_SUPPORTED, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.canonical);
    // Cleared for each row, since a pointer left from the row before would pass the null check
    // below.
    device = nullptr;
    EXPECT_EQ(manager->GetDevice(&device, row.canonical), row.answer);
    if (!device) continue;
    IRvPLocalPath* local = nullptr;
    ASSERT_EQ(device->QueryInterface(&IID_IRvPLocalPath, reinterpret_cast<void**>(&local)), 0);
    char letter = 0;
    EXPECT_EQ(local->GetLocalPath(&letter), row.letter ? RVP_OK : RVP_NOT_SUPPORTED);
    EXPECT_EQ(letter, row.letter);
    local->Release();
    device->Release();
  }
  manager->Release();
  EXPECT_EQ(app.CanUnloadNow(), 1);

  // With no players the enumerator is still handed out and must be released; only First fails.
  players.devices.clear();
  ASSERT_EQ(app.GetDeviceManager(&manager), RVP_OK);
  devices = manager->EnumDevices(1);
  EXPECT_EQ(devices->First(&device), RVP_FAILED) << "nothing connected";
  devices->Release();
  manager->Release();
}

}  // namespace
