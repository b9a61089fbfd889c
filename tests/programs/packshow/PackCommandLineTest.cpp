// The packager's command line: the description, the mode switch with its
// target and the mail switch, and the message numbers of what is wrong.
#include <gtest/gtest.h>

#include "programs/packshow/PackCommandLine.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/PackStrings.h"
#include "tests/support/ScopedEnv.h"

namespace {

// Checks the way from typed arguments to the packager's target in two stages. ParsePackCommandLine
// sorts the arguments into a command and returns 0 or the number of a message, whose text
// PackString supplies. PackTarget then turns the name kept in that command into the job's target,
// using the mode and a folder. The stages are tested apart, so the second fills its commands by
// hand.
TEST(PackCommandLineTest, ItemsInAnyOrderAndTheMessagesOfWhatIsWrong) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    UINT result;
    int mode;
    bool mail;
    const char* target;
  } rows[] = {
      {"description first, lower case", {"/tmp/desc.r3v", "/s", "Show"}, 0, kPackScreensaver, false, "Show"},
      {"switch first, upper case", {"/S", "Show", "/tmp/desc.r3v"}, 0, kPackScreensaver, false, "Show"},
      {"program with mail", {"/tmp/desc.r3v", "/m", "/e", "Show"}, 0, kPackProgram, true, "Show"},
      {"a word after the slash", {"/tmp/desc.r3v", "/mail", "-e", "Show"}, 0, kPackProgram, true, "Show"},
      {"a later mode replaces", {"/tmp/desc.r3v", "/e", "A", "/s", "B"}, 0, kPackScreensaver, false, "B"},
      {"mail alone", {"/tmp/desc.r3v", "/m"}, kNoModeText, 0, true, ""},
      {"no mode", {"/tmp/desc.r3v"}, kNoModeText, 0, false, ""},
      {"unknown letter", {"/tmp/desc.r3v", "/x", "Show"}, kUsageText, 0, false, ""},
      {"mode without a name", {"/tmp/desc.r3v", "/e"}, kUsageText, 0, false, ""},
      {"mode with an empty name", {"/tmp/desc.r3v", "/e", ""}, kUsageText, 0, false, ""},
      {"empty description", {"", "/e", "Show"}, kBadFileNameText, 0, false, ""},
      {"only a mode", {"/e", "Show"}, kBadFileNameText, 0, false, ""},
      {"nothing at all", {}, kBadFileNameText, 0, false, ""},
  };
  for (const auto& row : rows) {
    // A fresh command for each row keeps a mode or mail switch from carrying over into the next
    // one.
    PackCommand command;
    EXPECT_EQ(ParsePackCommandLine(row.arguments, &command), row.result) << row.what;
    // Rows that expect a message end here, so their mode, mail and target columns are not
    // compared.
    if (row.result != 0) continue;
    // The description is already in drive form after parsing: /tmp/desc.r3v gives C:\tmp\desc.r3v.
    EXPECT_EQ(command.description, "C:\\tmp\\desc.r3v") << row.what;
    EXPECT_EQ(command.mode, row.mode) << row.what;
    EXPECT_EQ(command.mail, row.mail) << row.what;
    // The name is still as typed at this point. With "/e A /s B" the later switch replaces both
    // mode and name, leaving B.
    EXPECT_EQ(command.target, row.target) << row.what;
  }
}

TEST(PackCommandLineTest, EveryMessageHasItsText) {
  EXPECT_STREQ(PackString(kSyntaxErrorText), "Syntax error in command line.");
  EXPECT_STREQ(PackString(kBadFileNameText), "Invalid file name in command line.");
  EXPECT_STREQ(PackString(kNoModeText), "Creation mode is missing in command line.");
  const std::string usage = PackString(kUsageText);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(usage.rfind("These parameters are valid:\n\n\t\"<file name>\"\tfor the name of the R3V file\n", 0), 0u);
  EXPECT_NE(usage.find("\n\t/m\t\tfor giving it to the mail client as attachment"), std::string::npos);
}

// The name after the mode switch becomes the job's target in drive form.
TEST(PackCommandLineTest, TheTargetOfTheGivenName) {
  // A fixed home folder makes the tilde rows predictable: ~/Show2 has to become C:\home\ann\Show2
  // on every machine.
  const lumira::test::ScopedEnv home("HOME", "/home/ann");
  const struct {
    const char* what;
    int mode;
    const char* given;
    const char* target;
  } rows[] = {
      {"a bare program name beside the description", kPackProgram, "Show", "C:\\desc\\Show"},
      {"a Linux path", kPackProgram, "/srv/shows/Show", "C:\\srv\\shows\\Show"},
      {"the home folder typed as a tilde", kPackProgram, "~/Show2", "C:\\home\\ann\\Show2"},
      {"a drive path as it stands", kPackProgram, "C:\\x\\Show", "C:\\x\\Show"},
      {"a screensaver's bare name", kPackScreensaver, "Saver", "Saver"},
      {"a screensaver typed with a tilde", kPackScreensaver, "~/Saver", "C:\\home\\ann\\Saver"},
  };
  for (const auto& row : rows) {
    PackCommand command;
    command.mode = row.mode;
    command.target = row.given;
    // The folder matters only for a bare program name, where Show becomes C:\desc\Show. A bare
    // screensaver name stays as it is, and names that carry a path ignore the folder.
    EXPECT_EQ(PackTarget(command, "C:\\desc"), row.target) << row.what;
  }
}

}  // namespace
