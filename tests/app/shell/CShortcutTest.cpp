// Links as desktop entries: what a link says, and the entries that fail to
// load as links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/CShortcut.h"
#include "app/shell/ShellFileOperation.h"
#include "app/shell/ShutdownRequest.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/IconTheme.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Shortcut, ADesktopEntryLoadsAsALink) {
  LUMIRA_REQUIRE_TOOL(!platform::FindThemeIcon("folder", 16).empty(), "adwaita-icon-theme");
  lumira::test::TempDir dir;
  // In the entry, \s stands for a space. The quoted first word of Exec keeps its space and becomes
  // the target, %F is dropped, and "100%%" loses its quotes and one percent sign. The words after
  // the target are joined with single spaces.
  const std::string link = dir.write(
      "Editor.desktop",
      "[Desktop Entry]\nType=Application\nName=Editor\nComment=Edit\\sphotos, quickly\n"
      "Exec=\"/opt/photo tools/edit\" --new-window %F \"100%%\"\nPath=/home/ann/Pictures\nIcon=folder\n");
  CShortcut shortcut(platform::ToDrivePath(link).c_str(), false);
  ASSERT_TRUE(shortcut.Load());
  EXPECT_EQ(shortcut.GetTargetPath(), platform::ToDrivePath("/opt/photo tools/edit"));
  EXPECT_EQ(shortcut.GetArguments(), "--new-window 100%");
  EXPECT_EQ(shortcut.GetWorkingDirectory(), platform::ToDrivePath("/home/ann/Pictures"));
  EXPECT_EQ(shortcut.GetDescription(), "Edit photos, quickly");
  EXPECT_EQ(shortcut.GetIconLocation(), "folder");
  EXPECT_NE(shortcut.GetLargeIcon(), nullptr);
  EXPECT_NE(shortcut.GetSmallIcon(), nullptr);
  DestroyIcon(shortcut.GetLargeIcon());
  DestroyIcon(shortcut.GetSmallIcon());

  const std::string web = dir.write("Site.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\nIcon=folder\n");
  // With true the constructor loads the entry itself, so no Load call is needed. A URL is kept as
  // written, not turned into a drive path.
  CShortcut site(platform::ToDrivePath(web).c_str(), true);
  EXPECT_EQ(site.GetTargetPath(), "https://example.org/");
}

// Load can fail and still leave a target behind, because Exec is read before the icon is looked
// up; a set target is no proof of a usable link. The long URL has 308 characters, more than
// MAX_PATH. The oversized entry is valid apart from its size, as the filler is a comment line.
TEST(Shortcut, EntriesThatAreNoLinksFailToLoad) {
  lumira::test::TempDir dir;
  const struct {
    const char* what;
    std::string text;
    std::string target;  // read before the failure
  } cases[] = {
      {"no icon: the target is read, the load fails", "[Desktop Entry]\nType=Application\nExec=/bin/true\n",
       platform::ToDrivePath("/bin/true")},
      {"an icon no theme has", "[Desktop Entry]\nType=Application\nExec=/bin/true\nIcon=lumira-no-such-icon\n",
       platform::ToDrivePath("/bin/true")},
      {"a directory entry", "[Desktop Entry]\nType=Directory\nIcon=folder\n", ""},
      {"an open quote", "[Desktop Entry]\nType=Application\nExec=\"/bin/true\nIcon=folder\n", ""},
      {"a target beyond the path length", "[Desktop Entry]\nType=Link\nURL=https://" + std::string(300, 'a') +
       "\nIcon=folder\n", ""},
      {"an oversized entry", "[Desktop Entry]\nType=Link\nURL=https://a/\nIcon=folder\n#" +
       std::string(CShortcut::kMaxEntrySize, 'x') + "\n", ""},
  };
  for (const auto& c : cases) {
    const std::string file = dir.write("bad.desktop", c.text);
    CShortcut shortcut(platform::ToDrivePath(file).c_str(), false);
    EXPECT_FALSE(shortcut.Load()) << c.what;
    EXPECT_EQ(shortcut.GetTargetPath(), c.target) << c.what;
  }
  CShortcut missing("C:\\no\\such.desktop", true);
  EXPECT_EQ(missing.GetTargetPath(), "");
}

// Field codes such as %U vanish without leaving an empty word, and runs of spaces leave none
// either. Inside quotes a backslash keeps the next quote as text. A percent sign at the end has no
// code letter and makes the line invalid.
TEST(Shortcut, ExecLinesSplitIntoWords) {
  const struct {
    const char* exec;
    bool valid;
    std::vector<std::string> words;
  } cases[] = {
      {"gimp %U", true, {"gimp"}},
      {"\"/a b/c\" -x \"q\\\"uote\" 50%%", true, {"/a b/c", "-x", "q\"uote", "50%"}},
      {"  spaced   words  ", true, {"spaced", "words"}},
      {"\"open", false, {}},
      {"trailing %", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    EXPECT_EQ(CShortcut::SplitExecLine(c.exec, words), c.valid) << c.exec;
    if (c.valid) {
      EXPECT_EQ(words, c.words) << c.exec;
    }
  }
}

TEST(ShellServices, TheBusyFlagHoldsOnlyDuringTheOperation) {
  lumira::test::TempDir dir;
  const std::string file = platform::ToDrivePath(dir.write("a.txt", "x"));
  // pFrom is a list of names ended by an empty one, so it needs two zeros: one is added here, the
  // other comes from c_str.
  const std::string from = file + std::string(1, '\0');
  EXPECT_FALSE(IsShellOperationRunning());
  SHFILEOPSTRUCT request{};
  request.wFunc = FO_DELETE;
  request.pFrom = from.c_str();
  // These flags suppress prompts, progress and error boxes, which would leave the test waiting for
  // a user.
  request.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  EXPECT_EQ(ShellFileOperation(&request), 0);
  EXPECT_FALSE(IsShellOperationRunning());
  SetShutdownRequest(3, true);
  EXPECT_FALSE(ShutdownWindows()) << "the session is never ended from here";
  // The request outlives the call, so it is put back for tests that run later.
  SetShutdownRequest(0, false);
}

}  // namespace
