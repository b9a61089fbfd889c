// "open" hands the target to xdg-open as one argument, paths in their Linux
// form; a stub xdg-open first in PATH records what it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/PathConversion.h"
#include "platform/files/ShellExecute.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;

// Puts a stub opener first in PATH for each test and restores the old value afterwards, since the
// environment is shared by the whole process.
class ShellExecuteTest : public testing::Test {
 protected:
  void SetUp() override {
    oldPath = getenv("PATH") ? getenv("PATH") : "";
    record = bin.file("args");
    // The stub writes the argument count and then each argument, each followed by a bar: one
    // argument "my file.pdf" gives "1|my file.pdf|", while a split one would give
    // "2|my|file.pdf|". It writes under another name and renames, so a record that exists is
    // complete.
    const std::string stub = bin.write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record +
                                                       ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n");
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

  // The opener may still be running when ShellExecute returns, so this waits for the record; the
  // text "(nothing)" stands for a wait that ran out.
  std::string Recorded() {
    if (!lumira::test::WaitUntil([&] { return std::filesystem::exists(record); })) return "(nothing)";
    return TempDir::read(record);
  }

  TempDir bin;
  std::string oldPath;
  std::string record;
};

TEST_F(ShellExecuteTest, OpenPassesOneArgument) {
  TempDir docs;
  const std::string file = docs.write("my file.pdf", "x");
  const struct {
    std::string target;
    std::string expected;
  } rows[] = {
      {"https://example.org/a b", "1|https://example.org/a b|"},
      {platform::ToDrivePath(file), "1|" + file + "|"},
  };
  for (const auto& row : rows) {
    // Without this the wait would end at once on the previous row's record.
    std::filesystem::remove(record);
    HINSTANCE result = ShellExecute(nullptr, "open", row.target.c_str(), nullptr, nullptr, 3);
    // By the Win32 convention a result above 32 means success, and lower values are error codes.
    EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32) << row.target;
    EXPECT_EQ(Recorded(), row.expected);
  }
}

// A null verb counts as "open"; another verb or an empty target gives an empty command.
TEST_F(ShellExecuteTest, TheCommandShownIsTheOneThatRuns) {
  const std::string opener = (bin.path() / "xdg-open").string();
  const struct {
    const char* verb;
    std::string target;
    std::string expected;
  } rows[] = {
      {"open", "C:\\tmp\\a b.sh", opener + " \"/tmp/a b.sh\""},
      {nullptr, "https://example.org/", opener + " \"https://example.org/\""},
      {"print", "C:\\tmp\\a.txt", ""},
      {"open", "", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(ShellExecuteCommand(row.verb, row.target.c_str()), row.expected) << row.target;
}

TEST_F(ShellExecuteTest, OtherVerbsAndMissingOpenerFail) {
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "print", "C:\\a.txt", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
  // Hides the stub and any installed opener, so the lookup itself fails.
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "https://x", nullptr, nullptr, 1)), SE_ERR_FNF);
}

}  // namespace
