/*
 * Checks the Base64 coder against the coreutils tool and against fixed tables. The comparison
 * writes random inputs of 0 to 100 bytes to files, lets the tool encode them in two runs, one
 * unwrapped and one wrapped at 60 characters, then encodes the same bytes here and decodes them
 * back. Helpers even out the line endings, since the coder writes CR LF and the tool LF. The
 * remaining tests fix break positions, buffer sizes, malformed text and the capacity limit.
 */
#include "foundation/codec/CBase64Coder.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Encode's return value includes the closing NUL, so the text is one shorter; empty input gives 1
// and an empty string. The buffer has exactly EncodedSize characters, which makes that function's
// answer part of the test.
std::string EncodeToString(const std::vector<BYTE>& bytes, bool lineBreaks) {
  CBase64Coder coder;
  coder.m_bLineBreaks = lineBreaks;
  const int n = static_cast<int>(bytes.size());
  std::vector<char> buffer(coder.EncodedSize(n));
  const int written = coder.Encode(bytes.data(), buffer.data(), n);
  EXPECT_LE(written, static_cast<int>(buffer.size())) << "EncodedSize too small for " << n;
  EXPECT_EQ(buffer[written - 1], '\0');
  return std::string(buffer.data(), written - 1);
}

std::string WithoutCrLf(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::string CrLfToLf(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when an LF follows. A stray CR stays in the text and makes the comparison
    // fail.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// The output of coreutils' base64 for each file, one run of the tool for
// all of them: the texts come back separated by NUL bytes.
std::vector<std::string> CoreutilsBase64(const std::vector<std::string>& paths, const char* wrap) {
  // The second "sh" becomes $0 of the script, so the paths start at $1, where "for f" begins.
  // Without it the first file would be skipped.
  std::vector<std::string> arguments{"sh", "-c", std::string("for f; do base64 ") + wrap + " \"$f\"; printf '\\0'; done",
                                     "sh"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  const std::string output = lumira::test::RunProgram(arguments);
  std::vector<std::string> texts;
  size_t start = 0;
  // An empty file still ends in a NUL and yields an empty text, which keeps the results in step
  // with the paths.
  for (size_t end = output.find('\0'); end != std::string::npos; end = output.find('\0', start)) {
    texts.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

TEST(CBase64Coder, MatchesCoreutilsForEveryLengthUpTo100AndDecodesBack) {
  lumira::test::TempDir dir;
  // The fixed seed gives the same bytes on each run, so a failing length can be repeated.
  std::mt19937 random(20261216);
  std::vector<std::vector<BYTE>> inputs;
  std::vector<std::string> paths;
  for (int n = 0; n <= 100; ++n) {
    std::vector<BYTE> bytes(n);
    for (BYTE& b : bytes) b = static_cast<BYTE>(random());
    paths.push_back(dir.file("input" + std::to_string(n) + ".bin"));
    std::ofstream(paths.back(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), n);
    inputs.push_back(std::move(bytes));
  }
  const std::vector<std::string> unwrapped = CoreutilsBase64(paths, "-w 0");
  const std::vector<std::string> wrapped = CoreutilsBase64(paths, "-w 60");
  // The loop below indexes both lists by length, so a short result must stop the test here.
  ASSERT_EQ(unwrapped.size(), inputs.size());
  ASSERT_EQ(wrapped.size(), inputs.size());

  for (int n = 0; n <= 100; ++n) {
    const std::vector<BYTE>& bytes = inputs[n];
    const std::string plain = EncodeToString(bytes, false);
    EXPECT_EQ(plain, WithoutCrLf(unwrapped[n])) << "length " << n;

    // coreutils wraps at 60 with a bare LF and ends a non-empty text with one.
    std::string lines = CrLfToLf(EncodeToString(bytes, true));
    // The coder breaks only after a full 45 bytes. At 45 bytes the text already ends in a line
    // feed, at 46 the short last line needs one added, and at 0 it stays empty.
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    EXPECT_EQ(lines, wrapped[n]) << "length " << n;

    CBase64Coder coder;
    for (const std::string& text : {plain, EncodeToString(bytes, true)}) {
      EXPECT_EQ(coder.DecodedSize(text.c_str()), n) << "length " << n;
      // The spare byte shows that Decode returns the decoded length and not the capacity it was
      // given.
      std::vector<BYTE> decoded(n + 1);
      EXPECT_EQ(coder.Decode(text.c_str(), decoded.data(), n + 1), n);
      decoded.resize(n);
      EXPECT_EQ(decoded, bytes) << "length " << n;
    }
  }
}

TEST(CBase64Coder, LineBreaksAreCrLfAfterEvery45Bytes) {
  const std::vector<BYTE> bytes(91, 0xFF);
  const std::string text = EncodeToString(bytes, true);
  // 91 bytes are 45 + 45 + 1: two full lines of 60 characters, each with its break, and a padded
  // group of four. The single 0xFF splits into 111111, which is "/", and 110000, which is "w".
  ASSERT_EQ(text.size(), 60u + 2 + 60 + 2 + 4);
  EXPECT_EQ(text.substr(60, 2), "\r\n");
  EXPECT_EQ(text.substr(122, 2), "\r\n");
  EXPECT_EQ(text.substr(124), "/w==");
  EXPECT_EQ(EncodeToString(std::vector<BYTE>(45, 0), true), std::string(60, 'A') + "\r\n");
}

// The rows fit four characters per started group of three bytes, at least one group, plus the NUL:
// 4 bytes give 8 + 1 = 9. With breaks, 1 is added and 2 more per full 45 bytes: 90 bytes give 120
// + 1 + 1 + 4 = 126.
TEST(CBase64Coder, EncodedSizeFollowsTheFormula) {
  CBase64Coder coder;
  const struct {
    int n;
    bool breaks;
    int size;
  } cases[] = {
      {0, false, 5},  {1, false, 5},   {3, false, 5},   {4, false, 9},
      {45, false, 61}, {0, true, 6},   {45, true, 64},  {90, true, 126},
  };
  for (const auto& c : cases) {
    coder.m_bLineBreaks = c.breaks;
    EXPECT_EQ(coder.EncodedSize(c.n), c.size) << c.n << (c.breaks ? " with breaks" : "");
  }
}

// The two functions differ on malformed text: DecodedSize answers -1, while Decode keeps the
// complete groups before the fault and returns their byte count, 3 for "QUJD*" and 0 for "QQ".
TEST(CBase64Coder, DecodingRules) {
  const struct {
    const char* text;
    int size;           // DecodedSize
    std::string bytes;  // what Decode writes
    const char* what;
  } cases[] = {
      {"", 0, "", "empty text"},
      {"QQ==", 1, "A", "one byte"},
      {"QUI=", 2, "AB", "two bytes"},
      {"QUJD", 3, "ABC", "full group"},
      {" QUJD\r\n\tREVG ", 6, "ABCDEF", "white space between groups skipped"},
      {"QU\r\nJD", -1, "", "line break inside a group stops"},
      {"QUJD*", -1, "ABC", "asterisk"},
      {"QUJDRA*=", -1, "ABC", "bad third character drops the group"},
      {"QUJDREV*", -1, "ABC", "bad fourth character drops the group"},
      {"QQ==QUJD", 1, "A", "pad ends decoding"},
      {"QQ", -1, "", "text ends inside a group"},
      {"QUJ", -1, "", "text ends before the fourth character"},
  };
  CBase64Coder coder;
  for (const auto& c : cases) {
    EXPECT_EQ(coder.DecodedSize(c.text), c.size) << c.what;
    BYTE out[16] = {};
    const int n = coder.Decode(c.text, out, sizeof out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << c.what;
  }
}

TEST(CBase64Coder, DecodeNeverWritesPastItsCapacity) {
  CBase64Coder coder;
  BYTE out[8];
  // The text holds six bytes, so each capacity is too small, and 1, 2, 4 and 5 end in the middle
  // of a group. The 0xAA filling reveals a write beyond the limit.
  for (int capacity = 0; capacity <= 5; ++capacity) {
    std::fill(std::begin(out), std::end(out), 0xAA);
    EXPECT_EQ(coder.Decode("QUJDREVG", out, capacity), capacity);
    for (int i = capacity; i < 8; ++i) EXPECT_EQ(out[i], 0xAA) << "capacity " << capacity;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), capacity), std::string("ABCDE").substr(0, capacity));
  }
}

}  // namespace
