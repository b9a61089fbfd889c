/*
 * Checks how the data and module folders follow from the folder of the executable. A row builds a
 * small tree below a fresh temporary folder, and the results are compared with paths below that
 * same root. The last test asks the same about the running test program itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/ProgramFile.h"
#include "tests/support/TempDir.h"

namespace {

struct Layout {
  const char* what;
  std::vector<const char*> folders;  // made inside the temporary folder
  const char* program;               // the executable's folder, inside it
  const char* data;                  // expected, inside it
  const char* modules;               // expected, inside it
  // Written after the folders are made; its row creates usr/share and then puts a file where the
  // data folder would be.
  const char* plainFile = nullptr;   // a file made where a folder could be
};

// An installation needs a folder named exactly bin and a directory share/lumira beside it;
// otherwise the program's own folder serves for everything. The module folder need not exist: the
// opt/x row expects opt/x/lib/lumira without making it.
TEST(ProgramFoldersTest, InstallationAndBuildTreeAreToldApartByTheExecutablesFolder) {
  const std::vector<Layout> layouts = {
      {"an installation below a prefix", {"usr/bin", "usr/share/lumira", "usr/lib/lumira"}, "usr/bin",
       "usr/share/lumira", "usr/lib/lumira"},
      {"an installation, trailing slash", {"opt/x/bin", "opt/x/share/lumira"}, "opt/x/bin/", "opt/x/share/lumira",
       "opt/x/lib/lumira"},
      {"a build tree keeps everything beside the program", {"build/app", "build/share/lumira"}, "build/app",
       "build/app", "build/app"},
      {"a bin folder without the data is no installation", {"usr/bin", "usr/share/other"}, "usr/bin", "usr/bin",
       "usr/bin"},
      {"the data folder must be a folder", {"usr/bin", "usr/share"}, "usr/bin", "usr/bin", "usr/bin",
       "usr/share/lumira"},
      {"a folder merely ending in bin", {"usr/cabin", "usr/share/lumira"}, "usr/cabin", "usr/cabin", "usr/cabin"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    lumira::test::TempDir root;
    for (const char* folder : layout.folders) std::filesystem::create_directories(root.path() / folder);
    if (layout.plainFile) root.write(layout.plainFile, "not a folder");
    const std::string program = root.file(layout.program);
    const platform::ProgramFolders folders = platform::ProgramFoldersFor(program);
    EXPECT_EQ(folders.programs, program);
    EXPECT_EQ(folders.data, root.file(layout.data));
    EXPECT_EQ(folders.modules, root.file(layout.modules));
  }
}

// The test program runs from its build folder: everything is found beside it.
TEST(ProgramFoldersTest, TheRunningProgramInItsBuildFolderFindsEverythingBesideIt) {
  const std::string own = platform::ProgramLinuxFolder();
  // Three empty strings would pass the comparisons below, so an unknown folder has to stop the
  // test here.
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(platform::ProgramDataLinuxFolder(), own);
  EXPECT_EQ(platform::ProgramModuleLinuxFolder(), own);
}

}  // namespace
