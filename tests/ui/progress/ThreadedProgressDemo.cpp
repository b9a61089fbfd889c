// A worker drives a threaded progress dialog (one line, one bar, Cancel)
// over a demo main window on the real display. The demo prints the bar's
// level and where the bar and the Cancel button are once the window shows
// the posted values, and when the worker saw the Cancel, so that a test
// can look and click.

#include <atomic>
#include <cstdio>
#include <thread>

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/display/Display.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "ui/progress/CThreadedProgressDlg.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

namespace {

namespace ids = progress_ids;
constexpr int kPercent = 40;
constexpr UINT kWorkerDone = WM_APP + 1;

void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

class MainWindow : public CWnd, public IMainWindowPresence {
 public:
  std::atomic<CThreadedProgressDlg*> dialog{nullptr};

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == ids::kProgressCommandMessage) return HandleProgressCommand(wParam, lParam);
    if (message == WM_TIMER && wParam == 1) {
      Report();
      return 0;
    }
    if (message == WM_TIMER && wParam == 2) {  // never outlives a forgotten test
      PostQuitMessage(2);
      return 0;
    }
    if (message == kWorkerDone) {
      PostQuitMessage(0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CWnd* GetMainWindow() override { return GetSafeHwnd() ? this : nullptr; }
  bool IsMainWindowInitialized() override { return true; }

 private:
  void Report() {
    CThreadedProgressDlg* shown = dialog.load();
    if (!shown || !shown->GetSafeHwnd() || !shown->GetDlgItem(ids::kCancel)) return;
    KillTimer(1);
    // What the window shows, read where it is shown.
    HWND bar = ::GetDlgItem(shown->GetSafeHwnd(), ids::kTotalProgress);
    auto* meter = dynamic_cast<CRV_PeakMeterCtrl*>(CWnd::FromHandlePermanent(bar));
    if (!meter || meter->GetBars()[0].level != static_cast<float>(kPercent)) {
      SetTimer(1, 200, nullptr);
      return;
    }
    Say("SHOWN %d\n", static_cast<int>(meter->GetBars()[0].level));
    for (auto [name, id] : {std::pair{"bar", ids::kTotalProgress}, std::pair{"cancel", ids::kCancel}}) {
      RECT r{0, 0, 0, 0};
      ::GetWindowRect(::GetDlgItem(shown->GetSafeHwnd(), id), &r);
      Say("READY %s %d %d %d %d\n", name, static_cast<int>(r.left), static_cast<int>(r.top),
          static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
    }
  }
};

}  // namespace

int main() {
  SetDrawControls(true);
  lumira::display::StartDisplay();
  // The toolkit's services, as the program starts them, so that the
  // layout files of the default skin load.
  CreateIniReaderCache();
  CreateControlTemplateFiles();
  g_pRVStringAndIntTable = new CRVStringAndIntTable;
  g_pRVDIBList = new CRV_DIBList;
  MainWindow main;
  main.CreateEx(0, "Static", "Lumira progress demo", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 400, 300),
                nullptr, 0);
  RegisterMainWindowPresence(&main);
  main.SetTimer(1, 200, nullptr);
  main.SetTimer(2, 90000, nullptr);

  std::thread worker([&] {
    CThreadedProgressDlg* dialog = CreateThreadedProgressDlg();
    dialog->AddRef();
    dialog->Create(ids::kMessage, &main);
    dialog->SetText("Copying pictures");
    dialog->SetSubPos(kPercent);
    main.dialog = dialog;
    Say("POSTED %d\n", kPercent);
    const DWORD start = GetTickCount();
    while (!dialog->IsCancelled() && GetTickCount() - start < 80000) Sleep(20);
    if (dialog->IsCancelled()) Say("%s\n", "CANCELLED");
    main.dialog = nullptr;
    dialog->RequestClose();
    dialog->Release();
    main.PostMessage(kWorkerDone, 0, 0);
  });
  MSG message;
  int result = 1;
  while (true) {
    const BOOL got = GetMessage(&message, nullptr, 0, 0);
    if (got <= 0) {
      result = static_cast<int>(message.wParam);
      break;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  worker.join();
  // The close command and the dialog's last reference are still queued.
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  RegisterMainWindowPresence(nullptr);
  main.DestroyWindow();
  lumira::display::StopDisplay();
  Say("%s\n", "ENDED");
  return result;
}
