// The update check the user starts: consent first, then the statistics,
// then the version file, local or over https, and the answer shown.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/update/CRestartLauncher.h"
#include "app/update/OnlineUpdateCheck.h"
#include "app/update/VersionCheck.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/usage/ICRMDatabaseCounter.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

// Answers the boxes as they come, each found by its caption; until a box
// is open, the request is posted again.
class DialogClicker : public CWnd {
 public:
  static constexpr UINT kClick = WM_APP + 9;
  struct Step {
    const char* caption;
    int button;
  };
  explicit DialogClicker(std::vector<Step> steps) : m_steps(std::move(steps)) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kClick) return CWnd::WindowProc(message, wParam, lParam);
    if (m_next >= m_steps.size()) return 0;
    const Step& step = m_steps[m_next];
    if (HWND box = ::FindWindow(nullptr, step.caption)) {
      ++m_next;
      ::SendMessage(::GetDlgItem(box, step.button), BM_CLICK, 0, 0);
    }
    PostMessage(kClick, 0, 0);
    return 0;
  }
  size_t Answered() const { return m_next; }

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
};

// The database layer's counter as far as the statistics see it.
class DatabaseCounter : public ICRMDatabaseCounter {
 public:
  DatabaseCounter() { SetCRMDatabaseCounter(this); }
  ~DatabaseCounter() override { SetCRMDatabaseCounter(nullptr); }
  bool CountDatabase(std::array<LONG, 13>& statistics) override {
    ++asked;
    statistics.fill(0);
    statistics[0] = 7;  // pictures
    return true;
  }
  int asked = 0;
};

TEST(VersionCheck, ComparesTheFilesVersionWithTheProgramsOne) {
  lumira::test::TempDir dir;
  const auto local = [&](const char* name, const std::string& content) {
    return platform::ToDrivePath(dir.write(name, content));
  };
  using Outcome = VersionCheckResult::Outcome;
  const struct {
    const char* what;
    std::string source;
    Outcome outcome;
    const char* available;
  } cases[] = {
      {"nothing set up", "", Outcome::kNotConfigured, "0.0.0.0"},
      {"a newer build", local("a", "1.0.0.467\n"), Outcome::kNewer, "1.0.0.467"},
      {"a newer release, key form", local("b", "# Lumira\nversion=1.1\n"), Outcome::kNewer, "1.1.0.0"},
      {"the same version", local("c", "1.0.0.466"), Outcome::kCurrent, "1.0.0.466"},
      {"an older version", local("d", "0.9.9.999\r\n"), Outcome::kCurrent, "0.9.9.999"},
      {"no version in it", local("e", "hello\n"), Outcome::kUnreadable, "0.0.0.0"},
      {"a part beyond 16 bits", local("f", "1.99999\n"), Outcome::kUnreadable, "0.0.0.0"},
      {"a missing file", platform::ToDrivePath(dir.file("none")), Outcome::kUnreadable, "0.0.0.0"},
      {"too large to be one", local("g", std::string(70000, ' ') + "9.0"), Outcome::kUnreadable, "0.0.0.0"},
      {"plain http is not fetched", "http://127.0.0.1:1/version.txt", Outcome::kUnreachable, "0.0.0.0"},
  };
  for (const auto& c : cases) {
    const VersionCheckResult result = CheckVersionFile(c.source, "1.0.0.466");
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(result.available.ToString(), c.available) << c.what;
    EXPECT_FALSE(DescribeVersionCheck(result, "1.0.0.466", c.source).empty()) << c.what;
  }
}

TEST(VersionCheck, AnAddressIsFetchedWithinTheTimeOut) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::HttpsTestServer server;
  ASSERT_TRUE(server.Running());
  server.Answer("/version.txt", "2.0.0.1\n");
  server.Answer("/gone.txt", "no", 404);
  VersionCheckOptions options;
  options.caFile = server.CaFile();
  options.timeoutMs = 2000;
  using Outcome = VersionCheckResult::Outcome;
  const struct {
    const char* what;
    std::string url;
    Outcome outcome;
  } cases[] = {
      {"a newer version online", server.Url("/version.txt"), Outcome::kNewer},
      {"a missing page", server.Url("/gone.txt"), Outcome::kUnreadable},
      {"a server that never answers", server.Url("/silent"), Outcome::kUnreachable},
  };
  for (const auto& c : cases) {
    const VersionCheckResult result = CheckVersionFile(c.url, "1.0.0.466", options);
    EXPECT_EQ(result.outcome, c.outcome) << c.what << ": " << result.detail;
  }
  const VersionCheckResult silent = CheckVersionFile(server.Url("/silent"), "1.0.0.466", options);
  EXPECT_NE(DescribeVersionCheck(silent, "1.0.0.466", server.Url("/silent")).find("could not be reached"),
            std::string::npos);
}

TEST(OnlineUpdateCheck, OnlyStartInspectionLetsTheCheckReadItsFile) {
  lumira::test::TempDir dir;
  const std::string newer = platform::ToDrivePath(dir.write("version.txt", "1.0.0.500\n"));
  const std::string same = platform::ToDrivePath(dir.write("same.txt", "1.0.0.466\n"));
  const char* ask = "Internet connection";
  // Without an application object the answer comes in the platform's box
  // under the program's name.
  const char* told = "Lumira";
  const struct {
    const char* what;
    std::string source;
    std::vector<DialogClicker::Step> steps;
    OnlineUpdateAnswer answer;
    int counted;
  } cases[] = {
      {"cancel: nothing goes online", newer, {{ask, IDCANCEL}}, OnlineUpdateAnswer::kCancelled, 0},
      {"current: told so", same, {{ask, IDOK}, {told, IDOK}}, OnlineUpdateAnswer::kChecked, 1},
      {"newer, no restart", newer, {{ask, IDOK}, {told, IDNO}}, OnlineUpdateAnswer::kChecked, 1},
      {"newer, restart", newer, {{ask, IDOK}, {told, IDYES}}, OnlineUpdateAnswer::kRestartWanted, 1},
  };
  // A store with content, as the installation ships it; the manager makes
  // its folder.
  CCRMDataManager::GetInstance();
  HANDLE store = CreateFile(GetCRMCounterFilePath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(store, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(store, "[SESSIONS]\r\n", 12, &written, nullptr);
  CloseHandle(store);
  for (const auto& c : cases) {
    DatabaseCounter counter;
    DialogClicker clicker(c.steps);
    ASSERT_TRUE(clicker.CreateEx(0, "Static", "clicker", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    clicker.PostMessage(DialogClicker::kClick, 0, 0);
    EXPECT_EQ(RunOnlineUpdateCheck(nullptr, c.source, "1.0.0.466"), c.answer) << c.what;
    EXPECT_EQ(clicker.Answered(), c.steps.size()) << c.what;
    EXPECT_EQ(counter.asked, c.counted) << c.what << ": the collection is counted only after yes";
    clicker.DestroyWindow();
  }
  EXPECT_EQ(CCRMDataManager::GetInstance()->ReadValue("DATABASE", "Pictures", ""), CString("7"))
      << "the count reached the usage statistics";
}

}  // namespace

// "Update online...": after yes only the installation's patch page reaches
// the browser (a test's own, which notes its argument); the version file is
// not read, and an address that is not http(s) is not opened.
TEST(OnlineUpdateCommand, YesOpensOnlyThePatchPage) {
  lumira::test::TempDir common, bin, dir;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n");
  std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  const std::string args = (bin.path() / "xdg-open.args").string();
  const struct {
    const char* what;
    const char* page;  // null: the installation names none
    int answer;
    OnlineUpdateAnswer result;
    std::string opened;
  } cases[] = {
      {"yes without a page: the default", nullptr, IDOK, OnlineUpdateAnswer::kChecked,
       std::string(kDefaultPatchPage) + "\n"},
      {"no: nothing opens", "https://patch.example/lumira", IDCANCEL, OnlineUpdateAnswer::kCancelled, ""},
      {"yes: the page opens", "https://patch.example/lumira", IDOK, OnlineUpdateAnswer::kChecked,
       "https://patch.example/lumira\n"},
      {"a file address is not opened", "file:///etc/passwd", IDOK, OnlineUpdateAnswer::kChecked, ""},
  };
  {
    CKestruneApp app;
    ASSERT_TRUE(app.OpenInstallSettings());
    // A newer version named: the old check would have asked to restart.
    app.WriteSettingString(kVersionFileSection, kVersionFileKey,
                           platform::ToDrivePath(dir.write("version.txt", "9.0.0.1\n")).c_str());
    for (const auto& c : cases) {
      std::filesystem::remove(args);
      if (c.page) app.WriteInstallSetting(kPatchPageSection, kPatchPageKey, c.page);
      DialogClicker clicker({{"Internet connection", c.answer}});
      ASSERT_TRUE(clicker.CreateEx(0, "Static", "clicker", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
      clicker.PostMessage(DialogClicker::kClick, 0, 0);
      EXPECT_EQ(RunUpdateCommand(app, nullptr), c.result) << c.what;
      EXPECT_EQ(clicker.Answered(), 1u) << c.what << ": no other box follows";
      clicker.DestroyWindow();
      // The opener runs beside the program: its note is awaited.
      const auto note = [&] {
        return std::filesystem::exists(args) ? lumira::test::TempDir::read(args) : std::string();
      };
      if (!c.opened.empty())
        lumira::test::WaitUntil([&] { return note() == c.opened; }, std::chrono::seconds(10));
      const std::string opened = note();
      EXPECT_EQ(opened, c.opened) << c.what;
      EXPECT_FALSE(app.GetRestartLauncher().GetState() == CRestartLauncher::kStarted) << c.what;
    }
  }
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("LUMIRA_COMMON_DIR");
}
