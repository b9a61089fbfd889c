/*
 * Drives a CRvWMDevice against a player tree held in memory and checks what navigation, deleting,
 * folder creation, space queries and formatting answer. SetUp registers one tree under the name
 * "Walkman"; a device built with that name works on it, while the tests keep m_tree to inject
 * failures and read back the effects. The devices live on the test's stack and are marked alive
 * before their other methods are called. Most answers are paired with the folder or tree state
 * afterwards, so a wrong side effect shows even when the return code is right.
 */
#include "plugins/IRvP_WmDevice/CRvWMDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/CUserInterfaceCallback.h"

#include "tests/export/devices/WmDeviceTree.h"

namespace {

using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

class CRvWMDeviceTest : public ::testing::Test {
 protected:
  // One storage matters here: the device then starts inside "Internal storage", whereas a second
  // storage would leave it at a root without a name. m_tree and the player list share the same
  // tree, so later changes to it reach the device.
  void SetUp() override {
    auto tree = std::make_shared<WmDeviceTree>();
    const uint32_t storage = tree->AddStorage("Internal storage");
    const uint32_t music = tree->Add(storage, 0, "Music", true);
    tree->Add(storage, music, "Albums", true);
    tree->Add(storage, music, "song.mp3", false);
    tree->Add(storage, 0, "Pictures", true);
    m_tree = tree;
    m_players.trees["Walkman"] = tree;
  }
  // Ignores the return code. A folder pointer left null becomes "", since building a std::string
  // from null is undefined.
  std::string Folder(CRvWMDevice& device) {
    const char* folder = nullptr;
    device.GetCurrentFolder(&folder);
    return folder ? folder : "";
  }

  ListedPlayers m_players;
  std::shared_ptr<WmDeviceTree> m_tree;
};

TEST_F(CRvWMDeviceTest, FolderChangesAreNormalisedAndStayOnTheDevice) {
  const struct {
    const char* start;  // absolute, empty for the root
    const char* text;
    int32_t answer;
    const char* folder;
  } rows[] = {
      {"", "Music", RVP_OK, "Internal storage\\Music"},
      {"", "[Music]", RVP_OK, "Internal storage\\Music"},              // brackets
      {"", "music\\", RVP_OK, "Internal storage\\music"},              // trailing separator, spelt as given
      {"", "/Music", RVP_NOT_SUPPORTED, "Internal storage"},           // absolute: not here
      {"", "E:\\Music", RVP_NOT_SUPPORTED, "Internal storage"},        // a drive's absolute form
      {"", "..", RVP_OK, "Internal storage"},                          // the root stays the root
      {"Internal storage\\Music\\Albums", "..", RVP_OK, "Internal storage\\Music"},
      {"Internal storage\\Music", "..\\Pictures", RVP_NOT_SUPPORTED, "Internal storage\\Music"},
      {"Internal storage\\Music", "Albums\\..\\..", RVP_FAILED, "Internal storage\\Music"},
      {"Internal storage\\Music", "song.mp3", RVP_FAILED, "Internal storage\\Music"},  // a file
      {"", "Missing", RVP_FAILED, "Internal storage"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.start) + " + " + row.text);
    CRvWMDevice device({"Walkman", "SN1"}, m_players);
    device.MarkAlive();
    // The ASSERT ends the whole test, not just this row, so no row is judged from a wrong starting
    // folder.
    if (*row.start) ASSERT_EQ(device.SetCurrentFolder(row.start), RVP_OK);
    EXPECT_EQ(device.ChangeFolder(row.text), row.answer);
    EXPECT_EQ(Folder(device), row.folder);
  }
}

TEST_F(CRvWMDeviceTest, AbsoluteFoldersWalkFromTheRoot) {
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  EXPECT_EQ(device.SetCurrentFolder("Internal storage\\Music\\Albums"), RVP_OK);
  EXPECT_EQ(Folder(device), "Internal storage\\Music\\Albums");
  // The device stood in Albums before this call, so ending at "Internal storage" shows that the
  // walk goes back to the root first.
  EXPECT_EQ(device.SetCurrentFolder("SD card\\Music"), RVP_OK) << "another root: stays at the root";
  EXPECT_EQ(Folder(device), "Internal storage");
  // An absolute walk that fails part of the way keeps the steps already taken. ChangeFolder
  // differs: a failed change leaves the folder where it was.
  EXPECT_EQ(device.SetCurrentFolder("Internal storage\\Music\\Missing"), RVP_FAILED);
  EXPECT_EQ(Folder(device), "Internal storage\\Music") << "the last folder reached";
}

TEST_F(CRvWMDeviceTest, DeletesAndNewFoldersAnswerWhatTheDeviceDid) {
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  ASSERT_EQ(device.ChangeFolder("Music"), RVP_OK);
  // The injected failure has to come before the successful delete below, while song.mp3 still
  // exists to be deleted.
  m_tree->failDeletes = true;
  EXPECT_EQ(device.DeleteObject("song.mp3"), RVP_FAILED) << "a failed delete is not reported as done";
  m_tree->failDeletes = false;
  EXPECT_EQ(device.DeleteObject("Missing.mp3"), RVP_FAILED);
  // Pictures does exist beside Music, so this failure comes from the path in the name and not from
  // a missing target.
  EXPECT_EQ(device.DeleteObject("../Pictures"), RVP_FAILED);
  EXPECT_EQ(device.DeleteObject("SONG.MP3"), RVP_OK);
  EXPECT_EQ(device.ChangeFolder("song.mp3"), RVP_FAILED);
  EXPECT_EQ(device.CreateFolder("..\\x"), RVP_FAILED);
  EXPECT_EQ(device.CreateFolder("Live"), RVP_OK);
  EXPECT_EQ(device.ChangeFolder("Live"), RVP_OK);
  uint64_t total = 0, used = 0;
  EXPECT_EQ(device.GetSpace(&total, &used), RVP_OK);
  EXPECT_EQ(total, 1000u);
  EXPECT_EQ(used, 750u);
}

TEST_F(CRvWMDeviceTest, SeveralStoragesMeetAtAnEmptyRoot) {
  m_tree->AddStorage("SD card");
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  const char* folder = nullptr;
  EXPECT_EQ(device.GetCurrentFolder(&folder), RVP_FAILED);
  uint64_t total = 0, used = 0;
  EXPECT_EQ(device.GetSpace(&total, &used), RVP_FAILED);
  // With two storages the root has no name, so the path becomes an empty part, a backslash and the
  // storage name as the caller spelt it: "\sd card".
  EXPECT_EQ(device.ChangeFolder("sd card"), RVP_OK);
  EXPECT_EQ(Folder(device), "\\sd card");

  CRvWMDevice gone({"Phone", ""}, m_players);  // listed, but it does not open
  gone.MarkAlive();
  EXPECT_EQ(gone.ChangeFolder("Music"), RVP_FAILED);
  EXPECT_EQ(gone.GetCurrentFolder(&folder), RVP_FAILED);
}

// Counts what the device's long calls tell the program.
class CountingProgress : public CUserInterfaceCallback {
 public:
  void SetPosition(int percent) override { positions.push_back(percent); }
  // The answer never asks for a stop, so cancelling plays no part in the format results.
  BOOL Continue() override { return TRUE; }
  std::vector<int> positions;
};

TEST_F(CRvWMDeviceTest, FormattingErasesTheRootStorageAndAnswersTheDevicesResult) {
  CountingProgress progress;
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  device.SetProgressCallback(&progress);
  // Leaves the root on purpose; otherwise the later check that formatting returns there would
  // prove nothing.
  ASSERT_EQ(device.ChangeFolder("Music"), RVP_OK);
  m_tree->failFormat = true;
  EXPECT_EQ(device.FormatStorage(), RVP_FAILED) << "a failed format is not reported as done";
  EXPECT_FALSE(m_tree->nodes.empty());
  m_tree->failFormat = false;
  ASSERT_EQ(device.FormatStorage(), RVP_OK);
  EXPECT_EQ(m_tree->formatted, (std::vector<uint32_t>{m_tree->storages.front().id}));
  EXPECT_TRUE(m_tree->nodes.empty());
  EXPECT_EQ(Folder(device), "Internal storage") << "formatting starts from the root";
  // Two format calls give two pairs, so the failed one also runs its progress from 1 to 100.
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 100, 1, 100}));

  m_tree->AddStorage("SD card");
  CRvWMDevice two({"Walkman", "SN1"}, m_players);
  two.MarkAlive();
  EXPECT_EQ(two.FormatStorage(), RVP_FAILED) << "no single storage to erase";
  // The one entry dates from the earlier successful format, so the refused call erased neither
  // storage.
  EXPECT_EQ(m_tree->formatted.size(), 1u);
}

}  // namespace
