// The program's arguments after the start-up ini filter: what an ini's
// command line turns into, and what is kept of the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/StartupArguments.h"
#include "app/startup/StartupIni.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using Arguments = std::vector<std::string>;

// The ini holds drive paths and slash switches; the result holds Linux paths and dash switches. So
// a quoted drive path followed by /x comes back as the picture's Linux path and "-x", with the
// blank in "My Pics" kept.
TEST(StartupArguments, AnIniCommandLineBecomesArguments) {
  lumira::test::TempDir dir;
  const std::string picture = dir.file("My Pics/a.jpg");
  const std::string drive = platform::ToDrivePath(picture);
  const struct {
    const char* what;
    std::string cmdLine;
    Arguments after;
    Arguments expected;
  } rows[] = {
      {"quoted path with blanks and a switch", "\"" + drive + "\" /x", {}, {picture, "-x"}},
      {"unquoted path, trailing blanks", drive + "  ", {}, {picture}},
      {"switches only, with an argument", "/cfgentry A B C /p", {}, {"-cfgentry", "A", "B", "C", "-p"}},
      {"empty command line keeps later arguments", "", {"-p"}, {"-p"}},
  };
  int n = 0;
  for (const auto& row : rows) {
    // One file each: the ini cache keeps the memory copy of a path.
    const std::string ini = dir.write("start" + std::to_string(++n) + ".ini",
                                      "[Startup]\nStartUpID=4C53A1E7\nCmdLine=" + row.cmdLine + "\n");
    // The ini stands first, and what its command line yields takes its place. An empty command
    // line yields nothing, so the later "-p" is left alone.
    Arguments given = {ini};
    given.insert(given.end(), row.after.begin(), row.after.end());
    EXPECT_EQ(ApplyStartupIni(given), row.expected) << row.what;
    EXPECT_FALSE(GetStartupIniPath().IsEmpty()) << row.what;
  }
}

TEST(StartupArguments, OtherArgumentsPassAndForgetAnEarlierIni) {
  lumira::test::TempDir dir;
  const std::string ini = dir.write("start.ini", "[Startup]\nStartUpID=4C53A1E7\nCmdLine=/p\n");
  // Makes an ini active first, so that the rows start from a path that has to be forgotten.
  ApplyStartupIni({ini});
  ASSERT_FALSE(GetStartupIniPath().IsEmpty());
  // A leading dash makes "-ini.ini" a switch despite its ending, and "setup.Ini" is passed on as a
  // document. An empty list stays empty.
  const Arguments rows[] = {{"photo.jpg", "-x"}, {"-ini.ini"}, {"setup.Ini"}, {}};
  for (const Arguments& row : rows) {
    EXPECT_EQ(ApplyStartupIni(row), row);
    EXPECT_TRUE(GetStartupIniPath().IsEmpty());
  }
}

}  // namespace
