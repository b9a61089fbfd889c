/*
 * Checks how the reader turns ini text into rectangles, colours, numbers, strings and fonts, and
 * what it returns when a key is missing or malformed. Each test gets a fresh skin file in a
 * temporary directory and passes its path, a section and an alternative section to the reader.
 * Other tests store file and section in the reader beforehand or attach a parsed ini that takes
 * the file's place.
 */
#include "skin/core/controlbase/CRVLegacyIniFileSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/RectFunctions.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSkin =
    "[Button]\n"
    "Rect=10,20,30,40\n"
    "Short=10 20 30\n"
    "Color=255, 128, 0\n"
    "Number=17\n"
    "Word=seventeen\n"
    "Face=\t  Liberation Sans\n"
    "Spec=12.7 700\n"
    "FullSpec=-13,400,1,1,0,0,5\n"
    "Missing.Face=NoSuchFaceOnThisMachine\n"
    "Missing.Spec=9 400\n"
    "Missing.Face.alternative=DejaVu Sans\n"
    "Missing.Spec.alternative=11 700\n"
    "Long=" + std::string(400, 'x') + "\n"
    "[Default]\n"
    "OnlyHere=found in the alternative\n";

class LegacyReaderTest : public ::testing::Test {
 protected:
  // The reader is given a Windows path with a drive, so the temporary file's path is converted
  // first.
  void SetUp() override { file_ = platform::ToDrivePath(dir_.write("skin.ini", kSkin)); }
  lumira::test::TempDir dir_;
  std::string file_;
  CRVLegacyIniFileSupport reader_;
};

TEST_F(LegacyReaderTest, RectanglesAndColours) {
  struct Case {
    const char* key;
    RECT expected;
    int result;
  } rects[] = {
      {"Rect", {10, 20, 30, 40}, 1},
      {"Short", {10, 20, 30, 0}, 0},  // three numbers: the fourth stays 0
      {"Word", {0, 0, 0, 0}, 0},
  };
  for (const Case& c : rects) {
    // Starting from -1 shows that a failed read writes the rectangle too: the word leaves four
    // zeros, not the old values.
    RECT r{-1, -1, -1, -1};
    EXPECT_EQ(reader_.ReadRect(&r, "", c.key, file_.c_str(), "Button", ""), c.result) << c.key;
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << c.key << ": " << r.left << "," << r.top << "," << r.right << ","
                                            << r.bottom;
  }
  COLORREF colour = 0;
  EXPECT_EQ(reader_.ReadColor(&colour, "", "Color", file_.c_str(), "Button", ""), 1);
  EXPECT_EQ(colour, RGB(255, 128, 0));
  EXPECT_EQ(reader_.ReadColor(&colour, "1 2", "Nothing", file_.c_str(), "Button", ""), 0);
}

TEST_F(LegacyReaderTest, NumbersAndStrings) {
  int value = -1;
  EXPECT_EQ(reader_.ReadInt(&value, 5, "Number", file_.c_str(), "Button", ""), 1);
  EXPECT_EQ(value, 17);
  // The result tells that the key was found, not that its value is a number.
  EXPECT_EQ(reader_.ReadInt(&value, 5, "Word", file_.c_str(), "Button", ""), 1);
  EXPECT_EQ(value, 0) << "not a number reads 0";
  EXPECT_EQ(reader_.ReadInt(&value, 5, "Absent", file_.c_str(), "Button", ""), 0);
  EXPECT_EQ(value, 5) << "the default";

  char text[CRVLegacyIniFileSupport::kBufferSize];
  // The key is absent from Button and comes from the alternative section Default, with the prefix
  // put in front.
  EXPECT_EQ(reader_.ReadPrefixedString(text, "RVGUI\\", "none", "OnlyHere", file_.c_str(), "Button", "Default"), 1);
  EXPECT_STREQ(text, "RVGUI\\found in the alternative");
  EXPECT_EQ(reader_.ReadPrefixedString(text, "", "none", "Absent", file_.c_str(), "Button", "Default"), 0);
  EXPECT_STREQ(text, "none");

  // A value longer than the buffer and a long prefix stay inside the buffer.
  char guarded[CRVLegacyIniFileSupport::kBufferSize + 8];
  std::memset(guarded, '#', sizeof guarded);
  const std::string prefix(200, 'p');
  EXPECT_EQ(reader_.ReadPrefixedString(guarded, prefix.c_str(), "", "Long", file_.c_str(), "Button", ""), 1);
  // The text is cut so that its terminating zero is the buffer's last byte.
  EXPECT_EQ(std::strlen(guarded), static_cast<size_t>(CRVLegacyIniFileSupport::kBufferSize - 1));
  for (size_t i = CRVLegacyIniFileSupport::kBufferSize; i < sizeof guarded; ++i) EXPECT_EQ(guarded[i], '#');
}

TEST_F(LegacyReaderTest, StoredFileAndSectionAndNullArguments) {
  // The result counts the terminating zero: six letters of the section name and one.
  EXPECT_EQ(reader_.SetIniFile(file_.c_str(), "Button"), 7);
  int value = 0;
  EXPECT_EQ(reader_.ReadInt(&value, 0, "Number", "", "", ""), 1) << "the stored file and section";
  EXPECT_EQ(value, 17);
  char text[CRVLegacyIniFileSupport::kBufferSize] = "untouched";
  EXPECT_EQ(reader_.ReadPrefixedString(text, "", "d", "Number", nullptr, "Button", ""), 0);
  EXPECT_STREQ(text, "") << "a null argument writes only the empty prefix and value";
  // 300 characters are cut to 259 and the zero, counted together as 260.
  EXPECT_EQ(reader_.SetAuxiliaryText(std::string(300, 'a').c_str()), 260);
  EXPECT_EQ(reader_.GetAuxiliaryText(text), 260);
  EXPECT_EQ(std::strlen(text), 259u);
}

TEST_F(LegacyReaderTest, AttachedIniReaderAnswersInsteadOfTheFile) {
  CRVIniFileReader ini;
  const std::string text = "[Button]\nNumber=99\n";
  ASSERT_TRUE(ini.LoadFromText(text.c_str(), static_cast<int>(text.size())));
  reader_.AttachIniReader(&ini);
  int value = 0;
  // The file says 17, so 99 can come only from the attached ini, even though the file's path is
  // passed.
  EXPECT_EQ(reader_.ReadInt(&value, 0, "Number", file_.c_str(), "Button", ""), 1);
  EXPECT_EQ(value, 99);
}

TEST_F(LegacyReaderTest, Fonts) {
  struct Case {
    const char* what;
    const char* nameKey;
    const char* specificationKey;
    int result;
    const char* face;
    LONG height;
    LONG weight;
    BYTE italic, underline, quality, charset;
  } cases[] = {
      {"height truncated, plain edges by default", "Face", "Spec", 1, "Liberation Sans", 12, 700, 0, 0, 3, 1},
      {"every number given", "Face", "FullSpec", 1, "Liberation Sans", -13, 400, 1, 1, 5, 1},
      {"a face this machine lacks takes the alternative", "Missing.Face", "Missing.Spec", 1, "DejaVu Sans", 11, 700, 0,
       0, 3, 1},
      {"missing keys give the defaults and 0", "NoFace", "NoSpec", 0, "Arial", 10, 400, 0, 0, 3, 1},
  };
  for (const Case& c : cases) {
    LOGFONT font{};
    // A specification lists height and weight first. 12.7 is cut to 12, and omitted fields leave
    // italic and underline 0 and quality 3. The full one sets italic, underline and, with its last
    // number, quality 5. For an unavailable face, name and specification both come from the keys
    // ending in .alternative.
    EXPECT_EQ(reader_.ReadFont(&font, "Arial", "10 400", c.nameKey, c.specificationKey, file_.c_str(), "Button", ""),
              c.result)
        << c.what;
    EXPECT_STREQ(font.lfFaceName, c.face) << c.what;
    EXPECT_EQ(font.lfHeight, c.height) << c.what;
    EXPECT_EQ(font.lfWeight, c.weight) << c.what;
    EXPECT_EQ(font.lfItalic, c.italic) << c.what;
    EXPECT_EQ(font.lfUnderline, c.underline) << c.what;
    EXPECT_EQ(font.lfQuality, c.quality) << c.what;
    EXPECT_EQ(font.lfCharSet, c.charset) << c.what;
    EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS) << c.what;
  }
}

}  // namespace
