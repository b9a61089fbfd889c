/*
 * Checks where CWriteContentInfo puts a changed record: tags into the media file, a picture's
 * comment into the .jpx file beside it, and a row into the database when the second argument of
 * Write asks for it. A test typically puts a file on a fake drive, reads it into a record, changes
 * the record and hands it to the writer. The outcome is then read back independently, with id3v2
 * or ffprobe, from file times or from the database. The tag file factory, the comment follower and
 * the setup peers are registered globally, so each has to be taken back before the next test.
 */
#include "mediadb/tags/CWriteContentInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/ops/IFileOperationPeers.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"
#include "mediadb/tags/CWriteProtHandlerTessoUI.h"
#include "mediadb/tags/IPictureCommentFollower.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
namespace fs = std::filesystem;

// Three silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz).
std::string MpegAudio() {
  // A frame at this rate takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417 because the header
  // asks for no padding.
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\x64';
  return frame + frame + frame;
}

// Gives the time as a FILETIME, so that it compares exactly with the one a record holds. If the
// call fails, the result stays zero.
FILETIME LastWrite(const std::string& linux) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(platform::ToDrivePath(linux).c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// The ID3v2 tag file factory is registered for the length of one test and cleared afterwards, so
// no later test depends on it by accident.
class CWriteContentInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterId3v2TagFile(); }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }
};

TEST_F(CWriteContentInfoTest, TagsGoIntoTheMp3AndTheRowAndTheRecordStaysCurrent) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Jazz/train.mp3", MpegAudio());
  const std::string linux = env.drives.Folder("mnt/disk/Jazz/train.mp3");
  // Setting the file back before it is read gives the record an old time. Tagging then moves the
  // file's time by about two hours, and a record that was not brought up to date cannot match by
  // chance.
  fs::last_write_time(linux, fs::last_write_time(linux) - std::chrono::hours(2));
  Record record;
  env.ReadFromDisk(path, record.get());
  record->SetTitle("Blue Train");
  record->SetArtist("John Coltrane");
  record->m_rating.SetValue(204);
  record->SetUsageCount(3);

  CWriteContentInfo writer(FALSE, TRUE);
  writer.Write(record.get(), TRUE);

  // One listing shows both tag versions: the ID3v2 frames by their four-letter names and the older
  // tag under "id3v1 tag info". For the rating (POPM) and the usage count (PCNT) only the presence
  // of the frame is checked.
  const std::string listing = lumira::test::RunProgram({"id3v2", "-l", linux});
  EXPECT_NE(listing.find("TIT2 (Title/songname/content description): Blue Train"), std::string::npos) << listing;
  EXPECT_NE(listing.find("TPE1 (Lead performer(s)/Soloist(s)): John Coltrane"), std::string::npos) << listing;
  EXPECT_NE(listing.find("id3v1 tag info"), std::string::npos) << listing;
  EXPECT_NE(listing.find("POPM"), std::string::npos) << listing;
  EXPECT_NE(listing.find("PCNT"), std::string::npos) << listing;
  const FILETIME now = LastWrite(linux);
  EXPECT_EQ(CompareFileTime(record->GetLastWriteTime(), &now), 0) << "the record took the file's new time";

  // A second record is filled from the database, so its values come from the row and not from the
  // record that was written. File, record and row have to agree on the same time.
  Record stored;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), stored.get()));
  EXPECT_EQ(stored->GetTitle(), "Blue Train");
  EXPECT_EQ(stored->GetArtist(), "John Coltrane");
  EXPECT_EQ(CompareFileTime(stored->GetLastWriteTime(), &now), 0);
  // The file is writable, so the user must not have been asked anything.
  EXPECT_TRUE(env.user.asked.empty());
}

TEST_F(CWriteContentInfoTest, AWindowsMediaFileGetsItsTagsThroughARemux) {
  if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  MediaDbTestEnv env;
  const std::string linux = env.drives.Folder("mnt/disk/Talk/voice.wma");
  fs::create_directories(fs::path(linux).parent_path());
  int exitCode = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=300:duration=1", "-c:a",
                            "wmav2", linux},
                           &exitCode);
  ASSERT_EQ(exitCode, 0);
  // As with the MP3, the old time makes the change by the tag writer visible.
  fs::last_write_time(linux, fs::last_write_time(linux) - std::chrono::hours(2));
  Record record;
  env.ReadFromDisk("D:\\Talk\\voice.wma", record.get());
  // Checked before writing, so that a file of an unexpected type stops the test here and does not
  // show up later as missing tags.
  ASSERT_EQ(record->GetType(), 26u);
  record->SetTitle("Speech");
  record->SetArtist("Bea");
  CWriteContentInfo writer(FALSE, TRUE);
  writer.Write(record.get(), TRUE);
  const std::string tags = lumira::test::RunProgram(
      {"ffprobe", "-v", "error", "-show_entries", "format_tags=title,artist", "-of", "default=noprint_wrappers=1", linux});
  EXPECT_NE(tags.find("TAG:title=Speech"), std::string::npos) << tags;
  EXPECT_NE(tags.find("TAG:artist=Bea"), std::string::npos) << tags;
  const FILETIME now = LastWrite(linux);
  EXPECT_EQ(CompareFileTime(record->GetLastWriteTime(), &now), 0);
  Record stored;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB("D:\\Talk\\voice.wma", stored.get()));
  EXPECT_EQ(stored->GetTitle(), "Speech");
}

TEST_F(CWriteContentInfoTest, AFileOnACdGoesOnlyIntoTheDatabase) {
  MediaDbTestEnv env;
  const std::string path = env.File("media/cd", "F:", "song.mp3", MpegAudio());
  const std::string linux = env.drives.Folder("media/cd/song.mp3");
  // The time and the size are compared separately: a write that put the time back would still show
  // in the size once tags were added.
  const auto before = fs::last_write_time(linux);
  Record record;
  env.ReadFromDisk(path, record.get());
  record->SetTitle("On the disc");
  CWriteContentInfo writer(FALSE, TRUE);
  writer.Write(record.get(), TRUE);
  EXPECT_EQ(fs::last_write_time(linux), before);
  EXPECT_EQ(fs::file_size(linux), MpegAudio().size());
  // IsqlValue returns only the first value of the output, and blanks separate values there, so "On
  // the disc" comes back as "On".
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_Title FROM T_Files;"), "On");
}

TEST_F(CWriteContentInfoTest, APicturesCommentGoesIntoItsSideFileUnlessItHasNoneToGive) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Pics/sun.jpg");
  Record record;
  env.ReadFromDisk(path, record.get());
  record->SetComment("Sunset");
  CWriteContentInfo writer(FALSE, TRUE);
  writer.Write(record.get(), FALSE);
  {
    // The block ends this reader before the writer turns to the same side file again.
    CRVIniFile side;
    ASSERT_TRUE(side.CRVIniFileOpen("D:\\Pics\\sun.jpx"));
    EXPECT_STREQ(side.GetString("Description", "Comment"), "Sunset");
  }
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0) << "no database update was asked";

  // No comment in the record and a side file with data: left as it is.
  Record bare;
  env.ReadFromDisk(path, bare.get());
  writer.Write(bare.get(), FALSE);
  CRVIniFile side;
  ASSERT_TRUE(side.CRVIniFileOpen("D:\\Pics\\sun.jpx"));
  EXPECT_STREQ(side.GetString("Description", "Comment"), "Sunset");
}

// The engine, which may hold the picture, hears of a comment before the
// side file has it, and only of a comment that is written.
TEST_F(CWriteContentInfoTest, TheEngineHearsOfAWrittenPictureCommentBeforeTheSideFile) {
  struct Heard {
    std::string path, comment, sideFileThen;
  };
  // Opens the side file within the call, so the entry keeps what the file held at that moment. The
  // text is empty while the file is missing or has no comment; "Daybreak" here would mean that the
  // follower was told too late.
  struct Follower : IPictureCommentFollower {
    void OnPictureComment(const char* path, const char* comment) override {
      CRVIniFile side;
      std::string then;
      if (side.CRVIniFileOpen("D:\\Pics\\dawn.jpx")) then = side.GetString("Description", "Comment");
      heard.push_back({path, comment, then});
    }
    std::vector<Heard> heard;
  } follower;
  SetPictureCommentFollower(&follower);
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Pics/dawn.jpg");
  CWriteContentInfo writer(FALSE, TRUE);
  Record record;
  env.ReadFromDisk(path, record.get());
  record->SetComment("Daybreak");
  writer.Write(record.get(), FALSE);
  Record bare;  // no comment, and the side file has data now
  env.ReadFromDisk(path, bare.get());
  writer.Write(bare.get(), FALSE);
  // The follower is a local object and must be unregistered before it goes. Doing so ahead of the
  // assertion matters, because a failed ASSERT returns at once and would leave a dangling pointer
  // registered.
  SetPictureCommentFollower(nullptr);

  // The count is asserted first because the lines below index the first entry.
  ASSERT_EQ(follower.heard.size(), 1u) << "told of a comment that was not written";
  EXPECT_EQ(follower.heard[0].path, "D:\\Pics\\dawn.jpg");
  EXPECT_EQ(follower.heard[0].comment, "Daybreak");
  EXPECT_EQ(follower.heard[0].sideFileThen, "") << "told after the side file had it";
}

TEST_F(CWriteContentInfoTest, YesAllLiftsTheProtectionOfTheRestOfASelection) {
  MediaDbTestEnv env;
  std::vector<std::string> linux;
  std::vector<std::string> paths;
  for (const char* name : {"r1.mp3", "r2.mp3", "r3.mp3"}) {
    paths.push_back(env.File("mnt/disk", "D:", name, MpegAudio()));
    linux.push_back(env.drives.Folder(std::string("mnt/disk/") + name));
    // All three write bits go, which makes the file read-only as the tag writer sees it.
    fs::permissions(linux.back(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // One answer is scripted for three protected files, so a second question would find no answer
  // left.
  env.user.answers = {CWriteProtHandlerTessoUI::IdYesAll};
  {
    // One writer serves the whole loop, since the answer given for r1.mp3 has to hold for r2.mp3
    // and r3.mp3. The block ends the writer before the permissions are examined, so the check
    // covers the state after its destructor too.
    CWriteContentInfo writer(TRUE, TRUE);
    for (const std::string& path : paths) {
      Record record;
      env.ReadFromDisk(path, record.get());
      record->SetTitle("Tagged");
      writer.Write(record.get(), TRUE);
    }
  }
  EXPECT_EQ(env.user.asked.size(), 1u);
  for (const std::string& file : linux) {
    const std::string listing = lumira::test::RunProgram({"id3v2", "-l", file});
    EXPECT_NE(listing.find("TIT2 (Title/songname/content description): Tagged"), std::string::npos) << file;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none) << "protection restored";
  }
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 3);
}

}  // namespace

namespace {

// The player as the tag writer meets it: setups that may hold a file.
class SetupPeers : public IFileOperationPeers {
 public:
  // An instance is the registered peer for exactly its own lifetime.
  SetupPeers() { SetFileOperationPeers(this); }
  ~SetupPeers() override { SetFileOperationPeers(nullptr); }
  void ReleaseSetupsUsingPath(const char* path) override { released.emplace_back(path); }
  bool HaveSetupContent() override { return content; }
  // An empty result says that no setup holds this song and leaves the writing to the caller.
  // Otherwise the given function does the writing, between two readings of the title, and its
  // success is passed back.
  std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write) override {
    CString physical;
    record.GetPhysicalPath(physical);
    if (!platform::IsSameResolvedPath(physical.GetString(), loaded)) return std::nullopt;
    // What the song's file holds when its setup is asked, and after.
    titleBefore = Title();
    const bool written = write();
    titleAfter = Title();
    return written;
  }
  const char* GetRenderedPath() override { return nullptr; }
  void WaitForRender() override {}
  void HoldThumbnailCache() override {}
  void ReleaseThumbnailCache() override {}
  int ReleaseUnusedCacheFiles() override { return 1; }
  IWriteProtHandlerUI* GetWriteProtQuestions() override { return nullptr; }

  // Takes the text from behind the frame's label to the end of the line, or nothing if the listing
  // has no such frame. On a last line without a line break, substr stops at the end of the
  // listing.
  std::string Title() const {
    const std::string listing = lumira::test::RunProgram({"id3v2", "-l", linux});
    const std::string frame = "TIT2 (Title/songname/content description): ";
    const size_t at = listing.find(frame);
    if (at == std::string::npos) return {};
    const size_t from = at + frame.size();
    return listing.substr(from, listing.find('\n', from) - from);
  }

  // The answer to HaveSetupContent. Below it, "loaded" is the drive path of the song a setup
  // holds, and "linux" is the path under which Title reads the song being tagged.
  bool content = false;
  std::string loaded;
  std::string linux;
  std::vector<std::string> released;
  // The dash means that WriteTagsToLoadedTracks never got as far as writing. It differs from the
  // empty string, which means that the file was read and had no title.
  std::string titleBefore = "-", titleAfter = "-";
};

}  // namespace

// A song that a setup has loaded takes its tags through that setup, which
// holds it while its file is replaced; any other song is written directly.
TEST_F(CWriteContentInfoTest, ASongThatASetupHoldsIsTaggedThroughIt) {
  // Without content the song's path is released and the file written directly. With content the
  // setups are offered the write first, and an empty result from them leads to the direct write
  // without a release.
  const struct {
    bool content;
    bool loadedIsTheSong;
    bool throughSetup;
    bool released;
    const char* what;
  } cases[] = {
      {true, true, true, false, "the setup plays the song"},
      {true, false, false, false, "the setups play another song"},
      {false, false, false, true, "the setups hold nothing"},
  };
  for (const auto& c : cases) {
    // Environment and peers are new for each case, so titles and released paths do not carry over.
    // The song is written again without tags, which the expected empty title before the write
    // relies on.
    MediaDbTestEnv env;
    const std::string path = env.File("mnt/disk", "D:", "Jazz/train.mp3", MpegAudio());
    SetupPeers peers;
    peers.linux = env.drives.Folder("mnt/disk/Jazz/train.mp3");
    peers.content = c.content;
    peers.loaded = c.loadedIsTheSong ? path : env.File("mnt/disk", "D:", "Jazz/other.mp3", MpegAudio());
    Record record;
    env.ReadFromDisk(path, record.get());
    record->SetTitle("Blue Train");

    CWriteContentInfo writer(FALSE, FALSE);
    EXPECT_TRUE(writer.WriteAudioTags(record.get())) << c.what;

    EXPECT_EQ(peers.Title(), "Blue Train") << c.what;
    if (c.throughSetup) {
      EXPECT_EQ(peers.titleBefore, "") << c.what << ": the setup is asked before the file is written";
      EXPECT_EQ(peers.titleAfter, "Blue Train") << c.what << ": the write runs while the setup holds the song";
    } else {
      EXPECT_EQ(peers.titleBefore, "-") << c.what << ": no setup was asked to write";
    }
    // Comparing whole lists also catches a path released twice or a release of some other file.
    EXPECT_EQ(peers.released, c.released ? std::vector<std::string>{path} : std::vector<std::string>{}) << c.what;
  }
}
