#include "foundation/update/CTessoAutoUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/update/IAutoUpdateHost.h"
#include "foundation/usage/UsageSharing.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

std::string CommonFile(const char* name) {
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string linux;
  platform::ToLinuxPath(folder + "\\" + name, linux);
  return linux;
}

// Keeps the message boxes it was asked to show.
template <class Base>
class Recording : public Base {
 public:
  explicit Recording(LPCSTR program) : Base(program) {}
  std::vector<std::pair<std::string, UINT>> shown;

 protected:
  void ShowMessage(LPCSTR text, UINT type) override { shown.emplace_back(text, type); }
};

// An installation whose program lives in a folder of the test.
struct Installation {
  TempDir dir;
  std::string program = Drive(dir.write("lumira", ""));
  void SetLogLevel(int level) {
    dir.write("RvAutoUpdate.ini", "[Log]\nLogLevel=" + std::to_string(level) + "\n");
  }
};

TEST(CAUConfigurationBase, LogsOnlyUpToItsLevelIntoTheCommonFolder) {
  std::filesystem::remove(CommonFile("RvAutoUpdate.log"));
  const struct {
    int logLevel;  // -1: no RvAutoUpdate.ini
    int entryLevel;
    bool written;
  } cases[] = {{-1, 0, false}, {0, 0, false}, {2, 3, false}, {3, 3, true}, {3, 4, false}};
  for (const auto& c : cases) {
    Installation install;
    if (c.logLevel >= 0) install.SetLogLevel(c.logLevel);
    std::filesystem::remove(CommonFile("RvAutoUpdate.log"));
    {
      Recording<CAUConfigurationBase> config(install.program.c_str());
      config.Log("checking", "detail text", c.entryLevel);
    }
    const std::string log = TempDir::read(CommonFile("RvAutoUpdate.log"));
    EXPECT_EQ(log.find("detail text") != std::string::npos, c.written) << c.logLevel << " " << c.entryLevel;
    if (c.written) {
      EXPECT_TRUE(std::regex_match(log, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\tLog 3 \n"
                                                   "\t\\[checking\\]\n\tdetail text\n\n")))
          << log;
    }
    // Nothing is ever written beside the program.
    EXPECT_FALSE(std::filesystem::exists(install.dir.file("RvAutoUpdate.log")));
  }
}

TEST(CAUConfigurationBase, ErrorsShowTheirMessageAndGoToTheLog) {
  Installation install;
  install.SetLogLevel(1);
  std::filesystem::remove(CommonFile("RvAutoUpdate.log"));
  Recording<CAUConfigurationBase> config(install.program.c_str());
  config.ReportError("downloading", "no connection", 0x2EE7);
  config.ReportError("Start RvAutoUpdate", "Only the detail", 5);
  ASSERT_EQ(config.shown.size(), 2u);
  EXPECT_EQ(config.shown[0].first, "An error occured while downloading:\n no connection (00002ee7)");
  EXPECT_EQ(config.shown[0].second, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(config.shown[1].first, "Only the detail");
  EXPECT_EQ(config.shown[1].second, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  const std::string log = TempDir::read(CommonFile("RvAutoUpdate.log"));
  EXPECT_NE(log.find("Error [downloading]\n\tno connection\n\t{12007}\n\n"), std::string::npos) << log;
}

TEST(CAUConfigurationBase, UsageFilesAreGivenOnlyWithTheUsersConsent) {
  Installation install;
  CAUConfigurationBase config(install.program.c_str());
  for (const BOOL agreed : {FALSE, TRUE}) {
    UsageSharingSetting() = agreed;
    UsageSharingSetting().Save();
    LPCSTR ini = nullptr;
    LPCSTR data = nullptr;
    config.GetUsageFiles(&ini, &data);
    ASSERT_TRUE(ini && data);
    if (agreed) {
      EXPECT_TRUE(std::regex_search(ini, std::regex("\\\\crm\\.ini$"))) << ini;
      EXPECT_TRUE(std::regex_search(data, std::regex("\\\\crm\\.dat$"))) << data;
    } else {
      EXPECT_STREQ(ini, "");
      EXPECT_STREQ(data, "");
    }
  }
  UsageSharingSetting() = FALSE;
  UsageSharingSetting().Save();
}

// The application as the update configuration sees it.
class Host : public IApplicationObject, public IAutoUpdateHost {
 public:
  bool IsOnlineAlbumStart() override { return onlineAlbum; }
  CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) override {
    if (std::string(section) == "Web" && std::string(key) == "ProgName") return "Lumira";
    return defaultValue;
  }
  BOOL WriteInstallSetting(LPCSTR section, LPCSTR key, LPCSTR value) override {
    written.push_back(std::string(section) + "/" + key + "=" + value);
    return TRUE;
  }
  CString GetInstallBaseFilePath() override { return base.c_str(); }
  CString GetInstallOverlayFilePath() override { return overlay.c_str(); }

  bool onlineAlbum = false;
  std::string base;
  std::string overlay;
  std::vector<std::string> written;
};

TEST(CTessoAutoUpdate, HandsItsConfigurationToTheComponentAndKeepsTheMailAddress) {
  Installation install;
  Host host;
  host.base = Drive(install.dir.write("Install.cfg", ""));
  host.overlay = Drive(install.dir.write("common/Installation.ini", "[WEB]\nEmail=ann@example.org\n"));
  SetApplicationObject(&host);
  {
    Recording<CTessoAutoUpdate> config(install.program.c_str());
    EXPECT_STREQ(config.GetInstallConfigPath(), host.base.c_str());
    EXPECT_STREQ(config.GetInstallationIniPath(), host.overlay.c_str());
    EXPECT_STREQ(config.GetUpdateUrl(), CAUConfigurationBase::kDefaultUpdateUrl);

    EXPECT_TRUE(RunAutoUpdate(&config, LUMIRA_TEST_UPDATE_COMPONENT));
    EXPECT_EQ(config.GetRestartList(), std::vector<CString>{"restart Lumira"});
    host.onlineAlbum = true;
    EXPECT_FALSE(RunAutoUpdate(&config, LUMIRA_TEST_UPDATE_COMPONENT)) << "the component's answer";
    EXPECT_TRUE(config.shown.empty());

    EXPECT_FALSE(RunAutoUpdate(&config, install.dir.file("missing/RvAutoUpdate.dll").c_str()));
    ASSERT_EQ(config.shown.size(), 1u);
    // The text names the component, so the detail alone is shown.
    EXPECT_EQ(config.shown[0].first, "Could not locate RvAutoUpdate.dll");
    EXPECT_EQ(config.shown[0].second, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  }
  SetApplicationObject(nullptr);
  EXPECT_EQ(host.written, std::vector<std::string>{"WEB/Email=ann@example.org"});
}

}  // namespace
