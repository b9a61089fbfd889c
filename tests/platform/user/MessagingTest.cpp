/*
 * Checks how messages travel between windows and threads: sends across threads, posts, window
 * filters, characters made from keys, and notify sends. A window's messages are handled on the
 * thread that created it, so the cross-thread tests create a window on a worker and drive it from
 * the test's thread. Windows from MakeWindow are answered by the recorder's handler, while the
 * workers' windows have procedures that find their state through GWLP_USERDATA. Atomic flags,
 * promises and waiting for the thread's end fix the order of events between the threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "UserTestSupport.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

constexpr UINT kAsk = WM_APP + 10;
constexpr UINT kAnswer = WM_APP + 11;

// Shared by the test and its worker thread. The atomics may be read while the worker runs; result
// and answersSeen are plain, so the test reads them only after the thread has ended. The gui
// handle must be set before the thread starts.
struct Worker {
  HWND gui = nullptr;
  HWND own = nullptr;
  std::atomic<bool> ready{false};
  std::atomic<bool> sendReturned{false};
  LRESULT result = 0;
  DWORD threadId = 0;
  int answersSeen = 0;
};

// Only kAnswer touches the user data, because messages sent during creation arrive before the
// pointer is stored. The answer is wParam plus one, so 41 comes back as 42 and shows that this
// procedure ran.
LRESULT WorkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAnswer) {
    auto* worker = reinterpret_cast<Worker*>(GetWindowLongPtr(window, GWLP_USERDATA));
    ++worker->answersSeen;
    return static_cast<LRESULT>(wParam) + 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

DWORD WorkerMain(LPVOID parameter) {
  auto* worker = static_cast<Worker*>(parameter);
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &WorkerProc;
  c.lpszClassName = "LumiraWorkerWindow";
  RegisterClassEx(&c);
  worker->own = CreateWindowEx(0, "LumiraWorkerWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtr(worker->own, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(worker));
  // Set before the send, so a test that sees the send waiting in its queue must also find this
  // flag true.
  worker->ready = true;
  // Blocks until the thread of gui has handled kAsk. A send to this thread's own window is still
  // served inside the call, which is how kAnswer reaches WorkerProc although the worker has no
  // message loop.
  worker->result = SendMessage(worker->gui, kAsk, 0, reinterpret_cast<LPARAM>(worker->own));
  worker->sendReturned = true;
  // A window can only be destroyed by the thread that created it, so this cannot be left to the
  // test.
  DestroyWindow(worker->own);
  return 0;
}

TEST(Messaging, WorkerSendBlocksUntilHandledAndAnswersASendBackMeanwhile) {
  TheRecorder() = lumira::test::Recorder{};
  HWND gui = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  Worker worker;
  worker.gui = gui;
  LRESULT answer = 0;
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != kAsk) return false;
    EXPECT_FALSE(worker.sendReturned.load()) << "the worker still waits while its send is handled";
    EXPECT_TRUE(InSendMessage());
    // A send back to the worker's window runs on the worker while it waits.
    answer = SendMessage(reinterpret_cast<HWND>(lParam), kAnswer, 41, 0);
    // The 41 sent above is answered with 42, so the worker's SendMessage returns 1042.
    result = 1000 + answer;
    return true;
  };
  HANDLE thread = CreateThread(nullptr, 0, &WorkerMain, &worker, 0, &worker.threadId);
  ASSERT_NE(thread, nullptr);
  // The worker's send waits in this thread's queue until this thread looks.
  EXPECT_TRUE(lumira::test::WaitUntil([] { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }));
  EXPECT_TRUE(worker.ready.load());
  EXPECT_FALSE(worker.sendReturned.load()) << "nothing handled the send yet";
  MSG message;
  // PeekMessage runs waiting sends itself before it looks for posted messages, so the handler runs
  // inside this call even when it finds nothing to remove.
  EXPECT_TRUE(lumira::test::WaitUntil([&] {
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    return worker.sendReturned.load();
  }));
  ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(worker.result, 1042);
  EXPECT_EQ(worker.answersSeen, 1);
  EXPECT_FALSE(InSendMessage());
  DestroyWindow(gui);
}

TEST(Messaging, PostedMessagesArriveThroughTheQueueAndFiltersTakeChildren) {
  TheRecorder() = lumira::test::Recorder{};
  HWND top = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND child = MakeWindow(WS_CHILD, 0, 0, 5, 5, top, 1);
  HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // The message for other is posted first, yet the filtered peek passes over it and takes the
  // child's; the unfiltered peek later finds it still queued.
  EXPECT_TRUE(PostMessage(other, WM_APP, 1, 0));
  EXPECT_TRUE(PostMessage(child, WM_APP, 2, 0));
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x12345), WM_APP, 0, 0));
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, top, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(message.hwnd, child) << "a window filter takes the window's children";
  EXPECT_EQ(message.wParam, 2u);
  EXPECT_EQ(DispatchMessage(&message), 0);
  EXPECT_EQ(TheRecorder().MessagesOf(child, {WM_APP}).size(), 1u);
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(message.hwnd, other);
  DestroyWindow(top);
  DestroyWindow(other);
}

TEST(Messaging, TranslateMessageMakesCharactersFromKeys) {
  TheRecorder() = lumira::test::Recorder{};
  HWND top = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // The key code is that of the letter key, without regard to case; with no Shift held it becomes
  // 'a'. TranslateMessage posts the WM_CHAR, so the characters are only seen after the pump. The
  // arrow has no character and is refused.
  MSG key{top, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&key));
  MSG space{top, WM_KEYDOWN, VK_SPACE, 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&space));
  MSG arrow{top, WM_KEYDOWN, VK_LEFT, 1, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&arrow));
  lumira::test::Pump();
  std::vector<WPARAM> chars;
  for (const auto& s : TheRecorder().seen)
    if (s.message == WM_CHAR) chars.push_back(s.wParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', ' '}));
  DestroyWindow(top);
}

}  // namespace

namespace {

// Appends on the worker's thread to a vector that belongs to the test, which reads it only after
// joining the worker. As creation messages come before the pointer is set, they must go to
// DefWindowProc.
LRESULT CALLBACK NotedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_APP) {
    auto* order = reinterpret_cast<std::vector<UINT>*>(GetWindowLongPtr(window, GWLP_USERDATA));
    order->push_back(message);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(Messaging, SendNotifyMessageDoesNotWaitAndArrivesInOrderAheadOfPostedMessages) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &NotedProc;
  c.lpszClassName = "LumiraNotedWindow";
  RegisterClassEx(&c);
  std::vector<UINT> order;
  std::promise<HWND> made;
  std::promise<void> sent;
  std::thread worker([&] {
    HWND window = CreateWindowEx(0, "LumiraNotedWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&order));
    // The handle is given out only once the pointer is stored, since messages may be aimed at the
    // window from here on.
    made.set_value(window);
    sent.get_future().wait();  // busy: looks at its queue only now
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    DestroyWindow(window);
  });
  HWND window = made.get_future().get();
  // Were any of these to wait for the busy worker, the test would never get further.
  EXPECT_TRUE(PostMessage(window, WM_APP + 1, 0, 0));
  EXPECT_TRUE(SendNotifyMessage(window, WM_APP + 2, 0, 0));
  EXPECT_TRUE(SendNotifyMessage(window, WM_APP + 3, 0, 0));
  EXPECT_TRUE(SendNotifyMessage(window, WM_APP + 4, 0, 0));
  sent.set_value();
  worker.join();
  // WM_APP + 1 was posted first but comes last: the sent messages run inside PeekMessage before it
  // fetches a posted one, and they keep their own order.
  EXPECT_EQ(order, (std::vector<UINT>{WM_APP + 2, WM_APP + 3, WM_APP + 4, WM_APP + 1}));
  EXPECT_FALSE(SendNotifyMessage(window, WM_APP + 5, 0, 0)) << "the window is gone";
}

}  // namespace
