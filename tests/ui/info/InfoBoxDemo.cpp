// A program that asks one remembered question twice on a real display, for
// the acceptance script: it reports where the box's controls are, whether
// No can be pressed, the answers and the settings file that keeps them.

#include <cstdio>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/info/InformationTemplate.h"

namespace {

constexpr char kCaption[] = "Lumira info demo";
constexpr UINT kMessageId = 64349;
constexpr UINT_PTR kWatch = 1;
constexpr UINT_PTR kGiveUp = 2;

template <typename... Values>
void Say(const char* format, Values... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

class DemoApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return ""; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
};

// The main window stand-in: watches the box while it is open.
class Watcher : public CWnd {
 public:
  Watcher() {
    // Where the program's main window would be: the box centres on it.
    CreateEx(0, AfxRegisterWndClass(0), "demo main", WS_POPUP, 50, 50, 700, 500, nullptr, nullptr);
    SetTimer(kWatch, 100, nullptr);
    SetTimer(kGiveUp, 60000, nullptr);  // never outlives a forgotten script
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER) {
      HWND box = ::FindWindow(nullptr, kCaption);
      if (wParam == kGiveUp && box) ::SendMessage(box, WM_COMMAND, IDCANCEL, 0);
      if (wParam == kWatch && box) Watch(box);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  void Watch(HWND box) {
    if (box != m_reported) {
      m_reported = box;
      m_noEnabled = -1;
      Report(box, "check", IDC_DONT_SHOW_ME_AGAIN);
      Report(box, "yes", IDYES);
    }
    const int enabled = ::IsWindowEnabled(::GetDlgItem(box, IDNO)) ? 1 : 0;
    if (enabled != m_noEnabled) Say("NO %d\n", enabled);
    m_noEnabled = enabled;
  }
  static void Report(HWND box, const char* name, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(box, id), &r);
    Say("READY %s %d %d %d %d\n", name, static_cast<int>(r.left), static_cast<int>(r.top),
        static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
  }

  HWND m_reported = nullptr;
  int m_noEnabled = -1;
};

int Ask() { return InfoMessageBox("Delete the file?", kMessageId, MB_YESNO | MB_ICONQUESTION, IDYES, nullptr, kCaption); }

}  // namespace

int main() {
  lumira::display::StartDisplay();
  int status = 1;
  {
    CWinApp app("Lumira");
    DemoApplication application;
    SetDialogApplication(&application);
    CreateNotToShowAgainStore();
    Watcher main;
    app.m_pMainWnd = &main;
    Say("ANSWER1 %d\n", Ask());
    SaveNotToShowAgainAnswers();
    std::string settings;
    platform::ToLinuxPath(GetConfigurationManager()->GetUserSettingsPath().GetFullPath().GetString(), settings);
    Say("SETTINGS %s\n", settings.c_str());
    const int second = Ask();
    Say("ANSWER2 %d\n", second);
    status = second == IDYES ? 0 : 1;
    app.m_pMainWnd = nullptr;
    DestroyNotToShowAgainStore();
    SetDialogApplication(nullptr);
  }
  lumira::display::StopDisplay();
  Say("ENDED %d\n", status);
  return status;
}
