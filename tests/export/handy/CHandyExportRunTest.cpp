// Files sent to a device: phone-sized copies of pictures, music converted
// where the device wants it, albums as play lists, and nothing left behind
// after a failure or a cancel.
#include "export/handy/CHandyExportRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "export/devices/CRvPDriveDevice.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/WmDeviceTree.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ListedPlayers;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using lumira::test::WmDeviceTree;

// Devices and the run take drive paths with backslashes, while std::filesystem and identify take
// Linux paths, so each path handed to the code under test passes through here.
std::string HandyRunDrive(const std::string& path) { return platform::ToDrivePath(path); }

// Names are relative to the folder and include those of subfolders, so an empty folder left behind
// shows up too. The set makes the comparison independent of the order in which the disk lists
// them.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  // A folder that does not exist counts as empty. The cache folder is not made by SetUp, and the
  // iterator would throw on a missing one.
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// Stands for the user pressing Cancel once `cancelAfter` files were done,
// or (-1) while the first file is being written.
class CancellingProgress : public CUserInterfaceCallback {
 public:
  explicit CancellingProgress(int cancelAfter) : m_cancelAfter(cancelAfter) {}
  // Only a negative limit reacts here: the first position reported, whatever its value, cancels
  // while the file is still under way.
  void SetPosition(int) override {
    if (m_cancelAfter < 0) m_cancelled = true;
  }
  // Once set, the flag is never cleared, so each later question is answered with a stop as well.
  BOOL Continue() override { return !m_cancelled; }
  HRESULT SetValues(int done, int, int) override {
    // With a limit of 1, done = 0 goes on and done = 1 cancels. Without the second condition a
    // limit of -1 would already cancel here at done = 0, before any file was begun.
    if (done >= m_cancelAfter && m_cancelAfter >= 0) m_cancelled = true;
    return S_OK;
  }

 private:
  int m_cancelAfter;
  bool m_cancelled = false;
};

// Converts by copying under a ".wma" name; the song named `failing`
// leaves a half-written target and fails.
class CopyingConverter : public IHandyAudioConverter {
 public:
  explicit CopyingConverter(std::string failing) : m_failing(std::move(failing)) {}
  // The target is filled in before anything can fail, so the caller knows which file to remove
  // even when false comes back. For "song2.mp3" it is the folder followed by "\song2.wma".
  bool Convert(const std::string& source, const std::string& folder, std::string& target) override {
    const std::string name = source.substr(source.find_last_of('\\') + 1);
    target = folder + "\\" + name.substr(0, name.rfind('.')) + ".wma";
    std::string linux;
    platform::ToLinuxPath(target, linux);
    FILE* out = std::fopen(linux.c_str(), "wb");
    // fopen makes no folders: the run must have created its temporary folder before it asks for a
    // conversion, or each song fails here.
    if (!out) return false;
    std::fputs("partial", out);
    std::fclose(out);
    // The file is already written and closed at this point. A false result therefore leaves a real
    // half-made file, which the run has to delete.
    return name != m_failing;
  }

 private:
  std::string m_failing;
};

class CHandyExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_dir.file("phone"));
    // Two source folders allow two pictures of the same name in one run.
    fs::create_directories(m_dir.file("one"));
    fs::create_directories(m_dir.file("two"));
  }
  // The run works one level below "cache". The tests list "cache" itself, so a HandyExport folder
  // that stayed behind, even an empty one, would be noticed.
  std::string Temporary() const { return HandyRunDrive(m_dir.file("cache")) + "\\HandyExport"; }

  TempDir m_dir;
};

TEST_F(CHandyExportRunTest, PicturesArriveShrunkAtTheQualityWithCollisionsNumbered) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  // Both are called a.jpg and go to the same folder on the phone, so the second one has to arrive
  // as a_0.jpg.
  const std::string a1 = HandyRunDrive(m_dir.file("one/a.jpg")), a2 = HandyRunDrive(m_dir.file("two/a.jpg"));
  const std::string small = HandyRunDrive(m_dir.file("one/small.jpg"));
  ASSERT_TRUE(imaging_test::WriteJpeg(a1, 2000, 1000));
  ASSERT_TRUE(imaging_test::WriteJpeg(a2, 1200, 1600));
  ASSERT_TRUE(imaging_test::WriteJpeg(small, 320, 240, 92));
  CRvPDriveDevice phone(HandyRunDrive(m_dir.file("phone")), "Phone");
  phone.MarkAlive();
  THandyExportSettings settings;
  settings.shrink = true;
  // Step 2 has to come out as JPEG quality 75, which identify reports as %Q below.
  settings.qualityStep = 2;
  CHandyExportRun run(phone, settings, Temporary());
  const THandyExportReport report = run.Run({a1, a2, small}, "", nullptr);
  EXPECT_EQ(report.written, 3);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_EQ(Listing(m_dir.file("phone")), (std::set<std::string>{"a.jpg", "a_0.jpg", "small.jpg"}));
  // The sizes fit a box of 800 by 600 with the proportions kept: 2000 x 1000 is scaled by 0.4 to
  // 800 x 400.
  EXPECT_EQ(RunProgram({"identify", "-format", "%w %h %Q", m_dir.file("phone/a.jpg")}), "800 400 75");
  // Here the height decides: 600 / 1600 is 0.375, and 1200 x 0.375 gives a width of 450.
  EXPECT_EQ(RunProgram({"identify", "-format", "%w %h %Q", m_dir.file("phone/a_0.jpg")}), "450 600 75");
  // Small enough and without effects: sent as it is.
  EXPECT_EQ(RunProgram({"identify", "-format", "%w %h %Q", m_dir.file("phone/small.jpg")}), "320 240 92");
  EXPECT_TRUE(Listing(m_dir.file("cache")).empty());
}

TEST_F(CHandyExportRunTest, AFailedConversionSkipsOnlyThatSong) {
  auto tree = std::make_shared<WmDeviceTree>();
  tree->AddStorage("Internal storage");
  tree->formats = {0xB901, 0xB900};  // WMA only: MP3s are converted
  ListedPlayers players;
  players.trees["Player"] = tree;
  CRvWMDevice player({"Player", ""}, players);
  player.MarkAlive();
  // The songs hold no more than the three letters "ID3". That is enough because CopyingConverter
  // looks only at the name and never opens the source.
  std::vector<std::string> songs;
  for (const char* name : {"song1.mp3", "song2.mp3", "song3.mp3"})
    songs.push_back(HandyRunDrive(m_dir.write(std::string("one/") + name, "ID3")));
  // The name is compared with its extension, before it becomes ".wma".
  CopyingConverter converter("song2.mp3");
  CHandyExportRun run(player, THandyExportSettings{}, Temporary());
  // The run gets a pointer to the converter. The converter is declared first and so outlives the
  // run.
  run.SetConverter(&converter);
  const THandyExportReport report = run.Run(songs, "", nullptr);
  EXPECT_EQ(report.written, 2);
  // A failure is reported by the full path of the source, not by the name the converted file would
  // have had.
  EXPECT_EQ(report.failed, std::vector<std::string>{songs[1]});
  std::vector<std::string> written;
  // The tree notes each file it was asked to write, so the half-written song2.wma would show here
  // had it been sent.
  for (const auto& request : tree->writes) written.push_back(request.name);
  EXPECT_EQ(written, (std::vector<std::string>{"song1.wma", "song3.wma"}));
  EXPECT_TRUE(Listing(m_dir.file("cache")).empty());
}

TEST_F(CHandyExportRunTest, AlbumsBecomePlayListsWhereTheDeviceTakesThem) {
  // The rows differ only in 0xBA05. With it in the device's formats one play list is made and
  // nobody is warned; without it the songs still arrive, there is one warning and no play list.
  const struct {
    std::vector<uint32_t> formats;
    bool warned;
    size_t playlists;
  } rows[] = {
      {{0x3009}, true, 0},
      {{0x3009, 0xBA05}, false, 1},
  };
  for (const auto& row : rows) {
    auto tree = std::make_shared<WmDeviceTree>();
    tree->AddStorage("Internal storage");
    tree->formats = row.formats;
    ListedPlayers players;
    players.trees["Player"] = tree;
    CRvWMDevice player({"Player", ""}, players);
    player.MarkAlive();
    // The names are deliberately out of alphabetical order, so that the check of the play list
    // shows the given order being kept rather than a sorted one.
    std::vector<std::string> songs;
    for (const char* name : {"b.mp3", "c.mp3", "a.mp3"})
      songs.push_back(HandyRunDrive(m_dir.write(std::string("one/") + name, "ID3")));
    THandyExportSettings settings;
    settings.album = true;
    int warnings = 0;
    CHandyExportRun run(player, settings, Temporary());
    run.SetWarning([&warnings](const std::string&) { ++warnings; });
    const THandyExportReport report = run.Run(songs, "Holiday", nullptr);
    // Only the songs are counted: the number is 3 in both rows, though the second one also writes
    // a play list.
    EXPECT_EQ(report.written, 3);
    EXPECT_EQ(warnings, row.warned ? 1 : 0);
    EXPECT_EQ(report.noPlaylist, row.warned);
    // The size has to be certain before the first play list is read, hence the assertion that ends
    // the test.
    ASSERT_EQ(tree->playlists.size(), row.playlists);
    if (row.playlists) {
      EXPECT_EQ(tree->playlists[0].name, "Holiday.pla");
      std::vector<std::string> names;
      // A play list holds object ids, not names. Looking each one up in the tree shows that the
      // entries point at the songs just sent.
      for (uint32_t id : tree->playlists[0].entries) names.push_back(tree->NameOf(id));
      EXPECT_EQ(names, (std::vector<std::string>{"b.mp3", "c.mp3", "a.mp3"}));
    }
  }
}

TEST_F(CHandyExportRunTest, SongsReachThePlayerWithTheirTagsAndTheAlbumTakesTheGivenName) {
  auto tree = std::make_shared<WmDeviceTree>();
  tree->AddStorage("Internal storage");
  tree->formats = {0x3009, 0xBA05};
  ListedPlayers players;
  players.trees["Player"] = tree;
  CRvWMDevice player({"Player", ""}, players);
  player.MarkAlive();
  const std::string first = HandyRunDrive(m_dir.write("one/first.mp3", "ID3"));
  const std::string second = HandyRunDrive(m_dir.write("one/second.mp3", "ID3"));
  CFileInfo record;
  record.SetPath(first.c_str());
  record.SetType(FileTypeMp3);
  record.SetTitle("Intro");
  record.SetArtist("Band");
  record.SetAlbum("Live");
  // The record keeps the rate as a float in bits per second, and the device must get the same
  // figure as a whole number, 192000.
  record.SetBitRate(192000.0f);
  THandyExportSettings settings;
  settings.album = true;
  std::vector<std::string> offered;
  CHandyExportRun run(player, settings, Temporary());
  // Records go by position with the files given to Run: the first belongs to first.mp3, and null
  // says that second.mp3 has none.
  run.SetRecords({&record, nullptr});
  // The name comes in by reference with its extension, and the answer is written back into it;
  // true lets the album be made.
  run.SetAlbumNameQuestion([&offered](std::string& name) {
    offered.push_back(name);
    name = "Evening.pla";
    return true;
  });
  const THandyExportReport report = run.Run({first, second}, "Lumira", nullptr);
  EXPECT_EQ(report.written, 2);
  // Both writes are read by index below, so their number is settled first.
  ASSERT_EQ(tree->writes.size(), 2u);
  EXPECT_EQ(tree->writes[0].title, "Intro");
  EXPECT_EQ(tree->writes[0].artist, "Band");
  EXPECT_EQ(tree->writes[0].album, "Live");
  EXPECT_EQ(tree->writes[0].bitrate, 192000u);
  EXPECT_EQ(tree->writes[1].title, "") << "a file without a record has only what its own file says";
  EXPECT_EQ(offered, std::vector<std::string>{"Tavik.pla"}) << "asked once, with the usual name";
  ASSERT_EQ(tree->playlists.size(), 1u);
  // The answer already ends in ".pla" and is used as it stands, without a second extension.
  EXPECT_EQ(tree->playlists[0].name, "Evening.pla");
}

TEST_F(CHandyExportRunTest, CancelStopsAfterTheCurrentFileAndLeavesNoCopies) {
  const std::string a = HandyRunDrive(m_dir.file("one/a.jpg")), b = HandyRunDrive(m_dir.file("one/b.jpg"));
  ASSERT_TRUE(imaging_test::WriteJpeg(a, 1600, 1200));
  ASSERT_TRUE(imaging_test::WriteJpeg(b, 1600, 1200));
  THandyExportSettings settings;
  settings.shrink = true;
  // The number is the limit given to CancellingProgress, and the set is what may be on the phone
  // afterwards.
  const struct {
    int cancelAfter;
    std::set<std::string> sent;
  } rows[] = {
      {1, {"a.jpg"}},  // between the files
      {-1, {}},        // during the first: its partial copy goes
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cancelAfter);
    // The first row leaves a.jpg on the phone, so the folder is emptied before each row or the
    // second would find it there.
    fs::remove_all(m_dir.file("phone"));
    fs::create_directories(m_dir.file("phone"));
    CRvPDriveDevice device(HandyRunDrive(m_dir.file("phone")), "Phone");
    device.MarkAlive();
    // A new one for each row, since a cancelled progress stays cancelled.
    CancellingProgress progress(row.cancelAfter);
    CHandyExportRun run(device, settings, Temporary());
    // a.jpg goes first, so it is the one file that arrives when the cancel comes after one file.
    const THandyExportReport report = run.Run({a, b}, "", &progress);
    // Both kinds of cancel are reported the same way; only the files on the phone tell them apart.
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(Listing(m_dir.file("phone")), row.sent);
    EXPECT_TRUE(Listing(m_dir.file("cache")).empty());
  }
}

}  // namespace
