// ID3v2 frames: texts in every encoding come back as UTF-8, new texts are
// stored in the narrowest encoding the version allows, version 2.2 frames
// become 4-character frames, and the id and genre vocabularies hold.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/ID3V2CommentFrame.h"
#include "thumbs/tags/ID3V2FrameIds.h"
#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Tags.h"
#include "thumbs/tags/ID3V2TextFrame.h"

namespace {

using namespace id3_test;
using lumira::test::TempDir;

const std::string kGreek = "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1";  // Καλημέρα

// Writes the units without a byte order mark; callers put one in front where the case needs it.
// For U+03B1 the bytes are 03 B1 in big-endian order and B1 03 in little-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string out;
  for (char16_t unit : text) {
    const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// Reads the first text of a frame given as raw data, through a whole file.
struct Read {
  std::string title, year, comment;
};

// Wraps the frames in a tag, puts audio behind it and reads the file back. The result holds its
// own strings, so it outlives both the tags and the directory.
Read ReadFrames(const std::string& frames, int version = 3) {
  TempDir dir;
  const std::string path = dir.write("a.mp3", Tag(version, frames, 20) + Audio());
  ID3V2Tags tags(path.c_str());
  EXPECT_TRUE(tags.IsPresent());
  return {tags.GetTitle(), tags.GetYear(), tags.GetComment()};
}

TEST(ID3V2FrameTest, TextsOfEveryEncodingComeBackAsUtf8) {
  const std::u16string greek = u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1";
  struct Case {
    const char* what;
    std::string data;
    std::string title;
  };
  // The first byte of each text is its encoding: 0 Latin-1, 1 UTF-16 with mark, 2 UTF-16
  // big-endian, 3 UTF-8. In the surrogate case the bytes FF FE 61 00 00 D8 are read as Latin-1 up
  // to the first zero, which gives U+00FF, U+00FE and "a".
  const Case cases[] = {
      {"Latin-1", std::string("\0Caf\xE9", 5), "Caf\xC3\xA9"},
      {"two Latin-1 texts: the first", std::string("\0one\0two", 8), "one"},
      {"UTF-16 with FF FE", "\x01\xFF\xFE" + Utf16(greek, false), kGreek},
      {"UTF-16 with FE FF", "\x01\xFE\xFF" + Utf16(greek, true), kGreek},
      {"UTF-16 big-endian without mark", "\x02" + Utf16(greek, true), kGreek},
      {"UTF-16 with a lone surrogate falls back to bytes", "\x01\xFF\xFE" + Utf16(u"a\xD800", false), "\xC3\xBF\xC3\xBE" "a"},
      {"UTF-8", "\x03" + kGreek, kGreek},
      {"encoding only", std::string("\0", 1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadFrames(Frame("TIT2", c.data)).title, c.title);
  }
}

TEST(ID3V2FrameTest, YearsAndCommentsReadTheirOwnLayout) {
  struct Case {
    const char* what;
    std::string frames;
    int version;
    std::string year, comment;
  };
  // A comment holds the encoding, three letters of language, a description closed by a zero and
  // then the text; in UTF-16 the zero is two bytes wide and both strings carry a mark. Four bytes
  // end after the language, so the text is empty. Literals are split after "\0" where digits
  // follow, since "\0202" would start with the octal escape \020.
  const Case cases[] = {
      {"TDRC time stamp", Frame("TDRC", std::string("\0" "2024-05-07T10:00", 17), 4), 4, "2024", ""},
      {"two-character year", Frame("TYER", std::string("\0" "04", 3)), 3, "", ""},
      {"comment without description", Frame("COMM", std::string("\0eng\0hello", 10)), 3, "", "hello"},
      {"comment with a description", Frame("COMM", std::string("\0engdesc\0hello", 14)), 3, "", "hello"},
      {"UTF-16 comment", Frame("COMM", "\x01" "eng\xFF\xFE" + Utf16(u"d", false) + std::string(2, '\0') +
                                           "\xFF\xFE" + Utf16(u"h\u00E9", false)),
       3, "", "h\xC3\xA9"},
      {"comment of four bytes", Frame("COMM", std::string("\0eng", 4)), 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadFrames(c.frames, c.version);
    EXPECT_EQ(read.year, c.year);
    EXPECT_EQ(read.comment, c.comment);
  }
}

TEST(ID3V2FrameTest, NewTextsTakeTheNarrowestEncoding) {
  struct Case {
    const char* what;
    int version;
    std::string text;
    std::string data;
  };
  // Greek does not fit Latin-1, so version 2.3 needs UTF-16 with a mark, 1 + 2 + 16 = 19 bytes.
  // Version 2.4 allows UTF-8, and the same eight letters take 1 + 16 = 17.
  const Case cases[] = {
      {"empty", 3, "", std::string(1, '\0')},
      {"Latin-1 in 2.3", 3, "Caf\xC3\xA9", std::string("\0Caf\xE9", 5)},
      {"Greek in 2.3", 3, kGreek,
       "\x01\xFF\xFE" + Utf16(u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", false)},
      {"Greek in 2.4", 4, kGreek, "\x03" + kGreek},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the version is set, as it decides which encodings are allowed. The frames are given the
    // header's address, so it is declared before them.
    ID3V2Header header;
    header.version = static_cast<BYTE>(c.version);
    ID3V2TextFrame frame(&header, "TIT2", c.text);
    ASSERT_EQ(frame.GetDataSize(), c.data.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame.GetData()), frame.GetDataSize()), c.data);
    EXPECT_EQ(frame.GetText(), c.text);
    ID3V2CommentFrame comment(&header, c.text);
    EXPECT_EQ(comment.GetText(), c.text);
  }
}

TEST(ID3V2FrameTest, Version22FramesBecomeVersion23Frames) {
  TempDir dir;
  // Version 2.2 ids have three characters, and its picture frame names the format in three
  // letters, here JPG, where later versions hold a MIME type ended by a zero.
  const std::string frames = FrameV22("TT2", std::string("\0Song", 5)) + FrameV22("UFI", "owner\0id") +
                             FrameV22("PIC", std::string("\0JPG\x03\0", 6) + "jpegbytes") +
                             FrameV22("TYE", std::string("\0" "1999", 5));
  const std::string path = dir.write("a.mp3", Tag(2, frames, 10) + Audio());
  ID3V2Tags tags(path.c_str());
  ASSERT_TRUE(tags.IsPresent());
  EXPECT_EQ(tags.GetTitle(), "Song");
  EXPECT_EQ(tags.GetYear(), "1999");
  const ID3V2Frame* picture = tags.FindFrame("APIC");
  ASSERT_NE(picture, nullptr);
  // 6 bytes of fields and 9 of picture, plus 7 because "JPG" with 3 bytes became "image/jpg" and
  // its zero with 10.
  EXPECT_EQ(picture->GetDataSize(), 6u + 9u + 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture->GetData()), 11), std::string("\0image/jpg\0", 11));
  // The UFI frame is not carried over under its longer name, and the search of the written file
  // below finds no trace of it.
  EXPECT_EQ(tags.FindFrame("UFID"), nullptr);
  ASSERT_EQ(tags.WriteTag(), ID3V2Tags::kWritten);
  const std::string written = TempDir::read(path);
  // Byte 3, behind the letters ID3, is the major version: a tag read as 2.2 is written as 2.3.
  EXPECT_EQ(written[3], 3);
  EXPECT_EQ(written.find("UFI"), std::string::npos);
  EXPECT_NE(written.find("TIT2"), std::string::npos);
  ID3V2Tags again(path.c_str());
  EXPECT_EQ(again.GetTitle(), "Song");
  EXPECT_EQ(again.FindFrame("APIC")->GetDataSize(), 22u);
}

TEST(ID3V2FrameTest, FrameIdsAndGenres) {
  struct Case {
    const char* id;
    int version;
    bool valid;
  };
  // Ids of version 2.3 and 2.4 are accepted in either, as TYER in 4 and TDRC in 3 show, but
  // three-character ids only in 2. A leading X passes without a known name, and a zero inside an
  // id makes it invalid.
  const Case cases[] = {
      {"TIT2", 3, true}, {"TYER", 4, true},  {"TDRC", 3, true}, {"XABC", 3, true}, {"QABC", 3, false},
      {"TI\0" "2", 3, false}, {"TT2", 2, true}, {"TT2", 3, false}, {"TIT2", 5, false}, {"ZZZ", 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidFrameId(c.id, c.version), c.valid) << c.id << " " << c.version;
  // Names must match exactly, case included; -1 means not found, since 0 is a genre of its own.
  // "Psychadelic" is the spelling used by the genre list, so correcting it would break the lookup.
  EXPECT_EQ(GenreIndex("Rock"), 17);
  EXPECT_EQ(GenreIndex("rock"), -1);
  EXPECT_EQ(GenreIndex("Blues"), 0);
  EXPECT_EQ(GenreIndex("Psychadelic"), 67);
  EXPECT_EQ(GenreIndex("Dance Hall"), 125);
}

}  // namespace
