// The start command line: switches by table order and whole names, the start
// path in drive form, the explorer's start folder, the splash decision and
// the configuration entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cmdline/CStartCommandLine.h"
#include "app/cmdline/ConfigurationEntry.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(StartCommandLineTest, ArgumentsGiveFlagsPathAndSplash) {
  lumira::test::TempDir dir;
  // The name holds a space, so the path has to survive as one argument.
  const std::string picture = dir.write("Holiday Pic.jpg", "x");
  const std::string folder = dir.path().string();
  const std::string pictureDrive = platform::ToDrivePath(picture);
  const std::string folderDrive = platform::ToDrivePath(folder);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // The flags add up: a picture gives 0x01 and --x gives 0x02, together 0x03. An existing folder
    // becomes the start path without setting a flag.
    DWORD flags;
    std::string startPath;
    // Filled only for a picture: the folder that holds it, up to and including the last backslash.
    std::string explorerFolder;
    bool splash;
  };
  const Case cases[] = {
      {"picture and x", {picture, "--x"}, 0x03, pictureDrive,
       pictureDrive.substr(0, pictureDrive.rfind('\\') + 1), false},
      {"nothing", {}, 0, "", "", true},
      {"other letter case", {"--RESETDIALOGS"}, 0x80, "", "", false},
      {"a further letter", {"--resetdialogsX"}, 0, "", "", true},
      {"reset alone", {"--reset"}, 0x8000, "", "", true},
      {"resetdialogs is not reset", {"-resetdialogs"}, 0x80, "", "", false},
      {"slash switch", {"/mediascan"}, 0x200, "", "", true},
      {"existing folder", {folder}, 0, folderDrive, "", true},
      {"camera import", {"-k", "--exp"}, 0x3000, "", "", true},
      {"x without a path", {"--x"}, 0x02, "", "", false},
      {"second path ignored", {folder, picture}, 0, folderDrive, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so no flag or path is carried over from the one before.
    CStartCommandLine line;
    line.Parse(c.arguments);
    // Names must match whole: --resetdialogs gives 0x80, --reset gives 0x8000, and one letter more
    // gives nothing. One dash, two dashes and a slash all introduce a switch.
    EXPECT_EQ(line.GetFlags(), c.flags);
    EXPECT_EQ(line.GetStartPath(), c.startPath);
    EXPECT_EQ(line.GetExplorerStartFolder(), c.explorerFolder);
    EXPECT_EQ(line.ShouldShowSplash(), c.splash);
  }
}

TEST(StartCommandLineTest, CfgEntryTakesTheNextThreeArguments) {
  CStartCommandLine line;
  line.Parse({"--cfgentry", "Main", "Some Key", "a value"});
  EXPECT_EQ(line.GetFlags(), 0x400u);
  // The three arguments belong to the switch, so "Main" is not tried as a start path.
  EXPECT_EQ(line.GetStartPath(), "");
  ConfigurationEntry entry;
  // The entry travels as one text that is split again here. "Some Key" and "a value" come back
  // whole despite their spaces.
  ASSERT_TRUE(ParseConfigurationEntry(line.GetConfigurationEntry(), entry));
  EXPECT_EQ(entry.section, "Main");
  EXPECT_EQ(entry.key, "Some Key");
  EXPECT_EQ(entry.value, "a value");

  // A quote could not be carried through the entry text.
  line.Parse({"--cfgentry", "Main", "Key", "say \"hi\""});
  EXPECT_FALSE(ParseConfigurationEntry(line.GetConfigurationEntry(), entry));
}

TEST(StartCommandLineTest, ConfigurationEntryTokens) {
  struct Case {
    const char* text;
    bool ok;
    const char* section;
    const char* key;
    const char* value;
  };
  // Runs of spaces separate tokens, quotes keep spaces inside one, and a quote left open reaches
  // to the end of the text. A fourth token is ignored, but a lone quote at the end does not count
  // as a value.
  const Case cases[] = {
      {"A B C", true, "A", "B", "C"},
      {"   A   B  C D", true, "A", "B", "C"},
      {"\"a b\" K \"v w\"", true, "a b", "K", "v w"},
      {"A B \"open to the end", true, "A", "B", "open to the end"},
      {"A B", false, "", "", ""},
      {"A B \"", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigurationEntry entry;
    ASSERT_EQ(ParseConfigurationEntry(c.text, entry), c.ok);
    // Checked after a failure too: "A B" must leave the section empty, not half filled with "A".
    EXPECT_EQ(entry.section, c.section);
    EXPECT_EQ(entry.key, c.key);
    EXPECT_EQ(entry.value, c.value);
  }
}

}  // namespace
