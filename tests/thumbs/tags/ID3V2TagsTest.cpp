// ID3v2 tags: read only when MPEG audio follows them, kept in their room
// when they fit it and moved with the audio otherwise, always into a new
// file that replaces the song whole, never leaving a second tag or a
// damaged file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/ID3V2Frame.h"
#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Tags.h"

namespace {

using namespace id3_test;
using lumira::test::TempDir;

// Puts encoding byte 0 (Latin-1) ahead of the text, so a frame's data is one byte longer than its
// text: "Title" makes 6 data bytes and, behind the 10-byte frame header, a 16-byte frame.
std::string Text(const std::string& text) { return std::string(1, '\0') + text; }

// Joins the four size bytes of the tag header, seven bits from each, high byte first: 1000 is
// stored as 00 00 07 68, which is 7 * 128 + 104. The value leaves out the 10-byte header itself,
// and the string must hold at least 10 bytes.
uint32_t SizeField(const std::string& file) {
  return (uint32_t(file[6] & 0x7F) << 21) | (uint32_t(file[7] & 0x7F) << 14) | (uint32_t(file[8] & 0x7F) << 7) |
         uint32_t(file[9] & 0x7F);
}

TEST(ID3V2TagsTest, ATagCountsOnlyWhenAudioFollowsIt) {
  const std::string frames = Frame("TIT2", Text("Title"));
  struct Case {
    const char* what;
    std::string file;
    bool present;
  };
  const std::string riffHead = "RIFF\x10\0\0\0WAVEfmt \x1E\0\0\0\x55\0" + std::string(14, '\x01') + "\x0C\0";
  // The extended headers count their size differently: 2.3 leaves out the four size bytes, so 6
  // means 10 bytes in all, while 2.4 includes them and 6 is the whole. The size bytes 7F 7F 7F 7F
  // stand for 268435455, the most four synchsafe bytes can hold and far past the end of the file.
  const Case cases[] = {
      {"audio right after", Tag(3, frames, 0) + Audio(), true},
      {"audio after padding", Tag(3, frames, 30) + Audio(), true},
      {"audio after zero bytes behind the tag", Tag(3, frames, 0) + std::string(5, '\0') + Audio(), true},
      {"3 other bytes, no padding", Tag(3, frames, 0) + "abc" + Audio(), false},
      {"3 other bytes behind 3 bytes of padding", Tag(3, frames, 3) + "abc" + Audio(), true},
      {"no audio at all", Tag(3, frames, 10) + std::string(500, 'x'), false},
      {"RIFF with data where it belongs", Tag(3, frames, 0) + riffHead + std::string(12, '\x01') + "data" +
                                              std::string(8, '\x01') + Audio(), false},
      {"RIFF with another chunk", Tag(3, frames, 0) + riffHead + std::string(12, '\x01') + "junk" +
                                      std::string(8, '\x01') + Audio(), false},
      {"malformed frame id", Tag(3, Frame("Qq!Q", Text("x")) + frames, 10) + Audio(), false},
      {"frame data past the tag", Tag(3, "TIT2\0\0\x10\0\0\0" + Text("x"), 0) + Audio(), false},
      {"version 5", Tag(5, frames, 10) + Audio(), false},
      {"size past the file", std::string("ID3\x03\0\0\x7F\x7F\x7F\x7F", 10) + Audio(), false},
      {"a last frame shorter than 22 bytes without padding", Tag(3, frames + Frame("TRCK", Text("1")), 0) + Audio(),
       true},
      {"2.4 extended header", Tag(4, std::string("\0\0\0\x06\x01\0", 6) + Frame("TIT2", Text("Title"), 4), 10, 0x40) +
                                  Audio(), true},
      {"2.3 extended header", Tag(3, std::string("\0\0\0\x06\0\0\0\0\0\0", 10) + frames, 10, 0x40) + Audio(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.write("a.mp3", c.file);
    ID3V2Tags tags(path.c_str());
    EXPECT_EQ(tags.IsPresent(), c.present);
    // A refused tag must not hand out the title it holds, even where that frame is well formed.
    EXPECT_EQ(tags.GetTitle(), c.present ? "Title" : "");
    if (!c.present) {
      // After a refusal the object looks as it does for a song without a tag: no length to skip,
      // and version 3 even where the header on disk says 5.
      EXPECT_EQ(tags.GetTagLength(), 0u);
      EXPECT_EQ(tags.GetHeader().version, 3);
    }
  }
}

// Version 2.4 keeps several values in one text frame, each ended by the
// encoding's terminator: read joined by " / ", as other taggers show them;
// the first value stays what the frame's text is.
TEST(ID3V2TagsTest, TheValuesOfAVersion24TextFrameAreJoined) {
  TempDir dir;
  // 19 bytes: encoding byte 1, then for the first value a byte order mark, 6 bytes of text and a
  // two-byte terminator, then another mark and 6 bytes. The literal is split after each FE because
  // a hex escape would otherwise swallow the A or B that follows.
  const std::string utf16 = std::string("\x01\xFF\xFE""A\0n\0n\0\0\0\xFF\xFE""B\0o\0b\0", 19);
  struct Case {
    const char* what;
    int version;
    std::string data;
    const char* joined;
    const char* first;
  };
  // The lengths are spelled out because the data starts with or contains zero bytes, at which a
  // plain C string would end. The second case ends its last value too, and that must not add an
  // empty third one to the joined text.
  const Case cases[] = {
      {"two Latin-1 values", 4, std::string("\0Ann\0Bob", 8), "Ann / Bob", "Ann"},
      {"two UTF-8 values, the last ended", 4, std::string("\x03J\xC3\xB6rg\0Bob\0", 11), "J\xC3\xB6rg / Bob", "J\xC3\xB6rg"},
      {"two UTF-16 values", 4, utf16, "Ann / Bob", "Ann"},
      {"one value", 4, std::string("\0Ann", 4), "Ann", "Ann"},
      {"version 2.3 keeps its first", 3, std::string("\0Ann\0Bob", 8), "Ann", "Ann"},
  };
  // The cases share one folder, so the counter gives each its own file.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "v" + std::to_string(n++) + ".mp3";
    const std::string path = dir.write(name, Tag(c.version, Frame("TPE1", c.data, c.version), 0) + Audio());
    ID3V2Tags tags(path.c_str());
    ASSERT_TRUE(tags.IsPresent());
    EXPECT_EQ(tags.GetJoinedTextFrame("TPE1"), c.joined);
    EXPECT_EQ(tags.GetTextFrame("TPE1"), c.first);
  }
}

TEST(ID3V2TagsTest, UnsynchronisedTagsAreReadAndWrittenPlain) {
  struct Case {
    const char* what;
    std::string file;
  };
  // The title holds FF E0, which unsynchronisation writes as FF 00 E0.
  const std::string escaped = std::string("\0A\xFF\0\xE0Z", 6);
  // The 2.3 frame is spelled out because its size field counts the data before escaping, 5 bytes,
  // while 6 are stored. In 2.4 the frame size counts the stored bytes, so Frame can write the 6
  // itself, and flag 0x0002 marks the one frame instead of the whole tag.
  const Case cases[] = {
      {"2.3, whole tag", Tag(3, std::string("TIT2\0\0\0\x05\0\0", 10) + escaped, 10, 0x80) + Audio()},
      {"2.4, per frame", Tag(4, Frame("TIT2", escaped, 4, 0x0002), 10) + Audio()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.write("a.mp3", c.file);
    ID3V2Tags tags(path.c_str());
    ASSERT_TRUE(tags.IsPresent());
    // Latin-1 FF and E0 come back as UTF-8 C3 BF and C3 A0. An escape byte left in place would be
    // a terminator in the middle of the title.
    EXPECT_EQ(tags.GetTitle(), "A\xC3\xBF\xC3\xA0Z");
    // Another frame is changed, so the title has to pass from reading to writing untouched by a
    // setter.
    tags.SetArtist("Me");
    ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
    const std::string written = TempDir::read(path);
    // The mask covers the header's unsynchronisation (0x80), extended header (0x40) and footer
    // (0x10) bits. With the frames written plain, a flag left set would make a reader strip or
    // skip bytes that are data.
    EXPECT_EQ(written[5] & 0xD0, 0);
    ID3V2Tags again(path.c_str());
    EXPECT_EQ(again.GetTitle(), "A\xC3\xBF\xC3\xA0Z");
    // The same holds for the mark on the single frame that the 2.4 file carried.
    EXPECT_EQ(again.FindFrame("TIT2")->GetFlags() & 0x0002, 0);
    EXPECT_EQ(written.substr(written.size() - Audio().size()), Audio());
  }
}

TEST(ID3V2TagsTest, ATagThatFitsKeepsItsRoomAndReplacesTheSongWhole) {
  // 300 bytes of frames in a tag of size 1000.
  const std::string frames = Frame("TIT2", Text(std::string(99, 't'))) + Frame("TPE1", Text(std::string(89, 'a'))) +
                             Frame("TALB", Text(std::string(79, 'b')));
  // 110 + 100 + 90: every frame is a 10-byte header, the encoding byte and its letters. The
  // offsets below rest on this sum.
  ASSERT_EQ(frames.size(), 300u);
  TempDir dir;
  const std::string audio = Audio();
  const std::string path = dir.write("a.mp3", Tag(3, frames, 700) + audio);
  ID3V2Tags tags(path.c_str());
  ASSERT_TRUE(tags.IsPresent());
  // A player that has the song open goes on reading the song as it was.
  std::ifstream playing(path, std::ios::binary);
  // Twenty letters more bring the frames to 320 bytes, still well inside the 1000.
  tags.SetTitle(std::string(119, 't'));
  ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
  // Read after the write through the stream opened before it: the old bytes still come out when
  // the new file took the name, but not when the tag was written into the open file.
  const std::string seen((std::istreambuf_iterator<char>(playing)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, Tag(3, frames, 700) + audio) << "the new tag went into the open file itself";
  const std::string written = TempDir::read(path);
  EXPECT_EQ(written.size(), 1010 + audio.size());
  EXPECT_EQ(SizeField(written), 1000u);
  EXPECT_EQ(written.substr(1010), audio);
  // The frames end at 10 + 320, and the rest of the room, 1000 - 320 = 680 bytes, must be zeros
  // and not remains of the old tag.
  EXPECT_EQ(written.substr(10 + 320, 680), std::string(680, '\0'));
  // The object has to follow its own write, so the length here is header plus room, 10 + 1000.
  EXPECT_EQ(tags.GetTagLength(), 1010u);
}

TEST(ID3V2TagsTest, AGrowingTagMovesTheAudioWithPadding) {
  struct Case {
    const char* what;
    std::string before;  // what stands ahead of the audio
    uint32_t size;       // size field of the new tag
  };
  // The size is frames + 512 + (frames - old size). Without a tag that is 200 + 512 + 200 = 912;
  // with the old size of 14 it is 898; with the 12-byte unlisted frame kept and an old size of 32
  // it is 212 + 512 + 180 = 904.
  const Case cases[] = {
      // 200 bytes of frames and 512 of padding.
      {"no tag", "", 912},
      // Padding 512 plus what the frames outgrew the old size (14) by.
      {"a full tag", Tag(3, Frame("TIT2", Text("Old")), 0), 200 + 512 + 200 - 14},
      // A frame of an id outside the lists stays, and the tag grows around it.
      {"a tag with an unlisted frame", Tag(3, Frame("QQQQ", Text("x")), 20), 212 + 512 + 212 - 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string audio = Audio();
    const std::string path = dir.write("a.mp3", c.before + audio);
    ID3V2Tags tags(path.c_str());
    // 200 bytes of frames.
    tags.SetTitle(std::string(39, 't'));
    // Three text frames of 50 bytes, 15 for the year, and 35 for the comment, whose data adds a
    // language and an empty description to the 20 letters: 200.
    tags.SetArtist(std::string(39, 'a'));
    tags.SetAlbum(std::string(39, 'b'));
    ASSERT_TRUE(tags.SetYear("2024"));
    tags.SetComment(std::string(20, 'c'));
    ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
    const std::string written = TempDir::read(path);
    EXPECT_EQ(SizeField(written), c.size);
    EXPECT_EQ(written.size(), 10 + c.size + audio.size());
    EXPECT_EQ(written.substr(10 + c.size), audio);
    // The search starts behind the new tag's own "ID3", so a hit would be the old tag left between
    // the new one and the audio.
    EXPECT_EQ(written.find("ID3", 3), std::string::npos);
    ID3V2Tags again(path.c_str());
    EXPECT_TRUE(again.IsPresent());
    EXPECT_EQ(again.GetComment(), std::string(20, 'c'));
  }
}

TEST(ID3V2TagsTest, VersionsAndFrameOrderOnWriting) {
  TempDir dir;
  // Version 2.4 with a frame longer than 127 bytes, frames out of key order.
  const std::string path = dir.write(
      "a.mp3", Tag(4, Frame("TYER", Text("1999"), 4) + Frame("TIT2", Text(std::string(200, 'x')), 4), 10) + Audio());
  ID3V2Tags tags(path.c_str());
  ASSERT_TRUE(tags.IsPresent());
  // A Greek letter has no Latin-1 form, so the writer has to choose a Unicode encoding, and the
  // choice depends on the version of the tag.
  tags.SetArtist("\xCE\xB1");
  ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
  const std::string written = TempDir::read(path);
  EXPECT_EQ(written[3], 4);
  // The expected order is neither alphabetical nor that of the file, where TYER came before TIT2:
  // the artist goes first, then the title, then the year.
  const size_t tpe1 = written.find("TPE1"), tit2 = written.find("TIT2"), tyer = written.find("TYER");
  EXPECT_LT(tpe1, tit2);
  EXPECT_LT(tit2, tyer);
  // 200 letters and the encoding byte give 201 = 1 * 128 + 73, and 73 is 0x49. A plain size would
  // read 00 00 00 C9.
  EXPECT_EQ(written.substr(tit2 + 4, 4), std::string("\0\0\x01\x49", 4));  // 201, synchsafe
  EXPECT_EQ(written.substr(tpe1 + 10, 3), "\x03\xCE\xB1");                // UTF-8 in 2.4
}

TEST(ID3V2TagsTest, YearsAndNothingToWrite) {
  TempDir dir;
  const std::string audio = Audio();
  const std::string path = dir.write("a.mp3", audio);
  ID3V2Tags tags(path.c_str());
  EXPECT_FALSE(tags.IsPresent());
  // A song without a tag and an object without frames: the write must report this as its own
  // result and not add an empty tag.
  EXPECT_EQ(tags.WriteTag(), ID3V2Tags::kNothingToWrite);
  EXPECT_EQ(TempDir::read(path), audio);
  // A year of two digits is refused, and the refusal must leave no frame behind.
  EXPECT_FALSE(tags.SetYear("04"));
  EXPECT_EQ(tags.FindFrame("TYER"), nullptr);
  EXPECT_TRUE(tags.SetYear("2004"));
  ASSERT_NE(tags.FindFrame("TYER"), nullptr);
  EXPECT_EQ(tags.GetYear(), "2004");
  // An empty year is accepted and means removal, unlike one of the wrong length.
  EXPECT_TRUE(tags.SetYear(""));
  EXPECT_EQ(tags.FindFrame("TYER"), nullptr);
  // Frames without data or with a bad id are not taken.
  ID3V2Frame* empty = tags.CreateFrame("POPM");
  // The refusal leaves the frame usable: the same pointer is filled and added again below.
  EXPECT_FALSE(tags.AddFrame(empty));
  // An empty owner ended by 0, the rating 196, then a four-byte play counter holding 1.
  const BYTE rating[] = {0, 196, 0, 0, 0, 1};
  ASSERT_TRUE(empty->SetData(rating, sizeof rating));
  EXPECT_TRUE(tags.AddFrame(empty));
  // The tag holds the very object that was passed in, not a copy.
  EXPECT_EQ(tags.FindFrame("POPM"), empty);
  EXPECT_TRUE(tags.RemoveFrame(empty));
  EXPECT_EQ(tags.FindFrame("POPM"), nullptr);
  tags.SetGenre("Rock");
  int index = 0;
  EXPECT_EQ(tags.GetGenre(&index), "Rock");
  // 17 is the place of Rock in the numbered genre list of ID3v1.
  EXPECT_EQ(index, 17);
}

TEST(ID3V2TagsTest, AFailedWriteLeavesTheFileAsItWas) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::string name;
    bool readOnlyFolder;
  };
  // Both cases stop the write where the new file would be created beside the song. The long name
  // has 254 characters, and file systems commonly allow 255 bytes, which leaves a longer temporary
  // name no space.
  const Case cases[] = {
      {"read-only folder", "a.mp3", true},
      {"no room for a temporary name", std::string(250, 's') + ".mp3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir.path() / "f");
    const std::string path = dir.write("f/" + c.name, Tag(3, Frame("TIT2", Text("Old")), 0) + Audio());
    const std::string before = TempDir::read(path);
    // The folder can still be listed and entered, so the song opens for reading, but no file can
    // be created in it.
    if (c.readOnlyFolder) fs::permissions(dir.path() / "f", fs::perms::owner_read | fs::perms::owner_exec);
    ID3V2Tags tags(path.c_str());
    // The frame grows from 14 to 42 bytes in a tag without padding, so the audio would have to
    // move.
    tags.SetTitle("A much longer title than before");
    // The result is kept and checked later, because the folder must get its permissions back
    // first, whatever the outcome.
    const int result = tags.WriteTag();
    fs::permissions(dir.path() / "f", fs::perms::owner_all);
    if (c.readOnlyFolder && result == ID3V2Tags::kWritten) continue;  // permissions do not bind the superuser
    EXPECT_EQ(result, ID3V2Tags::kFailed);
    EXPECT_EQ(TempDir::read(path), before);
    // One entry means the song alone, with no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "f"), fs::directory_iterator()), 1);
  }
}

}  // namespace
