// The link-list text as the maker's script answers it.
#include <gtest/gtest.h>

#include <string>

#include "app/weblinks/CIniFormatParser.h"

namespace {

// Each text is parsed by a new parser and the whole section map is compared, so a stray section or
// key fails a case just as a lost one does.
TEST(IniFormatParser, LinesBecomeSectionsAndKeys) {
  const struct Case {
    const char* what;
    std::string text;
    std::map<std::string, CIniFormatParser::Keys> expected;
  } cases[] = {
      {"a key in a section", "[WEB]\nWebpage=https://a.example/\n", {{"WEB", {{"Webpage", "https://a.example/"}}}}},
      {"trailing blanks and carriage returns go", "[WEB] \r\nA=b \t\r\n", {{"WEB", {{"A", "b"}}}}},
      {"two '=' take the key between them", "[S]\na=b=c\n", {{"S", {{"b", "c"}}}}},
      {"lines before a section, without '=' or with an empty key are skipped",
       "x=1\n[S]\nplain\n=v\nk=\n", {{"S", {{"k", ""}}}}},
      {"a section named again starts over", "[S]\na=1\n[T]\nt=2\n[S]\nb=2", {{"S", {{"b", "2"}}}, {"T", {{"t", "2"}}}}},
      {"a section without keys exists empty", "[E]\n", {{"E", {}}}},
  };
  for (const Case& c : cases) {
    CIniFormatParser parser;
    EXPECT_TRUE(parser.Parse(c.text)) << c.what;
    EXPECT_EQ(parser.Sections(), c.expected) << c.what;
  }
}

// One parser takes all four texts. A result of false means that something was dropped, yet what
// lies within the bounds can still be read afterwards.
TEST(IniFormatParser, BoundsDropWhatLiesBeyondThem) {
  CIniFormatParser parser;
  std::string many = "[S]\n";
  for (size_t i = 0; i < CIniFormatParser::kMaxKeys + 5; ++i) many += "k" + std::to_string(i) + "=v\n";
  EXPECT_FALSE(parser.Parse(many));
  EXPECT_EQ(parser.Section("S")->size(), CIniFormatParser::kMaxKeys);

  // The prefix "long=" puts this line five characters over kMaxLine. It is dropped whole rather
  // than cut, and reading goes on with the next line. The numbered keys of the first text are gone
  // too, so each Parse starts afresh.
  EXPECT_FALSE(parser.Parse("[S]\nlong=" + std::string(CIniFormatParser::kMaxLine, 'x') + "\nshort=1\n"));
  EXPECT_EQ(*parser.Section("S"), (CIniFormatParser::Keys{{"short", "1"}}));

  std::string sections;
  for (size_t i = 0; i < CIniFormatParser::kMaxSections + 3; ++i) sections += "[s" + std::to_string(i) + "]\na=1\n";
  EXPECT_FALSE(parser.Parse(sections));
  EXPECT_EQ(parser.Sections().size(), CIniFormatParser::kMaxSections);

  // Bare line ends hold no long line, key or section, which leaves the length of the text as the
  // reason for the refusal.
  EXPECT_FALSE(parser.Parse(std::string(CIniFormatParser::kMaxText + 1, '\n')));
}

}  // namespace
