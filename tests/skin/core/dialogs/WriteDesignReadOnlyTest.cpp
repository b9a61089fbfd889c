// Writing a design back into a skin installed read-only: the answer is
// false and the old file stays byte for byte. The skin folder is made
// read-only in a mount namespace of a child process, so that the test runs
// the same for the super-user; nothing of it is seen outside the child.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/support/RunProgram.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// Exit codes by which the child reports to the parent; the last one means the set-up failed and
// says nothing about WriteDesign.
constexpr int kRefused = 0;
constexpr int kWritten = 1;
constexpr int kNoNamespace = 3;

bool WriteProc(const char* path, const std::string& text) {
  FILE* f = std::fopen(path, "w");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The text sits in the stdio buffer until fclose, so an error from the kernel may appear only
  // there.
  return std::fclose(f) == 0 && ok;
}

// Runs in the child and leaves through _exit, so no destructor or exit handler of the copied test
// process runs there and removes the skin folder the parent still uses.
[[noreturn]] void WriteOnReadOnlyFolder(TestDialog& dialog, const std::string& folder) {
  // Read before unshare: in a new user namespace the ids are unmapped until the maps are written.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // A user namespace lets an ordinary user mount; where none can be made, a mount namespace alone
  // is tried, which needs privileges.
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    // Without privileges the kernel accepts gid_map only after setgroups has been denied.
    WriteProc("/proc/self/setgroups", "deny");
    // For user 1000 the line is "0 1000 1": one id, seen as 0 inside.
    if (!WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      _exit(kNoNamespace);
  } else if (::unshare(CLONE_NEWNS) != 0) {
    _exit(kNoNamespace);
  }
  // The order matters: private propagation keeps the mounts from the parent, the bind makes the
  // folder a mount point, and only then can it be remounted read-only.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    _exit(kNoNamespace);
  _exit(dialog.WriteDesign(nullptr, nullptr) ? kWritten : kRefused);
}

TEST(WriteDesignReadOnly, LeavesTheOldFileAndAnswersFalse) {
  DialogSkin skin;
  skin.Write("Dialogs/Plain.ini", "[dialog]\nname=Plain\ntext=x\n\n[Label]\ncreate=subclass\ntype=unknown\n");
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(100, 80));
  ASSERT_TRUE(dialog.LoadDesign(skin.Folder().c_str(), "Dialogs\\Plain.ini", &dialog));
  const std::string file = skin.LinuxPath("Dialogs/Plain.ini");
  const std::string before = lumira::test::RunProgram({"sha256sum", file});
  // An empty answer would make the later comparison pass without a checksum.
  ASSERT_FALSE(before.empty());

  // Empties the stdio buffers, so the child holds no copy of pending output.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) WriteOnReadOnlyFolder(dialog, skin.LinuxPath("Dialogs"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no mount namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), kRefused);
  EXPECT_EQ(lumira::test::RunProgram({"sha256sum", file}), before) << "the old design is untouched";
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(skin.LinuxPath("Dialogs"))) ++files;
  EXPECT_EQ(files, 1) << "no backup and no temporary file is left";

  EXPECT_TRUE(dialog.WriteDesign(nullptr, nullptr)) << "writable again outside the child";
}

}  // namespace
