// Tags written into copies of a Windows Media file made by ffmpeg, checked
// with ffprobe and ffmpeg: the header takes the record's tags and the
// audio packets stay as they were.
#include "mediadb/tags/CWMMetaDataEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::RunProgram;

// Binary mode and unformatted iterators keep each byte, so comparing two results compares the
// files exactly.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With "-c copy" the packets reach the checksum undecoded, and "-map 0:a" leaves other streams
// out. Changed header tags therefore do not alter the result, while a changed packet does.
std::string AudioPackets(const std::string& path) {
  return RunProgram({"ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"});
}

// Each test gets its own short sound file in its own temporary folder. Tests change copies, so the
// original stays available for comparison.
class WMMetaDataEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!lumira::test::HaveProgram("ffmpeg") || !lumira::test::HaveProgram("ffprobe"))
      GTEST_SKIP() << "ffmpeg is not installed";
    original = dir.file("original.wma");
    int code = -1;
    // The old title gives the writer an existing tag to replace, not just an empty header to fill.
    RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=500:duration=3", "-c:a", "wmav2",
                "-metadata", "title=Old", original},
               &code);
    ASSERT_EQ(code, 0);
  }
  std::string Copy(const std::string& name) {
    const std::string path = dir.file(name);
    fs::copy_file(original, path, fs::copy_options::overwrite_existing);
    return path;
  }
  // Without the section wrappers each tag is one line such as "TAG:title=Morning", which the tests
  // search for.
  std::string Tags(const std::string& path) {
    return RunProgram({"ffprobe", "-v", "error", "-show_entries", "format_tags", "-of", "default=noprint_wrappers=1",
                       path});
  }

  lumira::test::TempDir dir;
  std::string original;
};

TEST_F(WMMetaDataEditor, TheHeaderTakesTheTagsAndTheSoundStays) {
  const std::string path = Copy("tagged.wma");
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(path).c_str());
  record.SetTitle("Morning");
  record.SetArtist("The Quartet");
  record.SetAlbum("Early Hours");
  record.SetYearNumber(1998);
  record.SetGenre("Jazz");
  record.SetTrackNumber(5);
  // Four stars are expected in the file as 204, four fifths of 255.
  record.m_rating.SetStars(4);
  // The fraction is cut and not rounded: 121.7 is expected as 121.
  record.SetTempo(121.7f);
  ASSERT_TRUE(CWMMetaDataEditor::WriteTags(record));
  const std::string tags = Tags(path);
  for (const char* expected : {"TAG:title=Morning", "TAG:artist=The Quartet", "TAG:album=Early Hours",
                               "TAG:date=1998", "TAG:genre=Jazz", "TAG:track=5", "TAG:WM/Track=5", "TAG:rating=204",
                               "TAG:WM/BeatsPerMinute=121"})
    EXPECT_NE(tags.find(expected), std::string::npos) << expected << " in\n" << tags;
  // The null output discards the decoded sound and "-v error" holds back everything below an
  // error, so an empty result means that the whole file decoded.
  EXPECT_EQ(RunProgram({"ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"}, nullptr, true), "") << "decodes without a word";
  EXPECT_EQ(AudioPackets(path), AudioPackets(original));
}

TEST_F(WMMetaDataEditor, OnlyTheTagsTheRecordHoldsAreWritten) {
  const std::string path = Copy("title.wma");
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(path).c_str());
  record.SetTitle("Only This");
  ASSERT_TRUE(CWMMetaDataEditor::WriteTags(record));
  const std::string tags = Tags(path);
  EXPECT_NE(tags.find("TAG:title=Only This"), std::string::npos) << tags;
  // The searched text ends at the equals sign, so a tag written with an empty or zero value, such
  // as "TAG:track=0", is caught too.
  for (const char* absent : {"TAG:artist=", "TAG:album=", "TAG:track=", "TAG:WM/Track=", "TAG:rating="})
    EXPECT_EQ(tags.find(absent), std::string::npos) << absent << " in\n" << tags;
}

TEST_F(WMMetaDataEditor, AFileThatIsNoMediaFileStaysAsItWas) {
  // The song is alone in a folder of its own, so the count of one entry at the end would expose a
  // temporary file left by the failed write.
  const fs::path folder = fs::path(dir.file("broken"));
  fs::create_directories(folder);
  const std::string path = (folder / "song.wma").string();
  const std::string before = "not a Windows Media file at all";
  std::ofstream(path, std::ios::binary) << before;
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(path).c_str());
  record.SetTitle("Never");
  EXPECT_FALSE(CWMMetaDataEditor::WriteTags(record));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no copy left behind";
}

TEST_F(WMMetaDataEditor, AFileInAReadOnlyFolderStaysAsItWas) {
  const fs::path folder = fs::path(dir.file("locked"));
  fs::create_directories(folder);
  const std::string path = (folder / "song.wma").string();
  fs::copy_file(original, path);
  const std::string before = Bytes(path);
  // The file can still be opened and read through the folder, but no entry can be created, renamed
  // or removed in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // A privileged user such as root is not bound by the permission bits, and the write would then
  // succeed. The probe finds this out by trying to create a file.
  if (std::ofstream(folder / "probe").is_open()) {
    fs::permissions(folder, fs::perms::owner_all);
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(path).c_str());
  record.SetTitle("Never");
  EXPECT_FALSE(CWMMetaDataEditor::WriteTags(record));
  // Write permission has to return before the folder's contents can be deleted. The expectation
  // above does not end the test when it fails, so this line is reached either way.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no copy left behind";
}

}  // namespace
