// A window that closes from outside ends the dialogs, boxes and menus that
// run above its own modal loop, each as cancelled, and its own loop goes on
// until the window ends it. Before any window could take the close, another
// thread ends the loops that run on the GUI thread.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "platform/kernel/Threads.h"
#include "platform/user/ModalLoops.h"

namespace {

std::vector<BYTE> DialogTemplate(const char* title) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION;
  d.cx = 120, d.cy = 60;
  d.title = title;
  return d.Build();
}

// Runs `work` for each WM_APP + n it is sent as n; a loop that never ends
// is ended by WM_QUIT after 10 s, so that the test fails instead of hanging.
class CDriver : public CWnd {
 public:
  std::function<void(int)> work;
  bool timedOut = false;
  CDriver() {
    CreateEx(0, nullptr, "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    SetTimer(1, 10000, nullptr);
  }
  ~CDriver() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_APP && message < WM_APP + 4) {
      work(static_cast<int>(message - WM_APP));
      return 0;
    }
    if (message == WM_TIMER) {
      timedOut = true;
      ::PostQuitMessage(0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(ModalLoops, AWindowThatClosesFromOutsideEndsTheLoopsAboveItsOwn) {
  const std::vector<BYTE> outerTemplate = DialogTemplate("Main");
  const std::vector<BYTE> innerTemplate = DialogTemplate("Options");
  const struct {
    const char* what;
    std::function<INT_PTR(CWnd&)> open;
    INT_PTR cancelled;
  } rows[] = {
      {"a dialog",
       [&](CWnd& owner) {
         CDialog inner;
         inner.InitModalIndirect(innerTemplate.data(), &owner);
         return inner.DoModal();
       },
       IDCANCEL},
      {"a box with Cancel", [](CWnd& owner) { return INT_PTR{::MessageBox(owner.m_hWnd, "Go?", "t", MB_OKCANCEL)}; },
       IDCANCEL},
      {"a box without Cancel says what Escape would",
       [](CWnd& owner) { return INT_PTR{::MessageBox(owner.m_hWnd, "Go?", "t", MB_YESNO)}; }, 0},
      {"a menu",
       [](CWnd& owner) {
         HMENU menu = ::CreatePopupMenu();
         ::AppendMenu(menu, MF_STRING, 7, "Item");
         const INT_PTR chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.m_hWnd, nullptr);
         ::DestroyMenu(menu);
         return chosen;
       },
       0},
  };
  for (const auto& row : rows) {
    CDialog outer;
    outer.InitModalIndirect(outerTemplate.data(), nullptr);
    CDriver driver;
    INT_PTR inner = -99;
    bool outerRanOn = false;
    driver.work = [&](int step) {
      if (step == 0) {
        driver.PostMessage(WM_APP + 1);
        inner = row.open(outer);
        outerRanOn = ::IsWindow(outer.m_hWnd) && ::IsWindowVisible(outer.m_hWnd);
        outer.EndDialog(IDOK);
      } else {
        lumira::user::EndModalLoopsAbove(outer.m_hWnd);
      }
    };
    driver.PostMessage(WM_APP);
    EXPECT_EQ(outer.DoModal(), IDOK) << row.what << ": the closing window's own loop ends as it ends it";
    EXPECT_EQ(inner, row.cancelled) << row.what;
    EXPECT_TRUE(outerRanOn) << row.what;
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
}

// A start-up box without an owner, and a dialog above it, while another
// thread hears of a close: both end unanswered, and a box opened afterwards
// waits again.
TEST(ModalLoops, AnotherThreadEndsTheLoopsThatRunOnTheGuiThread) {
  const std::vector<BYTE> dialogTemplate = DialogTemplate("Question");
  const DWORD gui = ::GetCurrentThreadId();
  CDriver driver;
  INT_PTR dialog = -99;
  std::thread closer;
  driver.work = [&](int step) {
    if (step == 0) {
      driver.PostMessage(WM_APP + 1);
      CDialog inner;
      inner.InitModalIndirect(dialogTemplate.data(), nullptr);
      dialog = inner.DoModal();
    } else {
      closer = std::thread([gui] { lumira::user::EndModalLoopsOfThread(gui); });
    }
  };
  driver.PostMessage(WM_APP);
  EXPECT_EQ(::MessageBox(nullptr, "Go on?", "t", MB_YESNO), 0) << "the box says what Escape would";
  closer.join();
  EXPECT_EQ(dialog, IDCANCEL);
  // Only the loops that ran were ended.
  driver.work = [&](int) { ::PostMessage(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
  driver.PostMessage(WM_APP);
  CDialog later;
  later.InitModalIndirect(dialogTemplate.data(), nullptr);
  EXPECT_EQ(later.DoModal(), IDOK);
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// A close heard a moment before the start-up opens its box (SIGTERM while
// the splash shows): that box, and every later one of the thread, ends
// unanswered as it opens; another thread's boxes still wait for theirs.
TEST(ModalLoops, BoxesOpenedAfterTheThreadsLoopsWereRefusedEndAtOnce) {
  const std::vector<BYTE> dialogTemplate = DialogTemplate("Question");
  std::promise<DWORD> started;
  std::promise<void> refused;
  int box = -99;
  INT_PTR dialog = -99;
  bool timedOut = true;
  std::thread gui([&] {
    CDriver driver;
    started.set_value(::GetCurrentThreadId());
    refused.get_future().wait();
    box = ::MessageBox(nullptr, "Go on?", "t", MB_YESNO);
    CDialog later;
    later.InitModalIndirect(dialogTemplate.data(), nullptr);
    dialog = later.DoModal();
    timedOut = driver.timedOut;
  });
  lumira::user::RefuseModalLoopsOfThread(started.get_future().get());
  refused.set_value();
  gui.join();
  EXPECT_FALSE(timedOut) << "a box waited for an answer";
  EXPECT_EQ(box, 0) << "the box says what Escape would";
  EXPECT_EQ(dialog, IDCANCEL);

  CDriver driver;
  driver.work = [&](int) { ::PostMessage(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
  driver.PostMessage(WM_APP);
  CDialog other;
  other.InitModalIndirect(dialogTemplate.data(), nullptr);
  EXPECT_EQ(other.DoModal(), IDOK) << "another thread's dialog waits for its answer";
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
