// Frames that taggers write outside the lists of the ID3v2 documents
// (compilation and sort-order frames, chapters, grouping) leave a tag a
// tag: every way the program writes a tag keeps them, and every other frame
// of the file, and a tag the reader cannot take apart is never written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/manager/IId3v2TagFile.h"
#include "files/manager/WriteID3Tags.h"
#include "files/media/CTavikID3V2Extension.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/CId3v2TagFile.h"
#include "thumbs/tags/ID3V2Frame.h"
#include "thumbs/tags/ID3V2Tags.h"

namespace {

using namespace std::string_literals;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// mid3v2 runs on the system's Python, which carries mutagen with it.
constexpr const char* kPython = "/usr/bin/python3";

// Chapters and their table of contents, which mid3v2 cannot set itself.
constexpr const char* kAddChapters = R"(
import sys
from mutagen.id3 import ID3, CHAP, CTOC, TIT2, CTOCFlags
tag = ID3(sys.argv[1])
tag.add(CHAP(element_id="ch0", start_time=0, end_time=500, sub_frames=[TIT2(text=["Intro"])]))
tag.add(CTOC(element_id="toc", flags=CTOCFlags.TOP_LEVEL | CTOCFlags.ORDERED, child_element_ids=["ch0"],
             sub_frames=[]))
tag.save()
)";

// Runs a program that must end with code 0. A failure is recorded but does not stop the test, so
// callers still have to check what they got.
std::string UnlistedTool(const std::vector<std::string>& arguments) {
  int code = -1;
  std::string out = RunProgram(arguments, &code);
  EXPECT_EQ(code, 0) << arguments[0];
  return out;
}

// The frame lines of mid3v2's listing, without its heading.
std::vector<std::string> Listing(const std::string& path) {
  // Blank lines and the heading are dropped because the heading is no frame, and what remains can
  // be compared line by line between two files.
  std::vector<std::string> lines;
  std::istringstream in(UnlistedTool({"mid3v2", "-l", path}));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.rfind("IDv2 tag info", 0) != 0) lines.push_back(line);
  return lines;
}

// OpenId3v2TagFile depends on a factory that is shared by the whole process, so it is registered
// before each test and cleared after it. Each test gets its own folder, since googletest builds a
// new fixture object for every test.
class Id3UnlistedFrames : public ::testing::Test {
 protected:
  void SetUp() override { RegisterId3v2TagFile(); }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }
  TempDir dir;
};

TEST_F(Id3UnlistedFrames, EveryWriteOfTheProgramKeepsTheFramesOfAnotherTagger) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg") && HaveProgram("mid3v2") && std::filesystem::exists(kPython),
                      "ffmpeg and mid3v2");
  const std::string fixture = dir.file("fixture.mp3");
  UnlistedTool({"ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-id3v2_version", "0",
       "-write_xing", "0", fixture});
  std::string cover(12 * 1024, '\0');
  // 7 is odd, so the pattern runs through all 256 byte values, 00 and FF among them, and repeats
  // after that. A write that treats the picture as text would damage it.
  for (size_t i = 0; i < cover.size(); ++i) cover[i] = static_cast<char>(i * 7 + 3);
  const std::string coverPath = dir.write("cover.jpg", "\xFF\xD8\xFF"s + cover);
  // The picture argument is file, description, type and MIME type; type 3 is the front cover. The
  // four options with two dashes name frames that lie outside the standard's lists.
  UnlistedTool({"mid3v2", "-t", "Title", "-a", "Artist", "-A", "Album", "-y", "2020", "--TCMP", "1", "--TSO2",
       "Sort Album Artist", "--TSOC", "Sort Composer", "--GRP1", "Grouping", "-p", coverPath + ":Cover:3:image/jpeg",
       fixture});
  UnlistedTool({kPython, "-c", kAddChapters, fixture});
  const std::vector<std::string> original = Listing(fixture);
  // Eight text frames, the cover, the chapter and the table of contents make 11. If a tool dropped
  // one of them here, the checks below would pass without having tested it.
  ASSERT_GE(original.size(), 11u) << "the fixture lacks frames";

  // Each entry changes a song by a different way through the program and gets the path in the form
  // made by ToDrivePath.
  struct WritePath {
    const char* what;
    std::function<void(const std::string& path)> write;
  };
  const WritePath paths[] = {
      {"play count through the file model's tag",
       [](const std::string& path) {
         std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path.c_str());
         ASSERT_NE(tag, nullptr);
         // The play count is a four-byte number, high byte first, here 5.
         tag->SetFrameData("PCNT", "\0\0\0\x05"s);
         EXPECT_TRUE(tag->Save());
       }},
      {"a record's tags, rating and play count",
       [](const std::string& path) {
         // The record is counted by references: AddRef comes before its first use, and the Release
         // at the end gives it back.
         CFileInfo* record = new CFileInfo;
         record->AddRef();
         record->SetPath(path.c_str());
         record->SetComment("A note");
         record->m_rating.SetValue(196);
         record->SetUsageCount(3);
         // The record was given a comment, a rating and a play count but no title, artist or
         // album, and the lines for those three must still be in the listing afterwards.
         WriteID3Tags(record);
         record->Release();
       }},
      {"a changed tag written when it goes",
       [](const std::string& path) {
         CTavikID3V2Extension tag(path.c_str());
         ASSERT_NE(tag.GetTag(), nullptr);
         tag.GetTag()->SetTextFrame("TIT3", "Subtitle");
         // Nothing is saved by a call here: the changed mark makes the tag write itself when it
         // goes out of scope, which is before the listing is taken.
         tag.SetChanged(TRUE);
       }},
      {"a tag that outgrows its room and moves the audio",
       [](const std::string& path) {
         ID3V2Tags tags(path.c_str());
         // 5000 letters, so that the padding does not suffice and the whole song is laid out
         // again.
         tags.SetComment(std::string(5000, 'c'));
         EXPECT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
       }},
  };
  for (const WritePath& p : paths) {
    SCOPED_TRACE(p.what);
    const std::string copy = dir.file("copy.mp3");
    // Every way starts from an untouched copy; overwriting is needed because the name is used
    // again.
    std::filesystem::copy_file(fixture, copy, std::filesystem::copy_options::overwrite_existing);
    p.write(platform::ToDrivePath(copy));
    const std::vector<std::string> after = Listing(copy);
    std::string shown;
    for (const std::string& line : after) shown += line + "\n";
    // Only loss is looked for: each line from before must still be there, while the frames that a
    // write adds, such as the play count or the subtitle, may stand beside them.
    for (const std::string& line : original)
      EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << "lost: " << line << "\n" << shown;
  }
}

// The information dialog writes the record it read back: a title edit
// changes the title and nothing else, adds no frame and no end tag.
TEST_F(Id3UnlistedFrames, ATitleEditKeepsEveryOtherFrame) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg") && HaveProgram("mid3v2"), "ffmpeg and mid3v2");
  const std::string song = dir.file("song.mp3");
  UnlistedTool({"ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-id3v2_version", "0",
                "-write_xing", "0", song});
  std::string cover(4096, '\0');
  for (size_t i = 0; i < cover.size(); ++i) cover[i] = static_cast<char>(i * 13 + 1);
  const std::string coverPath = dir.write("cover.jpg", "\xFF\xD8\xFF"s + cover);
  // The track is stored with its total, 7/12, and the comment argument is an empty description,
  // the text and the language. Both are easy to lose when a record is written back.
  UnlistedTool({"mid3v2", "-t", "Title", "-a", "Artist", "-A", "Album", "-y", "2020", "-T", "7/12", "-c", ":A note:eng",
                "-p", coverPath + ":Cover:3:image/jpeg", song});
  std::vector<std::string> expected = Listing(song);
  // Used in the message of the last check only.
  const std::string sizeBefore = std::to_string(std::filesystem::file_size(song));

  CFileInfo* record = new CFileInfo;
  record->AddRef();
  record->SetPath(platform::ToDrivePath(song).c_str());
  record->SetTitle("Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu");
  // From here on the record repeats what the file holds, so the title is the one real change.
  record->SetArtist("Artist");
  record->SetAlbum("Album");
  record->SetYearNumber(2020);
  record->SetComment("A note");
  // The record knows the track number but not the total. The comparison below needs the line to
  // stay 7/12, so an equal number must not replace the longer text.
  record->SetTrackNumber(7);
  WriteID3Tags(record);
  record->Release();

  // The expectation is the old listing with the title line exchanged.
  for (std::string& line : expected)
    if (line.rfind("TIT2=", 0) == 0) line = "TIT2=Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu";
  std::vector<std::string> after = Listing(song);
  // Both lists are sorted because a write may put the frames in another order, which is no loss.
  std::sort(expected.begin(), expected.end());
  std::sort(after.begin(), after.end());
  // Unlike the test above, this asks for equality, so an added or doubled frame fails as well as a
  // lost one.
  EXPECT_EQ(after, expected);
  const std::string bytes = TempDir::read(song);
  EXPECT_NE(bytes.find(cover), std::string::npos) << "the cover's bytes are kept";
  ASSERT_GE(bytes.size(), 128u);
  // An ID3v1 tag is the last 128 bytes of a file and starts with "TAG".
  EXPECT_NE(bytes.substr(bytes.size() - 128, 3), "TAG") << "no version 1 tag the file lacked";
  EXPECT_EQ(bytes.find("QVKX"), std::string::npos) << "no trailer the file lacked (" << sizeBefore << " bytes before)";
}

// Tags made byte by byte: a play count written into each keeps every other
// frame with its data as it was.
TEST_F(Id3UnlistedFrames, UnlistedFramesOfEveryVersionAreKeptWithTheirData) {
  using id3_test::Frame;
  using id3_test::FrameV22;
  // Element id, four 4-byte fields for times and offsets, then a whole TIT2 frame as a sub-frame:
  // 4 + 16 + 16 = 36 bytes. The inner frame belongs to the chapter's data and must not be taken
  // for the song's title.
  const std::string chapter = "ch0\0"s + std::string(16, '\0') + Frame("TIT2", "\0Intro"s, 4);
  struct Case {
    const char* what;
    std::string tag;
    std::vector<std::pair<std::string, std::string>> kept;  // id and data after writing
  };
  // Version 2.2 has ids of three letters, so the last case expects them under their four-letter
  // names: TT2 as TIT2, TCP as TCMP, TS2 as TSO2. "\0" and "1" are separate literals because \01
  // would be one octal escape.
  const Case cases[] = {
      {"2.3 compilation, sort order and grouping",
       id3_test::Tag(3, Frame("TIT2", "\0Song"s) + Frame("TCMP", "\0" "1"s) + Frame("TSO2", "\0Sort"s) +
                            Frame("GRP1", "\0Group"s), 64),
       {{"TIT2", "\0Song"s}, {"TCMP", "\0" "1"s}, {"TSO2", "\0Sort"s}, {"GRP1", "\0Group"s}}},
      {"2.4 chapter with a sub-frame and an unknown id",
       id3_test::Tag(4, Frame("TIT2", "\0Song"s, 4) + Frame("CHAP", chapter, 4) + Frame("QQQQ", "raw\x01\x02"s, 4),
                     64),
       {{"TIT2", "\0Song"s}, {"CHAP", chapter}, {"QQQQ", "raw\x01\x02"s}}},
      {"2.2 compilation and sort order, written as 2.3",
       id3_test::Tag(2, FrameV22("TT2", "\0Song"s) + FrameV22("TCP", "\0" "1"s) + FrameV22("TS2", "\0Sort"s), 64),
       {{"TIT2", "\0Song"s}, {"TCMP", "\0" "1"s}, {"TSO2", "\0Sort"s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = platform::ToDrivePath(dir.write("song.mp3", c.tag + id3_test::Audio()));
    {
      // The block ends the tag object's life before the file is read again, so the check sees what
      // is on disk.
      std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path.c_str());
      tag->SetFrameData("PCNT", "\0\0\0\x01"s);
      ASSERT_TRUE(tag->Save());
    }
    ID3V2Tags reread(path.c_str());
    ASSERT_TRUE(reread.IsPresent());
    for (const auto& [id, data] : c.kept) {
      const ID3V2Frame* frame = reread.FindFrame(id.c_str());
      ASSERT_NE(frame, nullptr) << id;
      // Compared by length and bytes, not as a C string, since the data starts with or contains
      // zeros.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame->GetData()), frame->GetDataSize()), data) << id;
    }
    EXPECT_NE(reread.FindFrame("PCNT"), nullptr);
  }
}

TEST_F(Id3UnlistedFrames, ATagThatCannotBeReadWholeIsNeverWrittenOver) {
  using id3_test::Frame;
  // 15 bytes, so the tag cut to 20 bytes announces 15 + 16 = 31 and has 10 of them. The album
  // frame that runs past the tag announces 0x100 = 256 bytes where 6 follow.
  const std::string title = Frame("TIT2", "\0Song"s);
  // The frames before a damaged frame are read, as mutagen reads them.
  const struct {
    const char* what;
    std::string file;
    bool titleRead;
  } cases[] = {
      {"an id that is no frame id", id3_test::Tag(3, title + Frame("Tq!x", "\0x"s), 16) + id3_test::Audio(), true},
      {"a frame running past the tag", id3_test::Tag(3, title + "TALB\0\0\x01\0\0\0\0Album"s, 0) + id3_test::Audio(),
       true},
      {"no MPEG audio after the tag", id3_test::Tag(3, title, 16) + std::string(400, 'x'), false},
      {"a version this reader does not know", id3_test::Tag(5, title, 16) + id3_test::Audio(), false},
      {"a tag cut short", id3_test::Tag(3, title, 16).substr(0, 20), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string onDisk = dir.write("damaged.mp3", c.file);
    // The program is given the converted path, while the test goes on reading the file under the
    // name it has on disk.
    const std::string path = platform::ToDrivePath(onDisk);
    ID3V2Tags tags(path.c_str());
    // Unreadable is a state of its own: a song without a tag may get a new one, but here a write
    // would destroy frames that the reader could not take apart.
    EXPECT_TRUE(tags.IsUnreadable());
    EXPECT_EQ(tags.FindFrame("TIT2") != nullptr, c.titleRead);
    tags.SetTitle("New");
    // The setter is still accepted, and the refusal comes at the write, even in the cases where
    // the title was read.
    EXPECT_EQ(tags.WriteTag(), ID3V2Tags::kFailed);
    std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path.c_str());
    tag->SetFrameData("PCNT", "\0\0\0\x01"s);
    // The way through the file model has to refuse as well, and report it.
    EXPECT_FALSE(tag->Save());
    EXPECT_EQ(TempDir::read(onDisk), c.file);
    // A default directory iterator marks the end. The cases share one folder but also one file
    // name, so the count stays 1 unless a refused write left a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a file was left beside it";
  }
}

}  // namespace
