// Finishing an update: one restart however often it is asked for, and the
// listed leftovers removed after the shutdown, nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/update/CRestartLauncher.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class RestartLauncherTest : public testing::Test {
 protected:
  void SetUp() override { setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1); }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }
  std::string File(const std::string& name) { return platform::ToDrivePath(dir_.write(name, "old")); }

  lumira::test::TempDir common_;
  lumira::test::TempDir dir_;
};

TEST_F(RestartLauncherTest, ASecondStartOnlyAddsItsEntries) {
  CKestruneApp app;
  CRestartLauncher& launcher = app.GetRestartLauncher();
  EXPECT_EQ(launcher.GetState(), CRestartLauncher::kIdle);
  EXPECT_FALSE(app.IsRestartRequested());
  EXPECT_TRUE(launcher.Start({"C:\\a"}, 0));
  EXPECT_TRUE(app.IsRestartRequested());
  EXPECT_EQ(launcher.GetState(), CRestartLauncher::kStarted);
  EXPECT_FALSE(launcher.Start({"C:\\b"}, 0));
  EXPECT_EQ(launcher.GetEntries(), (std::vector<std::string>{"C:\\a", "C:\\b"}));
  launcher.Reset();
  EXPECT_FALSE(launcher.Start({"C:\\c"}, 0));
  EXPECT_EQ(launcher.GetState(), CRestartLauncher::kReset);
}

TEST_F(RestartLauncherTest, TheListIsAppliedAfterTheShutdown) {
  fs::create_directories(dir_.path() / "folder");
  const std::string folder = platform::ToDrivePath((dir_.path() / "folder").string());
  const struct {
    const char* what;
    unsigned mode;
    std::vector<std::string> names;   // files made for the case
    std::vector<bool> deleted;        // per file afterwards
    std::vector<std::string> extra;   // further entries that must delete nothing
  } cases[] = {
      {"mode 1 deletes each file", CRestartLauncher::kDeleteEachFile, {"one.dll", "two.dll"}, {true, true},
       {"relative.dll", folder, folder + "\\..\\" + "keep.dll"}},
      {"mode 0 deletes nothing", 0, {"kept.dll"}, {false}, {}},
  };
  for (const auto& c : cases) {
    CKestruneApp app;
    std::vector<std::string> entries;
    for (const std::string& name : c.names) entries.push_back(File(name));
    const std::string keep = File("keep.dll");
    entries.insert(entries.end(), c.extra.begin(), c.extra.end());
    ASSERT_TRUE(app.GetRestartLauncher().Start(entries, c.mode)) << c.what;
    app.ExitInstance();
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(!fs::exists(dir_.path() / c.names[i]), c.deleted[i]) << c.what << ": " << c.names[i];
    EXPECT_TRUE(fs::exists(dir_.path() / "keep.dll")) << c.what;
    EXPECT_TRUE(fs::exists(dir_.path() / "folder")) << c.what;
    EXPECT_EQ(app.GetRestartLauncher().GetState(), CRestartLauncher::kClosing);
  }

  CKestruneApp app;
  const std::string gone = File("gone.dll");
  const std::string stays = File("stays.dll");
  ASSERT_TRUE(app.GetRestartLauncher().Start({"Delete\t" + gone, "Rename\t" + stays, stays}, CRestartLauncher::kCommands));
  EXPECT_EQ(app.GetRestartLauncher().ApplyAfterShutdown(), 1);
  EXPECT_FALSE(fs::exists(dir_.path() / "gone.dll"));
  EXPECT_TRUE(fs::exists(dir_.path() / "stays.dll")) << "commands mode takes only Delete commands";
  EXPECT_EQ(app.GetRestartLauncher().ApplyAfterShutdown(), 0) << "once";
}

}  // namespace
