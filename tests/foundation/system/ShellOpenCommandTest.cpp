/*
 * Checks how a file extension leads to the program that opens it. ProgramOfOpenCommand cuts a
 * command line down to its program, and GetShellOpenCommand finds that command through the MIME
 * database, the list of default applications and the desktop entry. Each test sets its own
 * environment variables, so that nothing installed on the machine takes part.
 */
#include "foundation/system/ShellOpenCommand.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CString.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ScopedEnv;
using lumira::test::TempDir;

TEST(ShellOpenCommand, TheProgramIsTheCommandUpToTheFilesPlace) {
  TempDir bin;
  const std::string installer = bin.write("phone-installer", "#!/bin/sh\n");
  fs::permissions(installer, fs::perms::owner_all);
  // The search path holds only this folder, so a bare "phone-installer" can resolve to nothing but
  // the test's executable file.
  const ScopedEnv path("PATH", bin.path().string());
  const ScopedEnv tools("PHONE_TOOLS", "/opt/phone tools");
  const struct {
    const char* command;
    std::string program;
  } cases[] = {
      {"\"/opt/phone suite/install\" \"%1\"", "/opt/phone suite/install"},
      {"$PHONE_TOOLS/install %1", "/opt/phone tools/install"},
      {"${PHONE_TOOLS}/bin/install %f", "/opt/phone tools/bin/install"},
      {"phone-installer %U", installer},
      {"phone-installer", installer},
      {"unknown-installer --install %F", "unknown-installer --install"},
      {"%1", ""},
      {"$UNSET_LUMIRA_NAME/install %u", "/install"},
      {"$ {x} $", "$ {x} $"},
  };
  // Quotes around the program are removed and variables expanded, an unset one to nothing, while a
  // "$" without a name stays. A name not found on the search path keeps its text up to the file's
  // place, so "--install" remains in the result.
  for (const auto& c : cases) EXPECT_EQ(ProgramOfOpenCommand(c.command), c.program) << c.command;
}

// The desktop of the test: a MIME database naming ".sis" files, the user's
// default application for them and its entry.
TEST(ShellOpenCommand, AnExtensionGivesItsDefaultApplicationsCommandAndProgram) {
  TempDir home;
  const ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
  const ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "config").string());
  const ScopedEnv dataDirs("XDG_DATA_DIRS", (home.path() / "system").string());
  const ScopedEnv configDirs("XDG_CONFIG_DIRS", (home.path() / "xdg").string());
  home.write("system/mime/globs2", "50:application/vnd.symbian.install:*.sis\n50:text/x-orphan:*.orp\n");

  // The marker text shows that a failed lookup leaves both outputs as they were.
  CString command = "kept";
  CString program = "kept";
  EXPECT_FALSE(GetShellOpenCommand(command, program, ".sis")) << "no application claims the type";
  EXPECT_FALSE(GetShellOpenCommand(command, program, ".unknown"));
  EXPECT_FALSE(GetShellOpenCommand(command, program, ""));
  EXPECT_STREQ(command.GetString(), "kept");
  EXPECT_STREQ(program.GetString(), "kept");

  home.write("config/mimeapps.list",
             "[Default Applications]\napplication/vnd.symbian.install=phone.desktop;\n"
             "text/x-orphan=gone.desktop;\n");
  EXPECT_FALSE(GetShellOpenCommand(command, program, ".orp")) << "the default's entry is missing";
  home.write("system/applications/phone.desktop",
             "[Desktop Entry]\nType=Application\nName=Phone Suite\nExec=\"/opt/phone suite/install\" %f\n");
  // The upper-case extension must match the "*.sis" glob. The command keeps its quotes and "%f";
  // only the program is cut out of it.
  ASSERT_TRUE(GetShellOpenCommand(command, program, ".SIS"));
  EXPECT_STREQ(command.GetString(), "\"/opt/phone suite/install\" %f");
  EXPECT_STREQ(program.GetString(), "/opt/phone suite/install");

  // The user's own entry of the same name comes first.
  home.write("data/applications/phone.desktop", "[Desktop Entry]\nType=Application\nExec=/home/own/install %U\n");
  // The entry was written after the previous lookup, so this also shows that an earlier answer is
  // not reused.
  ASSERT_TRUE(GetShellOpenCommand(command, program, ".sis"));
  EXPECT_STREQ(program.GetString(), "/home/own/install");
}

}  // namespace
