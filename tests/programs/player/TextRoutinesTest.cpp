#include "programs/player/TextRoutines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "programs/player/KeywordDictionary.h"
#include "programs/player/MemoryBlock.h"

namespace {

TEST(TextRoutinesTest, ParseNumberReadsTheLiteralsScriptsWrite) {
  struct Case {
    const char* text;
    HRESULT status;
    LONG value;
    int kind;
  };
  const Case cases[] = {
      {"1Ah", S_OK, 26, kNumberHex},      {"0FFh", S_OK, 255, kNumberHex}, {"-12", S_OK, -12, kNumberNegative},
      {"42", S_OK, 42, kNumberDecimal},   {"1-2", E_FAIL, 0, 0},           {"3.x", E_FAIL, 0, 0},
      {"h", E_FAIL, 0, 0},                {"", E_FAIL, 0, 0},              {"1G2h", E_FAIL, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LONG value = 0;
    int kind = 0;
    EXPECT_EQ(ParseNumber(c.text, &value, &kind), c.status);
    if (c.status != S_OK) continue;
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(kind, c.kind);
  }
  for (const char* comma : {"3,5", "3.5"}) {
    LONG bits = 0;
    int kind = 0;
    ASSERT_EQ(ParseNumber(comma, &bits, &kind), S_OK);
    float value = 0;
    std::memcpy(&value, &bits, 4);
    EXPECT_EQ(kind, kNumberFloat);
    EXPECT_FLOAT_EQ(value, 3.5f) << comma;
  }
  EXPECT_EQ(ParseNumber(nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST(TextRoutinesTest, NumberToTextReadsBackThroughParseNumber) {
  struct Case {
    LONG value;
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {0, kNumberNegative, "0"},      {-305, kNumberNegative, "-305"}, {255, kNumberHex, "0FFh"},
      {26, kNumberHex, "1Ah"},        {0, kNumberHex, "0h"},           {-1, kNumberDecimal, "4294967295"},
      {0x7FFFFFFF, kNumberNegative, "2147483647"},
  };
  for (const Case& c : cases) {
    char buffer[16];
    EXPECT_EQ(NumberToText(c.value, c.kind, nullptr), std::strlen(c.text)) << "measures first";
    NumberToText(c.value, c.kind, buffer);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(TextRoutinesTest, FormatAndScan) {
  BlockPtr text(FormatText("%s has %d pages, %x%%", "Show", 3, 255));
  ASSERT_TRUE(text);
  EXPECT_STREQ(reinterpret_cast<char*>(text.get()), "Show has 3 pages, 0FFh%");
  EXPECT_EQ(FormatText("%f", 1.0), nullptr);

  LONG number = 0;
  char word[8];
  EXPECT_EQ(ScanText("12,abc", "%d,%s", &number, word, static_cast<DWORD>(sizeof word)), 0);
  EXPECT_EQ(number, 12);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(ScanText("12345678901", "%d", &number), 2);
  EXPECT_EQ(ScanText("12;", "%d,", &number), 3);
  EXPECT_EQ(ScanText("12,", "%d", &number), 4);
  EXPECT_EQ(ScanText("12", "%d,", &number), 5);
  EXPECT_EQ(ScanText("x", "%q", &number), 1);
  char tiny[4];
  EXPECT_EQ(ScanText("a long word", "%s", tiny, static_cast<DWORD>(sizeof tiny)), 0);
  EXPECT_STREQ(tiny, "a l") << "a string target never runs past its size";
}

TEST(TextRoutinesTest, FileTypesAndStringLists) {
  EXPECT_EQ(FileTypeOfName("PHOTO.JPEG"), 1u);
  EXPECT_EQ(FileTypeOfName("a.gif"), 6u);
  EXPECT_EQ(FileTypeOfName(".jpg"), 0u) << "names of four characters or fewer";
  EXPECT_EQ(FileTypeOfName("song.mp3"), 0x102u);
  EXPECT_EQ(ExtensionsOfType(kFileTypeIsFileName), nullptr);
  EXPECT_EQ(FileNameOffset("C:\\shows\\a.gvp"), 9u);
  const char list[] = "Deutsch\0English\0\0";
  int position = -1;
  DWORD offset = 0;
  EXPECT_TRUE(FindInMultiString(list, "English", &position, &offset));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(offset, 8u);
  EXPECT_FALSE(FindInMultiString(list, "english", &position, &offset));
  EXPECT_TRUE(FindInMultiStringNoCase(list, "english", &position, &offset));
  EXPECT_EQ(MultiStringLength(list), 16u);
  EXPECT_EQ(CommonPrefixLength("Welcome", "Well"), 3u);
}

TEST(KeywordDictionaryTest, NamesSortWithinTheirLetter) {
  std::vector<char> list;
  for (const char* name : {"Zeta", "alpha", "Beta", "Alpine"}) {
    list.insert(list.end(), name, name + std::strlen(name) + 1);
    const DWORD value = static_cast<DWORD>(list.size());
    list.insert(list.end(), reinterpret_cast<const char*>(&value), reinterpret_cast<const char*>(&value) + 4);
  }
  list.push_back(0);
  BYTE* dictionary = nullptr;
  ASSERT_EQ(BuildDictionary(list.data(), &dictionary, 4, false), S_OK);
  std::vector<std::string> order;
  ForEachKeyword(
      &dictionary,
      [](const char* name, BYTE*, DWORD, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(name);
        return 1;
      },
      &order);
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "Alpine", "Beta", "Zeta"}));
  const char* found = nullptr;
  BYTE* value = nullptr;
  EXPECT_EQ(LookUpKeyword(&dictionary, "ALPHA", &found, &value, false), S_OK);
  EXPECT_STREQ(found, "alpha");
  EXPECT_EQ(LookUpKeyword(&dictionary, "ALPHA", &found, &value, true), E_FAIL);
  EXPECT_EQ(LookUpKeyword(&dictionary, "Zeta", &found, &value, true), S_OK);
  EXPECT_EQ(LookUpKeyword(&dictionary, "1abc", &found, &value, false), E_FAIL);
  const char digit[] = "9lives\0\0\0\0";
  EXPECT_EQ(InsertKeyword(&dictionary, digit, false), E_FAIL);
  FreeDictionary(&dictionary);
  EXPECT_EQ(dictionary, nullptr);
}

}  // namespace
