// Albums, play lists and song setups read by the file model carry their
// length and tags: the file model reaches the play-list and song models
// through the readers they register, and a list that names itself ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/StreamInfo.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSetupFacts.h"
#include "playback/setup/SongSlot.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;
namespace pfr = PlayerFileRecord;

std::string InDir(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

// The play-list and song readers the program registers, for one test.
class RegisteredReaders {
 public:
  RegisteredReaders() {
    CFileInfoArray::SetPlaylistFileReader(
        [](CFileInfo* record) -> std::unique_ptr<IBurnFilesIface> { return CSetupPlaylist::ReadTemporary(record); });
    SetSongSetupReader(&ReadSongSetupFacts);
  }
  ~RegisteredReaders() {
    CFileInfoArray::SetPlaylistFileReader({});
    SetSongSetupReader({});
  }
  RegisteredReaders(const RegisteredReaders&) = delete;
  RegisteredReaders& operator=(const RegisteredReaders&) = delete;
};

// Spoken words made into an MP3 by ffmpeg; its length as ffprobe gives it.
double SpokenSong(const TempDir& dir, const std::string& name, const std::string& words) {
  int code = -1;
  RunProgram({"espeak-ng", "-w", dir.file(name + ".wav"), words}, &code);
  if (code != 0) return -1;
  RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-i", dir.file(name + ".wav"), "-ar", "44100", "-ac", "2",
              dir.file(name + ".mp3")},
             &code);
  if (code != 0) return -1;
  return 1000 * std::stod(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                      "default=noprint_wrappers=1:nokey=1", dir.file(name + ".mp3")}));
}

// The file model's full read of a file, as a scan or the explorer does it.
std::unique_ptr<CFileInfo> ReadAsScanned(const std::string& path) {
  auto record = std::make_unique<CFileInfo>();
  if (GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), record.get(), 0, nullptr, nullptr) != 1)
    return nullptr;
  return record;
}

TEST(StoredListLength, AlbumsAndPlayListsOfSongsHaveTheSongsLength) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("espeak-ng") && lumira::test::HaveProgram("ffmpeg") &&
                          lumira::test::HaveProgram("ffprobe"),
                      "espeak-ng and ffmpeg");
  TempDir dir;
  playlisttest::AnsweringBox box(IDOK);
  const char* words[] = {"The first song is short.", "The second song tells of the lake and the boats.",
                         "And the third one ends the album."};
  double expectedMs = 0;
  CSetupPlaylist list(100);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "song" + std::to_string(i);
    const double ms = SpokenSong(dir, name, words[i]);
    ASSERT_GT(ms, 0) << name;
    expectedMs += ms;
    ASSERT_EQ(list.AppendPath(InDir(dir, name + ".mp3").c_str(), 0, nullptr), CSetupPlaylist::kInserted);
  }
  CFileInfo own;
  own.SetArtist("Narrator");
  own.SetAlbum("Spoken Songs");
  list.SetOwnFile(own, FALSE);
  for (const char* name : {"songs.alb", "songs.plr"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(list.WritePlaylistFile(InDir(dir, name).c_str()));
    {
      // Without the play-list model the file model cannot measure a list.
      const std::unique_ptr<CFileInfo> alone = ReadAsScanned(InDir(dir, name));
      ASSERT_TRUE(alone);
      EXPECT_EQ(alone->GetLengthMs(), 0);
    }
    RegisteredReaders readers;
    const std::unique_ptr<CFileInfo> record = ReadAsScanned(InDir(dir, name));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetType(), CSetupPlaylist::kTypePlaylist);
    EXPECT_NE(record->m_streamFlags & CStreamInfo::LengthValid, 0);
    EXPECT_LE(std::abs(static_cast<double>(record->GetLengthMs()) - expectedMs), expectedMs / 100)
        << record->GetLengthMs() << " ms against " << expectedMs;
    EXPECT_STREQ(record->GetArtist().GetString(), "Narrator");
    EXPECT_STREQ(record->GetAlbum().GetString(), "Spoken Songs");
    int count = -1;
    ReadSetupPlayListTags(record.get(), &count);
    EXPECT_EQ(count, 3);
    // The explorer's list of play lists counts entries and shows the same
    // length.
    CFileInfo counted;
    counted.SetPath(InDir(dir, name).c_str());
    EXPECT_EQ(CSetupPlaylist::CountEntriesOfFile(counted), 3);
    EXPECT_EQ(counted.GetLengthMs(), record->GetLengthMs());
  }
}

// A list's entries are measured as they are read, and an entry that is a
// list is read in turn: one that names itself must end.
TEST(StoredListLength, AListThatNamesItselfIsReadToAnEnd) {
  TempDir dir;
  playlisttest::AnsweringBox box(IDOK);
  dir.write("a.jpg", "");
  dir.write("self.m3x", "self.m3x,1000\na.jpg,2500\n");
  RegisteredReaders readers;
  const std::unique_ptr<CFileInfo> record = ReadAsScanned(InDir(dir, "self.m3x"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetType(), CSetupPlaylist::kTypePlaylist);
}

TEST(StoredListLength, ASongSetupGivesItsLengthAndTags) {
  TempDir dir;
  const std::string song = InDir(dir, "table.mks");
  {
    CTessoSetup setup;
    setup.ResetToEmptySong(0, 1);
    uint8_t* header = setup.GetSongHeader();
    songslot::SetInt(header, pfr::LengthMs, 83000);
    CFileInfo tags;
    tags.SetTitle("Night Drive");
    tags.SetArtist("The Tables");
    tags.SetYear("1999");
    tags.WriteTagBlock(header + pfr::TagBlock);
    ASSERT_EQ(setup.SaveSong(song.c_str()), 1);
  }
  CFileInfo record;
  record.SetPath(song.c_str());
  record.SetType(CSetupPlaylist::kTypeSongSetup);
  EXPECT_FALSE(ReadSongSetupInfo(&record)) << "no song model registered";
  RegisteredReaders readers;
  ASSERT_TRUE(ReadSongSetupInfo(&record));
  EXPECT_EQ(record.GetLengthMs(), 83000);
  EXPECT_STREQ(record.GetTitle().GetString(), "Night Drive");
  EXPECT_STREQ(record.GetArtist().GetString(), "The Tables");
  EXPECT_EQ(record.GetYear(), 1999);

  CFileInfo notASong;
  notASong.SetPath(InDir(dir, "missing.mks").c_str());
  EXPECT_FALSE(ReadSongSetupInfo(&notASong));
  EXPECT_EQ(notASong.m_streamFlags & CStreamInfo::LengthValid, 0);
}

}  // namespace
