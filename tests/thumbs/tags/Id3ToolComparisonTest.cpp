// Tags written here read the same in id3v2 and mid3v2, tags written by
// them (and a hand-made version 2.2 tag) read the same here, and an MP3
// made by ffmpeg keeps its audio and duration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Tags.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Eight letters outside Latin-1, which force a Unicode encoding in the tag.
const std::string kGreekTitle = "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1";

// The code starts at -1, so a program that sets none counts as failed. A failure is recorded and
// the output still returned, so the calling test goes on.
std::string Id3Tool(const std::vector<std::string>& arguments) {
  int code = -1;
  std::string out = RunProgram(arguments, &code);
  EXPECT_EQ(code, 0) << arguments[0];
  return out;
}

// The two options at the end keep ffmpeg from writing an ID3v2 tag or a Xing frame, so the file
// starts with sound and the tests can take all its bytes as the audio. With -y a file of the same
// name is replaced.
std::string MakeMp3(const TempDir& dir, const std::string& name) {
  const std::string path = dir.file(name);
  Id3Tool({"ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-id3v2_version", "0",
        "-write_xing", "0", path});
  return path;
}

bool HaveTools() {
  return HaveProgram("ffmpeg") && HaveProgram("ffprobe") && HaveProgram("id3v2") && HaveProgram("mid3v2");
}

TEST(Id3ToolComparisonTest, ANewTagReadsInOtherProgramsAndKeepsTheAudio) {
  LUMIRA_REQUIRE_TOOL(HaveTools(), "ffmpeg, id3v2 and mid3v2");
  TempDir dir;
  const std::string path = MakeMp3(dir, "sine.mp3");
  const std::string audio = TempDir::read(path);
  const std::string duration = Id3Tool({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
  ID3V2Tags tags(path.c_str());
  ASSERT_FALSE(tags.IsPresent());
  // 50 + 50 + 50 + 15 + 35 = 200 bytes of frames.
  const std::string title = "Title of the song, thirty-nine letters.";
  // The sizes below hold for exactly 39 letters, so a changed title fails here first.
  ASSERT_EQ(title.size(), 39u);
  tags.SetTitle(title);
  tags.SetArtist("Artist with a name of thirty-nine chars");
  tags.SetAlbum("An album whose name has thirty-nine ch.");
  ASSERT_TRUE(tags.SetYear("2024"));
  tags.SetComment("twenty letters here.");
  ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
  // 200 bytes of frames, 512 of padding and the 200 by which the frames outgrew a song that had no
  // tag. The file grows by this and the 10-byte header, 922.
  EXPECT_EQ(tags.GetHeader().size, 912u);
  const std::string written = TempDir::read(path);
  EXPECT_EQ(written.size(), audio.size() + 922);
  // What the 200 bytes of frames leave of the 912 is zeros.
  EXPECT_EQ(written.substr(10 + 200, 712), std::string(712, '\0'));
  // The comparison is made inside EXPECT_TRUE, so a failure does not print the audio.
  EXPECT_TRUE(written.substr(922) == audio);
  // The two outputs are compared as text: the tag must not be taken for sound, not even for a
  // fraction of a second.
  EXPECT_EQ(Id3Tool({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path}), duration);

  const std::string id3v2 = Id3Tool({"id3v2", "-l", path});
  const std::string mid3v2 = Id3Tool({"mid3v2", "-l", path});
  for (const std::string& text : {title, std::string("Artist with a name of thirty-nine chars"),
                                  std::string("An album whose name has thirty-nine ch."), std::string("2024"),
                                  std::string("twenty letters here.")}) {
    EXPECT_NE(id3v2.find(text), std::string::npos) << text << "\n" << id3v2;
    EXPECT_NE(mid3v2.find(text), std::string::npos) << text << "\n" << mid3v2;
  }

  // A Greek title is stored as UTF-16 and grows the tag in place.
  ID3V2Tags again(path.c_str());
  ASSERT_TRUE(again.IsPresent());
  again.SetTitle(kGreekTitle);
  ASSERT_EQ(again.WriteTag(), ID3V2Tags::kWritten);
  // The same file size as after the first write shows that the audio did not move.
  EXPECT_EQ(TempDir::read(path).size(), audio.size() + 922);
  EXPECT_NE(Id3Tool({"mid3v2", "-l", path}).find("TIT2=" + kGreekTitle), std::string::npos);
  EXPECT_EQ(ID3V2Tags(path.c_str()).GetTitle(), kGreekTitle);
}

TEST(Id3ToolComparisonTest, TagsOfOtherProgramsReadTheSame) {
  LUMIRA_REQUIRE_TOOL(HaveTools(), "ffmpeg, id3v2 and mid3v2");
  TempDir dir;
  struct Case {
    const char* what;
    std::vector<std::string> tagger;  // the file name is appended
    std::string title;
  };
  const Case cases[] = {
      {"id3v2 (version 2.3)", {"id3v2", "-t", "Title one", "-a", "Artist", "-A", "Album", "-y", "2001", "-c", "a comment"},
       "Title one"},
      {"mid3v2 (version 2.4)",
       {"mid3v2", "-t", kGreekTitle, "-a", "Artist", "-A", "Album", "-y", "2001", "-c", "a comment"}, kGreekTitle},
  };
  // Every round makes the song anew under the same name, so the second tagger does not meet the
  // first one's tag.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = MakeMp3(dir, "tagged.mp3");
    std::vector<std::string> arguments = c.tagger;
    arguments.push_back(path);
    Id3Tool(arguments);
    ID3V2Tags tags(path.c_str());
    ASSERT_TRUE(tags.IsPresent());
    EXPECT_EQ(tags.GetTitle(), c.title);
    EXPECT_EQ(tags.GetArtist(), "Artist");
    EXPECT_EQ(tags.GetAlbum(), "Album");
    // Version 2.4 replaced TYER by TDRC, yet the year has to read the same from both versions.
    EXPECT_EQ(tags.GetYear(), "2001");
    EXPECT_EQ(tags.GetComment(), "a comment");
  }
  // A version 2.2 tag made by hand, in front of ffmpeg's audio.
  const std::string path = MakeMp3(dir, "v22.mp3");
  using id3_test::FrameV22;
  // Every length counts the leading encoding byte. "\0" stands apart from "2001" because \020
  // would be read as one octal escape. The comment is encoding, language, an empty description
  // with its terminator, then the text: 1 + 3 + 1 + 9 = 14.
  const std::string frames = FrameV22("TT2", std::string("\0Title one", 10)) + FrameV22("TP1", std::string("\0Artist", 7)) +
                             FrameV22("TAL", std::string("\0Album", 6)) + FrameV22("TYE", std::string("\0" "2001", 5)) +
                             FrameV22("COM", std::string("\0eng\0a comment", 14));
  // The old content is read in full before the same name is written again, with the tag and 16
  // bytes of padding in front.
  dir.write("v22.mp3", id3_test::Tag(2, frames, 16) + TempDir::read(path));
  ID3V2Tags tags(path.c_str());
  ASSERT_TRUE(tags.IsPresent());
  EXPECT_EQ(tags.GetTitle(), "Title one");
  EXPECT_EQ(tags.GetArtist(), "Artist");
  EXPECT_EQ(tags.GetAlbum(), "Album");
  EXPECT_EQ(tags.GetYear(), "2001");
  EXPECT_EQ(tags.GetComment(), "a comment");
}

}  // namespace
