#pragma once
// A stand-in for the program's main window in information-box tests: it
// answers WM_INFO_REQUEST as the main window does, and runs scripts posted
// to it, which reach it from inside the boxes' modal loops.

#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/info/InformationTemplate.h"

namespace ui_test {

class TestMainWindow : public CWnd {
 public:
  static constexpr UINT kScript = WM_APP + 7;

  TestMainWindow() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr); }
  ~TestMainWindow() override {
    if (m_hWnd) DestroyWindow();
  }

  // Runs `script` once this thread's message loop (or a box's) gets to it.
  void Later(std::function<void()> script) {
    m_scripts.push_back(std::move(script));
    PostMessage(kScript, m_scripts.size() - 1, 0);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kScript) {
      m_scripts[wParam]();
      return 0;
    }
    if (message == WM_INFO_REQUEST) {
      auto* request = reinterpret_cast<CInfoRequest*>(lParam);
      requests.push_back({request->wait, request->parent});
      if (onRequest) onRequest();
      return HandleInfoRequest(request);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  struct Seen {
    int wait;
    CWnd* parent;
  };
  std::vector<Seen> requests;
  std::function<void()> onRequest;

 private:
  std::vector<std::function<void()>> m_scripts;
};

class TestApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT topic) override { topics.push_back(topic); }
  void CloseSplash() override { ++splashCloses; }
  bool IsRunning() override { return running; }

  CString skin;
  bool running = true;
  int splashCloses = 0;
  std::vector<UINT> topics;
};

// The box with that caption, null when none is open.
inline HWND FindBox(const char* caption) { return ::FindWindow(nullptr, caption); }

inline void Click(HWND box, int id) { ::SendMessage(::GetDlgItem(box, id), BM_CLICK, 0, 0); }

// The text of the open information box, which is then closed with OK;
// empty when none is open.
inline std::string TakeInformation() {
  HWND box = FindBox("Lumira");
  if (!box) return std::string();
  char text[1024] = {};
  ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
  Click(box, IDOK);
  return text;
}

}  // namespace ui_test
