/*
 * Checks how the burn engine's messages are built from string resources and shown in a box. A
 * resource may open with a header of printf-like fields that ends in %z; the fields say how each
 * argument is written, and the body behind it picks the results by number, starting at %0.
 * FormatEngineMessage fills a caller's buffer, the form behind Formatted returns the text, and
 * ShortenEngineMessagePath, tested by itself, fits a path into a given room. The formatting tests
 * depend on the fixture's own strings file, which is put in place before each test and taken away
 * after it.
 */
#include "burn/msgbar/EngineMessageFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/ResourceStrings.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

class EngineMessageFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // ResourceStrings is one object for the whole program, so the old path is kept and given back
    // in TearDown. Later tests would read these strings otherwise.
    previous_ = ResourceStrings::Instance().GetPath();
    // 7103 and 7104 are two parts of one message, the second found under the next number. 3004 to
    // 3007 are the captions for the message types 0 to 3.
    ResourceStrings::Instance().SetPath(dir_.write("strings.txt",
                                                   "3004\tHint\n3005\tWarning\n3006\tError\n3007\tFATAL ERROR\n"
                                                   "3010\t%s%z%0\n"
                                                   "7100\t%u%s%z%1 and %0\n"
                                                   "7101\t%s leading\n"
                                                   "7102\t%u%s%z[%7]\n"
                                                   "7103\t%s%z%0 + \n"
                                                   "7104\t%0 again\n"
                                                   "7105\t100%% done%\n"
                                                   "7106\t%ls%z%0\n"
                                                   "7107\t%.20p%z(%0)\n"
                                                   "7108\t%N%s%z%0%1\n"
                                                   "7109\t%08X%d%ld%z%0 %1 %2\n"
                                                   "7110\t%s%s%s%s%s%s%s%s%s%s%s%z%0\n"
                                                   "7111\t%s%z%0\n"
                                                   "7112\t%u %d %z%0\n"));
  }
  void TearDown() override {
    ResourceStrings::Instance().SetPath(previous_);
    lumira::display::StopDisplay();
  }

  lumira::test::TempDir dir_;
  std::string previous_;
};

// Passes no length, so the result is bound only by the formatter's own limits, which the test of
// long texts measures.
std::string Formatted(UINT id, int parts, std::initializer_list<EngineMessageArgument> arguments) {
  return FormatEngineMessageToString(id, parts, arguments).GetString();
}

TEST_F(EngineMessageFormatTest, TheHeaderDecidesHowEachArgumentIsWritten) {
  struct Case {
    const char* what;
    UINT id;
    int parts;
    std::vector<EngineMessageArgument> arguments;
    const char* expected;
  };
  // Traced for 7100, "%u%s%z%1 and %0": the header writes 5 as field 0 and "text" as field 1, and
  // the body asks for 1 first, which gives "text and 5". A header that is not accepted yields no
  // fields: 7106 leaves l, s and z as plain letters and its %0 adds nothing.
  const Case cases[] = {
      {"the engine's message is its one text", 3010, 1, {"Drive is busy"}, "Drive is busy"},
      {"arguments in the body's order", 7100, 1, {5u, "text"}, "text and 5"},
      {"no closing %z: no header, %s stands for s", 7101, 1, {"unused"}, "s leading"},
      {"a placeholder without field adds nothing", 7102, 1, {1u, "a"}, "[]"},
      {"later parts go on with the first part's arguments", 7103, 2, {"x"}, "x + x again"},
      {"%% is one %, a lone % at the end nothing", 7105, 1, {}, "100% done"},
      {"l before s breaks the header", 7106, 1, {"x"}, "lsz"},
      {"a path is shortened to its precision", 7107, 1, {"C:\\Audio\\Wave\\Take 01.wav"}, "(C:\\...\\Take 01.wav)"},
      {"%N takes no argument and writes nothing", 7108, 1, {"abc"}, "abc"},
      {"numbers as printf writes them", 7109, 1, {0xBEEFu, -5, 7}, "0000BEEF -5 7"},
      {"more than ten fields break the header", 7110, 1, {"x"}, "sssssssssssz"},
      {"a blank between fields breaks the header", 7112, 1, {1u, 2u}, "u d z"},
      {"no parts, no text", 3010, 0, {"x"}, ""},
      {"a missing resource is empty", 7999, 1, {"x"}, ""},
  };
  for (const Case& c : cases) {
    // The old content proves that an empty result is written too; a buffer left alone would still
    // read "stale".
    char buffer[1100] = "stale";
    // The length does not count the terminator, so the buffer must be at least one byte larger
    // than it.
    const int written = FormatEngineMessage(buffer, 1023, c.id, c.parts, c.arguments.data(),
                                            static_cast<int>(c.arguments.size()));
    EXPECT_STREQ(buffer, c.expected) << c.what;
    EXPECT_EQ(written, static_cast<int>(std::string(c.expected).size())) << c.what;
  }
  // A null buffer answers 0, and a null argument list is accepted with a count of 0.
  EXPECT_EQ(FormatEngineMessage(nullptr, 10, 3010, 1, nullptr, 0), 0);
  char small[8] = "";
  // Length 4 means four letters and a terminator, five of the eight bytes.
  EXPECT_EQ(FormatEngineMessage(small, 4, 3010, 1, std::vector<EngineMessageArgument>{"Drive"}.data(), 1), 4);
  EXPECT_STREQ(small, "Driv") << "the caller's length holds";
}

// The two limits differ by one: 2000 letters are cut to 1022, while a text of just 1023 stays
// whole.
TEST_F(EngineMessageFormatTest, TextsEndAt1023AndAnArgumentThatRunsOverAt1022) {
  const std::string longText(2000, 'a');
  EXPECT_EQ(Formatted(7111, 1, {longText.c_str()}).size(), 1022u);
  const std::string exact(1023, 'b');
  EXPECT_EQ(Formatted(7111, 1, {exact.c_str()}), exact) << "exactly full is not over";
  // A letter of two bytes is never cut in half.
  std::string umlauts;
  for (int i = 0; i < 700; ++i) umlauts += "\xC3\xA4";
  // 1400 bytes are cut to 1022, which is 511 whole letters.
  const std::string cut = Formatted(7111, 1, {umlauts.c_str()});
  EXPECT_EQ(cut.size(), 1022u);
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xC3\xA4");
}

TEST(EngineMessagePath, ItKeepsTheDriveAndAsMuchOfTheEndAsFits) {
  const char* path = "C:\\Audio\\Wave\\Take 01.wav";  // 25 characters
  struct Case {
    // Room includes the terminator, so the path of 25 characters needs 26. Room 20 leaves 19:
    // "C:\..." takes 6, and the last 13 of the path are "e\Take 01.wav", which then lose what
    // stands before their first backslash.
    int room;
    const char* expected;
  } const cases[] = {
      {26, "C:\\Audio\\Wave\\Take 01.wav"},
      {20, "C:\\...\\Take 01.wav"},
      {23, "C:\\...Wave\\Take 01.wav"},  // the tail starts right after a backslash
      {16, "C:\\...ke 01.wav"},          // no backslash in what fits
      {7, "C:\\..."},
      {6, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(ShortenEngineMessagePath(path, c.room).GetString(), c.expected) << "room " << c.room;
  // A network path has no drive, so one backslash stands before the dots. Of 17 characters 13
  // remain for the end, and from its first backslash on that is "\file.txt".
  EXPECT_STREQ(ShortenEngineMessagePath("\\\\server\\share\\folder\\file.txt", 18).GetString(), "\\...\\file.txt");
}

// A type outside 0 to 3 opens no box and still answers 1, so the result does not tell whether the
// user saw anything.
TEST_F(EngineMessageFormatTest, EachTypeOfEngineMessageShowsUnderItsCaption) {
  struct Case {
    int type;
    const char* caption;  // null: nothing is shown
  } const cases[] = {{0, "Hint"}, {1, "Warning"}, {2, "Error"}, {3, "FATAL ERROR"}, {4, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    std::string caption;
    // The box is modal: ShowEngineMessage returns only after this handler has pressed OK, so the
    // caption has to be read before that.
    lumira::test::ModalAnswers answers({[&](HWND box) {
      char text[64] = "";
      ::GetWindowText(box, text, sizeof text);
      caption = text;
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    EXPECT_EQ(ShowEngineMessage(c.type, "Drive is busy"), 1);
    EXPECT_EQ(answers.answered, c.caption ? 1 : 0) << c.type;
    if (c.caption) EXPECT_EQ(caption, c.caption) << c.type;
  }
}

}  // namespace
