// Exif tags read by their stored type in both byte orders, change within
// their segment's room and format as the program shows them.
#include <gtest/gtest.h>

#include <locale>

#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

using namespace exif_test;
using namespace RvExif;
using lumira::test::TempDir;

// Builds a user comment value: the 8-byte character code, then each UTF-16 unit in the plan's byte
// order. The code is copied as exactly 8 bytes, zeros included, so a caller must pass at least
// that many.
Bytes Comment(const TiffPlan& plan, const char code[8], const std::u16string& text) {
  Bytes value(code, code + 8);
  for (char16_t unit : text) {
    const Bytes b = U16(plan, unit);
    value.insert(value.end(), b.begin(), b.end());
  }
  return value;
}

class ExifTagTest : public testing::Test {
 protected:
  // A photo in the given byte order whose width is stored as SHORT.
  void Load(bool bigEndian, const Bytes& comment = {}) {
    TiffPlan plan;
    plan.bigEndian = bigEndian;
    // Type 3 is SHORT, where this tag normally holds ASCII text; NamesComeFromTheTableOnly depends
    // on the mismatch.
    plan.ifd0 = {Entry{0x010E, 3, 1, U16(plan, 7)},  // description stored as a number
                 Short(plan, 0x0112, 6), Ascii(0x0132, "2024:05:07 13:45:10")};
    plan.exif = {Short(plan, 0xA002, 640)};
    // An empty comment leaves the entry out altogether. Type 7 is UNDEFINED, so the count is the
    // size in bytes, the 8-byte code included.
    if (!comment.empty()) plan.exif.push_back(Entry{0x9286, 7, static_cast<uint32_t>(comment.size()), comment});
    // Each call writes the same file name and opens it with the same context, so one test can load
    // several photos in turn.
    path = dir.write("t.jpg", BuildJpeg(BuildTiff(plan)));
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
  }
  // Hands out a tag that TearDown releases, so tests must not release it themselves. A failed
  // lookup is reported with its id.
  IRvExifTag* Tag(int id) {
    IRvExifTag* tag = nullptr;
    EXPECT_EQ(context.GetTag(id, &tag), kExifOk) << id;
    tags.push_back(tag);
    return tag;
  }
  // Runs before the members are destroyed, so the tags are released while the context still
  // exists.
  void TearDown() override {
    for (IRvExifTag* tag : tags)
      if (tag) tag->Release();
  }

  TempDir dir;
  std::string path;
  RvExifContext context;
  std::vector<IRvExifTag*> tags;
};

TEST_F(ExifTagTest, NumbersReadByTheirStoredTypeInBothByteOrders) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "MM" : "II");
    Load(bigEndian);
    WORD orientation = 0;
    EXPECT_EQ(Tag(2)->GetShort(&orientation), kExifOk);
    EXPECT_EQ(orientation, 6);
    DWORD wide = 0;
    EXPECT_EQ(Tag(2)->GetLong(&wide), kExifOk);
    EXPECT_EQ(wide, 6u);
    // The width stood as SHORT; it is a LONG now, with the same value.
    IRvExifTag* width = Tag(0);
    EXPECT_EQ(width->GetType(), static_cast<DWORD>(kExifLong));
    EXPECT_EQ(width->GetLong(&wide), kExifOk);
    EXPECT_EQ(wide, 640u);
    // 100000 is above 65,535, so it could not be kept in the SHORT that the photo was built with.
    EXPECT_EQ(width->SetLong(100000), kExifOk);
    ASSERT_EQ(context.Write(path.c_str()), kExifOk);
    // A second context proves the value is in the file and not just in memory. Its tag bypasses
    // Tag(), so it is released by hand below.
    RvExifContext reread;
    ASSERT_EQ(reread.Open(path.c_str()), kExifOk);
    IRvExifTag* again = nullptr;
    ASSERT_EQ(reread.GetTag(0, &again), kExifOk);
    EXPECT_EQ(again->GetLong(&wide), kExifOk);
    EXPECT_EQ(wide, 100000u);
    again->Release();
  }
}

TEST_F(ExifTagTest, SettersOnlyOfTheirOwnClass) {
  Load(false);
  IRvExifTag* date = Tag(3);
  IRvExifTag* orientation = Tag(2);
  const DWORD values[2] = {1, 2};
  // The setters run in order while this array is initialised; the loop below only compares their
  // results. The read of the orientation after it therefore sees the effect of all of them.
  const struct {
    const char* what;
    DWORD code;
  } cases[] = {
      {"SetLong on a date", date->SetLong(5)},
      {"SetString on a short", orientation->SetString("x")},
      {"SetShort on a date", date->SetShort(1)},
      {"SetValueA", orientation->SetValueA(1)},
      {"SetValuesA", orientation->SetValuesA(values, 2)},
      {"SetPairA", orientation->SetPairA(1, 2)},
      {"SetPairB", date->SetPairB(1, 2)},
      {"SetValueB", date->SetValueB(1)},
      {"SetValuesB", date->SetValuesB(values, 2)},
      {"SetPairC", orientation->SetPairC(1, 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, kExifTypeMismatch) << c.what;
  WORD unchanged = 0;
  EXPECT_EQ(orientation->GetShort(&unchanged), kExifOk);
  EXPECT_EQ(unchanged, 6);
  EXPECT_EQ(orientation->GetKnownTagCount(), 13);
  DWORD number = 0;
  EXPECT_EQ(date->GetLong(&number), kExifTypeMismatch);
}

TEST_F(ExifTagTest, NamesComeFromTheTableOnly) {
  Load(false);
  std::string name;
  EXPECT_EQ(Tag(2)->GetName(name), kExifOk);
  EXPECT_EQ(name, "Orientierung");
  // A description stored as a number keeps its type and has no row.
  IRvExifTag* description = Tag(7);
  EXPECT_EQ(description->GetType(), static_cast<DWORD>(kExifShort));
  EXPECT_EQ(description->GetName(name), kExifFailed);
  EXPECT_EQ(description->FormatValue(name), kExifFailed);
}

TEST_F(ExifTagTest, LongerValuesTakeRoomOfTheSegment) {
  Load(false);
  IRvExifTag* date = Tag(3);
  std::string text;
  EXPECT_EQ(date->SetString("2025:12:24 18:30:00"), kExifOk);  // 20 bytes: in place
  // 36 characters and the terminator take 37 bytes, more than the 20 the date occupies, so this
  // value cannot stay in place.
  EXPECT_EQ(date->SetString("a much longer text than the date was"), kExifOk);
  // A value that would pass the limit is refused and the old one stays.
  std::vector<DWORD> many(16400, 1);
  IRvExifTag* width = Tag(0);
  // 16,400 values of four bytes make 65,600 bytes, more than the 65,535 that the 16-bit length of
  // a JPEG segment can state.
  EXPECT_EQ(width->SetLongs(many.data(), static_cast<DWORD>(many.size())), kExifNoRoom);
  DWORD value = 0;
  EXPECT_EQ(width->GetLong(&value), kExifOk);
  EXPECT_EQ(value, 640u);
  // 4,000 bytes do fit. The date was lengthened before this, so the reread below also shows that
  // it survives the growth of another value.
  EXPECT_EQ(width->SetLongs(many.data(), 1000), kExifOk);
  ASSERT_EQ(context.Write(path.c_str()), kExifOk);
  RvExifContext reread;
  ASSERT_EQ(reread.Open(path.c_str()), kExifOk);
  IRvExifTag* again = nullptr;
  ASSERT_EQ(reread.GetTag(3, &again), kExifOk);
  std::string date2;
  EXPECT_EQ(again->GetString(date2), kExifOk);
  EXPECT_EQ(date2, "a much longer text than the date was");
  again->Release();
}

TEST_F(ExifTagTest, UserCommentsByTheirCharacterCode) {
  struct Case {
    const char* what;
    const char* code;
    std::u16string units;  // UNICODE text; ASCII codes take the bytes as text
    DWORD result;
    std::string text;
  };
  // The zero written in "UNICODE\0" is the eighth byte of the code. The text with a zero inside is
  // given its length, 5, since construction from the bare literal would end at "ab".
  const Case cases[] = {
      {"UNICODE", "UNICODE\0", u"\u00C4rger \u03B1", kExifOk, "\xC3\x84rger \xCE\xB1"},
      {"UNICODE stops at a zero", "UNICODE\0", std::u16string(u"ab\0cd", 5), kExifOk, "ab"},
      {"eight zero bytes", "\0\0\0\0\0\0\0\0", u"xy", kExifOk, "Kommentar nicht lesbar"},
      {"JIS", "JIS\0\0\0\0\0", u"xy", kExifNotJpeg, ""},
  };
  for (bool bigEndian : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // This plan only tells Comment the byte order. Load builds a plan of its own, so both must
      // get the same bigEndian.
      TiffPlan plan;
      plan.bigEndian = bigEndian;
      Load(bigEndian, Comment(plan, c.code, c.units));
      std::string text;
      EXPECT_EQ(Tag(5)->FormatValue(text), c.result);
      if (c.result == kExifOk) {
        EXPECT_EQ(text, c.text);
      }
    }
  }
  TiffPlan plan;
  // The text ends at the first zero after the code, so the trailing x must not come back.
  Bytes ascii = {'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'h', 'i', 0, 'x'};
  Load(false, ascii);
  std::string text;
  EXPECT_EQ(Tag(5)->FormatValue(text), kExifOk);
  EXPECT_EQ(text, "hi");
  // A long UNICODE comment is cut at 1,024 bytes on a whole character.
  Load(false, Comment(plan, "UNICODE\0", std::u16string(600, u'\u00E9')));
  EXPECT_EQ(Tag(5)->FormatValue(text), kExifOk);
  // Each of the 600 characters takes two bytes in UTF-8, 1,200 in all; the first 512 fill the
  // 1,024 bytes exactly.
  EXPECT_EQ(text.size(), 1024u);
}

TEST_F(ExifTagTest, DatesFormatWithTheUsersNames) {
  Load(false);
  std::string text;
  EXPECT_EQ(Tag(3)->FormatValue(text), kExifOk);
  // Day and month names depend on the environment's locale, so the whole text is compared only
  // under "C". Elsewhere just the parts without names are checked: the day without its leading
  // zero, the year and the time.
  if (std::locale("").name() == "C") {
    EXPECT_EQ(text, "Tuesday,7.May 2024,13:45:10");
  } else {
    EXPECT_NE(text.find(",7."), std::string::npos) << text;
  }
  EXPECT_NE(text.find(" 2024,13:45:10"), std::string::npos) << text;
  // SetString takes text that is no date; the failure shows only when the value is formatted.
  EXPECT_EQ(Tag(3)->SetString("garbage"), kExifOk);
  EXPECT_EQ(Tag(3)->FormatValue(text), kExifFailed);
}

}  // namespace
