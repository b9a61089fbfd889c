// The outside editor's start: an argument vector whatever blanks and quotes
// the paths hold, and the start failures of real programs mapped onto the
// messages the user is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/retouro/RetouroLaunch.h"
#include "platform/kernel/ProcessControl.h"
#include "tests/support/TempDir.h"

namespace {

// Each expected argument is one whole word. The photo's path comes last and is not split at its
// blanks, while the extra text is split, with leading, doubled and trailing blanks giving no empty
// words.
TEST(RetouroLaunchTest, PathsAndArgumentsStayWholeWords) {
  struct Case {
    const char* what;
    std::string program, extra, photo;
    bool built;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"blanks in both paths", "/opt/my editor/edit", "", "/home/ann/my photo.jpg", true, {"/home/ann/my photo.jpg"}},
      {"extra arguments split at blanks", "/usr/bin/gimp", " -n  --batch ", "/p/a.jpg", true,
       {"-n", "--batch", "/p/a.jpg"}},
      {"shell characters are plain text", "/usr/bin/gimp", "", "/p/$(rm -rf x); \"a\".jpg", true,
       {"/p/$(rm -rf x); \"a\".jpg"}},
      {"no editor set", "", "-n", "/p/a.jpg", false, {}},
      {"no photo", "/usr/bin/gimp", "", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RetouroCommand command;
    EXPECT_EQ(BuildRetouroCommand(c.program, c.extra, c.photo, command), c.built);
    // A refused command must stay empty, so that no half-filled program or argument list is left
    // behind.
    EXPECT_EQ(command.program, c.built ? c.program : "");
    EXPECT_EQ(command.arguments, c.arguments);
  }
}

TEST(RetouroLaunchTest, FailedStartsGiveTheirMessages) {
  lumira::test::TempDir dir;
  const std::string script = dir.file("not-a-program");
  std::ofstream(script) << "\x01\x02 no program";
  // The script gets the execute bit, so its start fails on its content and not on the permission,
  // which is the case of the plain file.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string plain = dir.file("plain.txt");
  std::ofstream(plain) << "text";
  std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct Case {
    const char* what;
    std::string program;
    UINT textId;
  };
  const Case cases[] = {
      {"no such file", dir.file("missing"), 133},
      {"not executable", plain, 135},
      {"no program inside", script, 139},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ProcessControl::Start start;
    start.program = c.program;
    DWORD error = 0;
    ASSERT_FALSE(platform::ProcessControl::StartDetached(start, error));
    // The system error is first turned into a start code and that code into a text number, so a
    // row checks both steps together.
    EXPECT_EQ(StartErrorTextId(StartErrorCode(error)), c.textId) << "system error " << error;
  }
  struct Code {
    int code;
    UINT textId;
  };
  // These codes skip the system error and test the second step alone. Code 0 has a text of its
  // own, 132, while 7 and 32 expect 0.
  for (const Code& c : {Code{2, 133}, Code{8, 137}, Code{0, 132}, Code{7, 0}, Code{32, 0}, Code{21, 147}})
    EXPECT_EQ(StartErrorTextId(c.code), c.textId) << c.code;
}

}  // namespace
