#pragma once
// The program's main window for tests of the media scan: in the
// foreground, so that the scan's progress window may show; it deletes the
// records of changed folders sent to it, and its end takes the scan with it.

#include "files/manager/FileChangeNotification.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"

namespace mediadb::test {

class ScanMainWindow : public CWnd {
 public:
  ScanMainWindow() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CreateEx(0, cls, "Lumira", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    AfxGetApp()->m_pMainWnd = this;
    ::SetForegroundWindow(m_hWnd);
  }
  ~ScanMainWindow() override {
    ShutDownMediaScan();
    // What the scan posted before it ended still reaches the window.
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
    AfxGetApp()->m_pMainWnd = nullptr;
    DestroyWindow();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == FileChangeMessage) {
      delete reinterpret_cast<FileChangeRecord*>(lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace mediadb::test
