#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/update/OnlineUpdateCheck.h"
#include "foundation/update/IUpdateConfiguration.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/usage/ICRMDatabaseCounter.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/CConnectDialog.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// Clicks a button of the connection dialog from inside its modal loop; until
// that loop runs, the request is posted again.
class ConnectAnswer : public CWnd {
 public:
  static constexpr UINT kAnswer = WM_APP + 9;
  explicit ConnectAnswer(int button) : m_button(button) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kAnswer) return CWnd::WindowProc(message, wParam, lParam);
    CRVTessoDialog* dialog = CRVTessoDialog::GetTopModalDlg();
    if (!dialog) {
      PostMessage(kAnswer, 0, 0);
      return 0;
    }
    dialog->GetWindowText(caption);
    ::SendMessage(dialog->GetDlgItem(m_button)->m_hWnd, BM_CLICK, 0, 0);
    return 0;
  }
  CString caption;

 private:
  int m_button;
};

// What the update component is handed; it logs and adds a restart item.
class Configuration : public IUpdateConfiguration {
 public:
  int IsUpdateCheckEnabled() override { return 1; }
  LPCSTR GetUpdateUrl() override { return "https://updates.example.org/"; }
  void GetApplication(LPCSTR* name, LPCSTR* path) override {
    *name = "Lumira";
    *path = "C:\\Lumira\\lumira";
  }
  void GetUsageFiles(LPCSTR* iniPath, LPCSTR* dataPath) override { *iniPath = *dataPath = ""; }
  LPCSTR GetInstallConfigPath() override { return ""; }
  LPCSTR GetInstallationIniPath() override { return ""; }
  void AddRestartItem(LPCSTR text) override { restart.push_back(text); }
  std::vector<std::string> restart;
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

TEST(OnlineUpdateCheck, OnlyStartInspectionLetsTheUpdateComponentRun) {
  const struct {
    int button;
    BOOL result;
    size_t componentRuns;
  } cases[] = {
      {IDCANCEL, FALSE, 0},  // nothing goes online
      {IDOK, TRUE, 1},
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
  DatabaseCounter counter;
  for (const auto& c : cases) {
    Configuration configuration;
    ConnectAnswer answer(c.button);
    ASSERT_TRUE(answer.CreateEx(0, "Static", "answer", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    answer.PostMessage(ConnectAnswer::kAnswer, 0, 0);
    EXPECT_EQ(RunOnlineUpdateCheck(nullptr, &configuration, LUMIRA_TEST_UPDATE_COMPONENT), c.result) << c.button;
    EXPECT_EQ(answer.caption, CString("Internet connection"));
    EXPECT_EQ(configuration.restart.size(), c.componentRuns) << c.button;
    EXPECT_EQ(static_cast<size_t>(counter.asked), c.componentRuns) << "the collection is counted only after yes";
    answer.DestroyWindow();
  }
  EXPECT_EQ(CCRMDataManager::GetInstance()->ReadValue("DATABASE", "Pictures", ""), CString("7"))
      << "the count reached the usage statistics";
  EXPECT_FALSE(RunOnlineUpdateCheck(nullptr, nullptr)) << "no configuration, no dialog";
}

}  // namespace
