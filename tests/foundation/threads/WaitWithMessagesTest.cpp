// A wait that keeps the thread's windows answering, while the keys pressed
// meanwhile wait for the thread's own loop.

#include "foundation/threads/WaitWithMessages.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kAnswer = WM_USER + 7;
std::atomic<bool> g_answered{false};
std::atomic<bool> g_timerRan{false};

void CALLBACK TimerRan(HWND, UINT, UINT_PTR, DWORD) { g_timerRan = true; }

LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAnswer) g_answered = true;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(WaitLeavingInputQueued, PostedMessagesAndTimersRunWhileAKeyWaitsForTheOwnLoop) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = AnsweringProc;
  c.lpszClassName = "LumiraWaitingWindow";
  RegisterClassEx(&c);
  HWND window = CreateWindowEx(0, c.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  SetFocus(window);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);

  // The key comes before the wait; the worker ends once the window answered
  // a message posted to it and a thread timer (one without a window, as a
  // slideshow's step is) ran its procedure, both of which the wait must run.
  lumira::user::InjectKey('V', true);
  g_answered = false;
  g_timerRan = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, TimerRan);
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    PostMessage(window, kAnswer, 0, 0);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(g_answered && g_timerRan) && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    SetEvent(done);
  });
  EXPECT_EQ(WaitLeavingInputQueued(done), WAIT_OBJECT_0);
  worker.join();
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_answered) << "a posted message waited";
  EXPECT_TRUE(g_timerRan) << "a thread timer's procedure did not run";
  EXPECT_TRUE(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "the key was taken by the wait";
  EXPECT_EQ(message.wParam, static_cast<WPARAM>('V'));
  lumira::user::InjectKey('V', false);
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  CloseHandle(done);
  DestroyWindow(window);
}

}  // namespace
