/*
 * Checks the writing side of the device: which files it accepts, how they are stored, how
 * progress, cancelling and errors reach the host, and how play lists are recorded. A HostFile
 * describes the source and a HostProgress plays the host's window, while the shared tree records
 * what arrived on the player. The fixture tests set the tree's formats before they create a
 * device, because acceptance, the stored format and play list support follow from them. The tests
 * at the end call the progress bridge, the error text and the properties dialog directly, then
 * check the properties once more through a device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/COptionsDlg.h"
#include "plugins/IRvP_WmDevice/CProgressInterface.h"
#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "tests/export/devices/WmDeviceTree.h"

namespace {

using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

// A host file as the program describes it to a device.
class HostFile : public IRvPFileInfo, public CRvPInterface {
 public:
  // Marks itself alive because the tests create these objects on the stack.
  HostFile(std::string path, int32_t type) : m_path(std::move(path)), m_type(type) { MarkAlive(); }
  const char* GetName() override { return m_path.c_str(); }
  // Does nothing: GetName and GetPath both return m_path, so the name changes only through
  // SetPath.
  void SetName(const char*) override {}
  const char* GetPath() override { return m_path.c_str(); }
  void SetPath(const char* path) override { m_path = path; }
  int32_t GetMediaType() override { return m_type; }
  void SetMediaType(int32_t type) override { m_type = type; }
  // The tags are the same for whatever file is described; the write test looks for "Summer" and
  // "2024" in the tree's record.
  int32_t GetTags(const char** title, const char** artist, const char** album, int32_t* year, const char** comment,
                  const char** genre) override {
    *title = "Summer";
    *artist = "Band";
    *album = "Holiday";
    *year = 2024;
    *comment = "";
    *genre = "";
    return RVP_OK;
  }
  int32_t GetImageSize(int32_t* w, int32_t* h, int32_t* third) override {
    *w = width;
    *h = height;
    *third = 0;
    // A width of 0 stands for a file without a picture size. The outputs are filled in either way,
    // so the return code is what tells the cases apart.
    return width ? RVP_OK_WITH_DEFAULTS : RVP_NOT_SUPPORTED;
  }
  int32_t width = 0, height = 0;

 private:
  std::string m_path;
  int32_t m_type;
};

// The host's progress window: records positions and messages, and stands
// for the user pressing Cancel once the position reaches `cancelAt`.
class HostProgress : public CUserInterfaceCallback {
 public:
  void SetPosition(int position) override { positions.push_back(position); }
  // Looks at the last recorded position only. With cancelAt 50 and positions 1, 25, 50, the test
  // 50 < 50 is false and the operation is told to stop. The default of 1000 lies above 100
  // percent, so it does not cancel, and an empty list means carry on.
  BOOL Continue() override { return positions.empty() || positions.back() < cancelAt; }
  int MessageBox(LPCSTR text) override {
    messages.push_back(text);
    return 1;
  }
  std::vector<int> positions;
  std::vector<std::string> messages;
  int cancelAt = 1000;
};

class CRvWMDeviceWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree = std::make_shared<WmDeviceTree>();
    const uint32_t storage = m_tree->AddStorage("Internal storage");
    m_music = m_tree->Add(storage, 0, "Music", true);
    m_players.trees["Walkman"] = m_tree;
  }
  // Lists the direct children of one object id. Parent 0 stands for the top level, where files go
  // while the device is at its root.
  std::vector<std::string> NamesIn(uint32_t parent) {
    std::vector<std::string> names;
    for (const auto& node : m_tree->nodes)
      if (node.parent == parent) names.push_back(node.entry.name);
    return names;
  }

  ListedPlayers m_players;
  std::shared_ptr<WmDeviceTree> m_tree;
  uint32_t m_music = 0;
};

// Answer 0 refuses the file, 1 takes it as it is and 2 takes it after conversion. The rows with
// MIME types leave the formats empty, since the types are consulted when the device names no
// formats.
TEST_F(CRvWMDeviceWriteTest, AcceptedFilesFollowTheDevicesFormats) {
  const struct {
    std::vector<uint32_t> formats;
    std::vector<std::string> mimes;
    int32_t type;
    int32_t answer;
  } rows[] = {
      {{0x3000}, {}, RVP_MEDIA_MP3, 1},                     // undefined only: anything goes
      {{0x3000}, {}, RVP_MEDIA_JPEG, 1},
      {{0x3000}, {}, 6, 1},                                  // video
      {{0x3000}, {}, RVP_MEDIA_AUDIO_CD_TRACK, 2},          // always converted
      {{0x3009}, {}, RVP_MEDIA_MP3, 1},
      {{0xB901, 0xB900}, {}, RVP_MEDIA_MP3, 2},             // audio, but another format
      {{0xB901}, {}, RVP_MEDIA_MP3, 0},                     // nothing undefined: refused
      {{0x3801, 0xBA05}, {}, RVP_MEDIA_WMA, 0},
      {{}, {"audio/mpeg"}, RVP_MEDIA_MP3, 1},               // no formats: MIME types
      {{}, {"Audio/MPEG"}, RVP_MEDIA_WMA, 0},
      {{}, {"*/*"}, RVP_MEDIA_UNKNOWN, 1},                  // an unknown extension
      {{}, {}, RVP_MEDIA_MP3, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    m_tree->formats = row.formats;
    m_tree->mimeTypes = row.mimes;
    CRvWMDevice device({"Walkman", ""}, m_players);
    device.MarkAlive();
    // The path has no extension, so the media type passed here is what decides the answer.
    HostFile file("C:\\music\\x", row.type);
    EXPECT_EQ(device.CanAcceptFile(&file), row.answer);
  }
}

// The written width is the longer side of the picture: 3000 x 2000 gives 3000, and 1000 x 1500
// gives 1500. A file without a size is written with 0.
TEST_F(CRvWMDeviceWriteTest, FilesAreWrittenWithTheirFormatAndFacts) {
  const struct {
    std::vector<uint32_t> formats;
    int32_t type;
    int width, height;
    uint32_t format;
    uint32_t writtenWidth;
  } rows[] = {
      {{0x3009, 0x3801}, RVP_MEDIA_MP3, 0, 0, 0x3009, 0},
      {{0x3009, 0x3801}, RVP_MEDIA_JPEG, 3000, 2000, 0x3801, 3000},
      {{0x3009, 0x3801}, RVP_MEDIA_JPEG, 1000, 1500, 0x3801, 1500},
      {{0x3000}, 19, 0, 0, 0x3000, 0},   // no format of its own: undefined
      {{0x3009}, 19, 0, 0, 0x3000, 0},   // none fits: sent as undefined
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.format);
    m_tree->formats = row.formats;
    // Drops the records of the previous row, so that writes[0] belongs to this one. The files
    // themselves are not removed from the tree by this.
    m_tree->writes.clear();
    CRvWMDevice device({"Walkman", ""}, m_players);
    device.MarkAlive();
    // A new number per row avoids a name already on the device, which would be refused without the
    // overwrite flag. The ".jpg" ending is the same even for the MP3 row, so the expected format
    // has to come from the media type.
    const std::string name = "f" + std::to_string(++n) + ".jpg";
    HostFile file("C:\\photos\\" + name, row.type);
    file.width = row.width;
    file.height = row.height;
    ASSERT_EQ(device.WriteFile(&file, 0), RVP_OK);
    ASSERT_EQ(m_tree->writes.size(), 1u);
    EXPECT_EQ(m_tree->writes[0].format, row.format);
    EXPECT_EQ(m_tree->writes[0].width, row.writtenWidth);
    EXPECT_EQ(m_tree->writes[0].name, name);
    EXPECT_EQ(m_tree->writes[0].title, "Summer");
    EXPECT_EQ(m_tree->writes[0].year, "2024");
  }
}

TEST_F(CRvWMDeviceWriteTest, ProgressReachesTheHostAndCancelLeavesNothing) {
  m_tree->formats = {0x3009};
  CRvWMDevice device({"Walkman", ""}, m_players);
  device.MarkAlive();
  ASSERT_EQ(device.ChangeFolder("Music"), RVP_OK);
  HostProgress progress;
  device.SetProgressCallback(&progress);

  HostFile song("C:\\music\\one.mp3", RVP_MEDIA_MP3);
  ASSERT_EQ(device.WriteFile(&song, 0), RVP_OK);
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 25, 50, 75, 100}));
  EXPECT_EQ(m_tree->writes.at(0).parent, m_music);

  // The old positions must go first: Continue would compare the leftover 100 with cancelAt 50 and
  // cancel before the second file had started.
  progress.positions.clear();
  progress.cancelAt = 50;
  HostFile other("C:\\music\\two.mp3", RVP_MEDIA_MP3);
  EXPECT_EQ(device.WriteFile(&other, 0), RVP_FAILED);
  // The list stops at 50 because the refusal to continue takes effect at that step; 75 is never
  // reported.
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 25, 50}));
  // Cancelling answers RVP_FAILED like an error, but the user asked for it, so no message is
  // expected.
  EXPECT_TRUE(progress.messages.empty());
  // The half-written two.mp3 must be gone again, while the finished one.mp3 stays.
  EXPECT_EQ(NamesIn(m_music), std::vector<std::string>{"one.mp3"});
}

TEST_F(CRvWMDeviceWriteTest, FailedAndRefusedWritesAnswerSoAndSayWhy) {
  m_tree->formats = {0x3009};
  // Placed at the top level, which is the current folder of each new device below, so writing
  // "old.mp3" meets an existing name.
  m_tree->Add(m_tree->storages[0].id, 0, "old.mp3", false);
  const struct {
    const char* path;
    int32_t flags;
    bool failWrites;
    int32_t answer;
    const char* message;  // empty: none shown
    size_t oldCount;      // "old.mp3" entries afterwards
  } rows[] = {
      {"C:\\m\\old.mp3", 0, false, RVP_REFUSED_TO_CREATE, "old.mp3", 1},
      {"C:\\m\\old.mp3", kRvPWriteQuiet, false, RVP_REFUSED_TO_CREATE, "", 1},
      {"C:\\m\\old.mp3", kRvPWriteOverwrite, false, RVP_OK, "", 1},  // replaced, not doubled
      {"C:\\m\\new.mp3", kRvPWriteQuiet, true, RVP_FAILED, "The device is full.", 1},  // shown even quiet
      {"C:\\m\\..", 0, false, RVP_FAILED, "", 1},
  };
  // The rows run in order on one tree, so the effects of the overwrite carry over to the rows
  // after it. Device and progress window are new each time, which keeps messages from mixing.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.path) + " " + std::to_string(row.flags));
    // Set for each row, so the full device of one row does not fail the next.
    m_tree->failWrites = row.failWrites;
    CRvWMDevice device({"Walkman", ""}, m_players);
    device.MarkAlive();
    HostProgress progress;
    device.SetProgressCallback(&progress);
    HostFile file(row.path, RVP_MEDIA_MP3);
    EXPECT_EQ(device.WriteFile(&file, row.flags), row.answer);
    if (*row.message) {
      ASSERT_EQ(progress.messages.size(), 1u);
      // Searches for a part of the message, because the name or the device's explanation may stand
      // inside a longer text.
      EXPECT_NE(progress.messages[0].find(row.message), std::string::npos) << progress.messages[0];
    } else {
      EXPECT_TRUE(progress.messages.empty());
    }
    const auto names = NamesIn(0);
    // A count of 2 after the overwrite would mean that the new file was added beside the old one
    // instead of replacing it.
    EXPECT_EQ(static_cast<size_t>(std::count(names.begin(), names.end(), "old.mp3")), row.oldCount);
  }
}

TEST_F(CRvWMDeviceWriteTest, PlayListsHoldTheSongsInWriteOrder) {
  m_tree->formats = {0x3009, 0x3801, 0xBA05};
  CRvWMDevice device({"Walkman", ""}, m_players);
  device.MarkAlive();
  IRvPPlaylistRecorder* recorder = nullptr;
  ASSERT_EQ(device.GetPlaylistRecorder(&recorder), RVP_OK);
  EXPECT_EQ(recorder->Clear(), RVP_FAILED);  // not recording yet
  // Recording has to start before the files are written, as the play list is made from the writes
  // that follow.
  recorder->Begin();
  // The names are deliberately out of alphabetical order: a sorted list would give a, b, c and
  // fail the check below. The picture is written to the device as well but must not enter the play
  // list.
  for (const char* name : {"c.mp3", "a.jpg", "b.mp3", "a.mp3"}) {
    HostFile file(std::string("C:\\album\\") + name,
                  std::string(name).find(".jpg") != std::string::npos ? RVP_MEDIA_JPEG : RVP_MEDIA_MP3);
    ASSERT_EQ(device.WriteFile(&file, 0), RVP_OK);
  }
  HostFile description("Holiday.m3u", RVP_MEDIA_PLAYLIST);
  EXPECT_EQ(recorder->WritePlaylist(&description), RVP_OK);
  ASSERT_EQ(m_tree->playlists.size(), 1u);
  // The host's extension is replaced, not extended: "Holiday.m3u" becomes "Holiday.pla".
  EXPECT_EQ(m_tree->playlists[0].name, "Holiday.pla");
  std::vector<std::string> names;
  // The play list stores object ids, so they are turned back into names through the tree for
  // comparison.
  for (uint32_t id : m_tree->playlists[0].entries) names.push_back(m_tree->NameOf(id));
  EXPECT_EQ(names, (std::vector<std::string>{"c.mp3", "b.mp3", "a.mp3"}));
  // The list is used up: a second play list has nothing to hold.
  EXPECT_EQ(recorder->WritePlaylist(&description), RVP_FAILED);
  recorder->Release();
}

// Support is decided in two stages. Without any suitable format the device hands out no recorder;
// with albums alone it hands one out, songs can be written, and the failure comes at
// WritePlaylist.
TEST_F(CRvWMDeviceWriteTest, NoPlayListWhereTheDeviceTakesNone) {
  const struct {
    std::vector<uint32_t> formats;
    int32_t recorder;
  } rows[] = {
      {{0x3009}, RVP_FAILED},          // no play lists at all
      {{0x3009, 0xBA03}, RVP_OK},      // albums, but not the play list object
  };
  for (const auto& row : rows) {
    m_tree->formats = row.formats;
    CRvWMDevice device({"Walkman", ""}, m_players);
    device.MarkAlive();
    IRvPPlaylistRecorder* recorder = nullptr;
    ASSERT_EQ(device.GetPlaylistRecorder(&recorder), row.recorder);
    // The refused row leaves the pointer null, so there is nothing to record with or release.
    if (!recorder) continue;
    recorder->Begin();
    HostFile file("C:\\album\\a.mp3", RVP_MEDIA_MP3);
    ASSERT_EQ(device.WriteFile(&file, 0), RVP_OK);
    HostFile description("Holiday", RVP_MEDIA_PLAYLIST);
    EXPECT_EQ(recorder->WritePlaylist(&description), RVP_FAILED);
    recorder->Release();
  }
  EXPECT_TRUE(m_tree->playlists.empty());
}

// The percentage is the ticks done times 100 divided by the total given to Begin: 50 of 200 gives
// 25.
TEST(CProgressInterfaceTest, TicksBecomePercentsAndCancelBecomesTheCancelCode) {
  HostProgress host;
  CProgressInterface bridge(&host);
  bridge.MarkAlive();
  EXPECT_EQ(bridge.Begin(200), 0);
  EXPECT_EQ(bridge.Progress(50), 0);
  EXPECT_EQ(host.positions.back(), 25);
  // Neither 8000000000 nor 6000000000 fits in 32 bits, so the expected 75 holds only if the counts
  // stay 64 bits wide throughout.
  bridge.Begin(8000000000ull);  // a large file's byte count
  bridge.Progress(6000000000ull);
  EXPECT_EQ(host.positions.back(), 75);
  // A total of 0 must not lead to a division by zero; progress is still accepted.
  bridge.Begin(0);
  EXPECT_EQ(bridge.Progress(0), 0);
  // With the limit at 0 even position 0 counts as cancelled, so the next call has to return the
  // cancel code.
  host.cancelAt = 0;
  EXPECT_EQ(bridge.Progress(0), kWmdmUserCancelled);

  // Without a host, Begin reports failure but Progress still answers 0, so a missing window does
  // not look like a cancel.
  CProgressInterface alone(nullptr);
  alone.MarkAlive();
  EXPECT_EQ(alone.Begin(10), kWmdmFailed);
  EXPECT_EQ(alone.Progress(5), 0);
}

// An explanation from the device replaces the general text, with the file name on a second line.
// Without one, the text names the action and the code in eight hex digits; a known code adds its
// description, including the trailing spaces. The licence row shows a sentence in place of the
// code, and the last row stays empty although a name and an explanation are given.
TEST(DeviceErrorTextTest, TextsFollowTheCodeAndTheDevicesOwnExplanation) {
  const struct {
    uint32_t code;
    const char* name;
    const char* system;
    const char* text;
  } rows[] = {
      {0x80004005u, "a.mp3", "The device is full.", "The device is full.\na.mp3"},
      {0x80004005u, nullptr, "", "Error while Writing to portable device \nError Code : 80004005"},
      {0x80045000u, nullptr, "",
       "Error while Writing to portable device \nError Code : 80045000\nError Desc : WMDM_E_BUSY                            "},
      {0x80045006u, "a.wma", "", "Error while Writing to portable device [a.wma]\nYour License does not allow the "
                                 "attempted operation"},
      {0x8004500Bu, "a.mp3", "x", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    // The codes have their top bit set, so the table keeps them unsigned and casts them to the
    // signed HRESULT here.
    EXPECT_EQ(DeviceErrorText(static_cast<HRESULT>(row.code), "Writing to portable device", row.name, row.system),
              row.text);
  }
}

// The space bar shows the used part in thousandths: 8192 MByte with 2048 free leaves 6144 used,
// which is 750. With a total of 0 the bar is full but disabled. The battery bar is in percent and
// likewise goes to 100, disabled, when there is no battery.
TEST(COptionsDlgTest, SpaceAndPowerAreShownAsTheDeviceTellsThem) {
  const struct {
    int64_t total, free;
    uint32_t power, percent;
    const char* totalText;
    const char* freeText;
    int spaceBar;
    bool spaceEnabled;
    bool battery, external, usingExternal;
    int batteryBar;
    bool batteryEnabled;
  } rows[] = {
      {8ll << 30, 2ll << 30, 0x11, 40, "8192 MByte", "2048 MByte", 750, true, true, false, false, 40, true},
      {0, 0, 0x2 | 0x8, 0, "not available", "not available", 1000, false, false, true, true, 100, false},
  };
  for (const auto& row : rows) {
    // The three arguments are bit masks, and each set bit adds one line to its list: two device
    // lines, two storage lines and one status line.
    COptionsDlg dialog(0x1 | 0x10, 0x3, 0x1);
    dialog.SetPower(row.power, row.percent);
    dialog.SetSpace(row.total, row.free);
    dialog.Initialise();
    EXPECT_EQ(dialog.deviceList, (std::vector<std::string>{"audio playback", "on-board storage"}));
    EXPECT_EQ(dialog.storageList, (std::vector<std::string>{"Folder in root", "Files in root"}));
    EXPECT_EQ(dialog.statusList, std::vector<std::string>{"ready state"});
    EXPECT_EQ(dialog.totalText, row.totalText);
    EXPECT_EQ(dialog.freeText, row.freeText);
    EXPECT_EQ(dialog.spaceBar, row.spaceBar);
    EXPECT_EQ(dialog.spaceBarEnabled, row.spaceEnabled);
    EXPECT_EQ(dialog.batteryAvailable, row.battery);
    EXPECT_EQ(dialog.externalPowerAvailable, row.external);
    EXPECT_EQ(dialog.usingExternalPower, row.usingExternal);
    EXPECT_EQ(dialog.batteryBar, row.batteryBar);
    EXPECT_EQ(dialog.batteryBarEnabled, row.batteryEnabled);
  }
}

TEST_F(CRvWMDeviceWriteTest, PropertiesTellSpaceAndBatteryOfTheDevice) {
  m_tree->formats = {0x3009};
  m_tree->battery = 60;
  CRvWMDevice device({"Walkman", ""}, m_players);
  device.MarkAlive();
  HostProgress progress;
  // The properties arrive as one message box on this callback, so it must be set before
  // ShowDeviceInfo for the test to see the text.
  device.SetProgressCallback(&progress);
  EXPECT_EQ(device.ShowDeviceInfo(), RVP_OK);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_NE(progress.messages[0].find("Battery : 60 %"), std::string::npos) << progress.messages[0];
  EXPECT_NE(progress.messages[0].find("audio playback"), std::string::npos);
}

}  // namespace
