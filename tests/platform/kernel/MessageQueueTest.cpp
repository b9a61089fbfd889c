/*
 * Checks the message queue of a thread through the Win32 calls and through MessageQueue itself:
 * posting, filtered peeks, quitting, waiting, status bits, sends and message sources. A queue
 * belongs to one thread, so many tests run their body in a fresh std::thread, where no message of
 * another test can be waiting. The others start Receive on a thread of its own, which pumps
 * messages into a Received until WM_QUIT; the tests read that record only after the thread has
 * ended.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/MessageSource.h"

namespace {

using platform::MessageQueue;
using platform::MessageSource;

struct Received {
  std::vector<UINT> messages;
  std::vector<WPARAM> values;
  int quitCode = -1;
};

// GetMessage returns FALSE for WM_QUIT, so the loop ends without recording it, and the wParam left
// in message is the quit code. The Received behind parameter has to outlive the thread. Nothing
// locks it, so another thread may read it only after waiting for this one to end.
DWORD Receive(LPVOID parameter) {
  auto* received = static_cast<Received*>(parameter);
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    received->messages.push_back(message.message);
    received->values.push_back(message.wParam);
  }
  received->quitCode = static_cast<int>(message.wParam);
  return 0;
}

TEST(MessageQueue, CrossThreadPostsArriveInOrder) {
  Received received;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &Receive, &received, 0, &id);
  ASSERT_NE(thread, nullptr);
  // The posts go round three message numbers, so the order has to hold across numbers and not just
  // within one: i = 4 must arrive fifth, as WM_APP + 1 with the value 4.
  for (WPARAM i = 0; i < 1000; ++i) ASSERT_TRUE(PostThreadMessage(id, WM_APP + (i % 3), i, 0));
  ASSERT_TRUE(PostThreadMessage(id, WM_QUIT, 5, 0));
  ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  ASSERT_EQ(received.values.size(), 1000u);
  for (WPARAM i = 0; i < 1000; ++i) {
    EXPECT_EQ(received.values[i], i);
    EXPECT_EQ(received.messages[i], WM_APP + (i % 3));
  }
  EXPECT_EQ(received.quitCode, 5);
  CloseHandle(thread);
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0)) << "the thread has ended";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST(MessageQueue, PostsToASuspendedThreadWaitForIt) {
  Received received;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &Receive, &received, CREATE_SUSPENDED, &id);
  EXPECT_TRUE(PostThreadMessage(id, WM_USER + 1, 1, 0)) << "the queue exists before the thread runs";
  EXPECT_TRUE(PostThreadMessage(id, WM_QUIT, 0, 0));
  ResumeThread(thread);
  ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(received.messages, std::vector<UINT>{WM_USER + 1});
  CloseHandle(thread);
}

TEST(MessageQueue, PeekHonoursRemoveFlagsAndFilters) {
  std::thread([] {
    MSG m;
    const DWORD self = GetCurrentThreadId();
    PostThreadMessage(self, WM_USER + 1, 1, 0);
    PostThreadMessage(self, WM_TIMER, 2, 0);
    PostThreadMessage(self, WM_USER + 5, 3, 0);
    // The cases share one queue and run in order, each relying on what the earlier ones removed.
    // Of the values 1, 2 and 3, the range takes 3, the WM_TIMER filter takes 2, and 1 is left for
    // the last unfiltered peek. A first and last of 0 mean no filter.
    struct Case {
      const char* what;
      UINT first, last, flags;
      bool found;
      WPARAM value;
    } cases[] = {
        {"no filter, not removed", 0, 0, PM_NOREMOVE, true, 1},
        {"still the first", 0, 0, PM_NOREMOVE | PM_NOYIELD, true, 1},
        {"a range skips earlier messages", WM_USER + 2, WM_USER + 9, PM_REMOVE, true, 3},
        {"the range is now empty", WM_USER + 2, WM_USER + 9, PM_REMOVE, false, 0},
        {"a single message number", WM_TIMER, WM_TIMER, PM_REMOVE, true, 2},
        {"what is left", 0, 0, PM_REMOVE, true, 1},
        {"empty", 0, 0, PM_REMOVE, false, 0},
    };
    for (const auto& c : cases) {
      // Cleared each time, so that a value left by the case before cannot pass for a new one.
      m = MSG{};
      BOOL found = PeekMessage(&m, nullptr, c.first, c.last, c.flags);
      EXPECT_EQ(found != FALSE, c.found) << c.what;
      if (found) {
        EXPECT_EQ(m.wParam, c.value) << c.what;
      }
    }
  }).join();
}

TEST(MessageQueue, QuitComesAfterPostedMessagesAndPassesEveryFilter) {
  std::thread([] {
    MSG m;
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 1, 0);
    PostQuitMessage(3);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE)) << "quit is seen through a filter";
    EXPECT_EQ(m.message, WM_QUIT);
    // The peek left the quit in the queue, so it can still be taken here. GetMessage returns FALSE
    // for it even though WM_QUIT lies outside the WM_APP filter, and this uses the quit up.
    EXPECT_FALSE(GetMessage(&m, nullptr, WM_APP, WM_APP));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "quit is delivered once";
  }).join();
}

TEST(MessageQueue, MsgWaitEndsForObjectsAndForNewInput) {
  std::thread([] {
    // Manual reset, so a wait that succeeds leaves the event set. Without the ResetEvent further
    // down, the wait for the posted message would end at once for the event.
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    ResetEvent(event);

    const DWORD self = GetCurrentThreadId();
    // The id is captured because GetCurrentThreadId inside the lambda would name the poster, not
    // the waiting thread.
    std::thread poster([self] {
      Sleep(20);
      PostThreadMessage(self, WM_USER, 0, 0);
    });
    // The result counts past the handles: with one handle, WAIT_OBJECT_0 is the event and
    // WAIT_OBJECT_0 + 1 means input in the queue.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    poster.join();

    MSG m;
    EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    // The peek has seen the message but left it queued. A plain wait asks for input that came
    // since and times out, while MWMO_INPUTAVAILABLE also accepts what is still lying there.
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &event, 10, QS_ALLINPUT, 0), WAIT_TIMEOUT)
        << "input already looked at is not new";
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &event, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_PAINT, MWMO_INPUTAVAILABLE), WAIT_TIMEOUT)
        << "a posted message is no paint input";
    CloseHandle(event);
  }).join();
}

TEST(MessageQueue, QueueStatusTellsWhatIsWaitingAndWhatIsNew) {
  std::thread([] {
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);
    DWORD status = GetQueueStatus(QS_ALLINPUT);
    // The high word holds the kinds of input that are waiting, the low word those that came since
    // the last query. Asking clears the low word only, so the second call still finds the message
    // waiting but no longer new.
    EXPECT_EQ(HIWORD(status), QS_POSTMESSAGE);
    EXPECT_EQ(LOWORD(status), QS_POSTMESSAGE);
    status = GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(HIWORD(status), QS_POSTMESSAGE);
    EXPECT_EQ(LOWORD(status), 0) << "no longer new";
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  }).join();
}

TEST(MessageQueue, WaitMessageReturnsWhenSomethingArrives) {
  std::thread([] {
    const DWORD self = GetCurrentThreadId();
    // Asks for the queue before the poster starts, so that a post from another thread finds one to
    // go to.
    MessageQueue::ForCurrentThread();
    std::thread poster([self] {
      Sleep(20);
      PostThreadMessage(self, WM_USER + 7, 0, 0);
    });
    EXPECT_TRUE(WaitMessage());
    MSG m;
    EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 7);
    poster.join();
  }).join();
}

TEST(MessageQueue, SendRunsOnTheOwningThreadAndWaitsForIt) {
  Received received;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &Receive, &received, 0, &id);
  auto queue = MessageQueue::ForThread(id);
  ASSERT_NE(queue, nullptr);
  DWORD ranOn = 0;
  // Receive does nothing but call GetMessage, so a thread waiting there also runs what is sent to
  // it. Send returns after the function has run, which is why ranOn can be read without a lock.
  ASSERT_TRUE(queue->Send([&] { ranOn = GetCurrentThreadId(); }));
  EXPECT_EQ(ranOn, id);

  // The target sends back to us while we wait for it: both calls run.
  auto ours = MessageQueue::ForCurrentThread();
  int nested = 0;
  // The target waits for this thread while this thread waits for the target. Unless a thread
  // blocked in Send also runs the calls sent to it, both would wait forever.
  ASSERT_TRUE(queue->Send([&] { ours->Send([&] { nested = 1; }); }));
  EXPECT_EQ(nested, 1);

  PostThreadMessage(id, WM_QUIT, 0, 0);
  WaitForSingleObject(thread, 5000);
  // The queue object is still held here, but no thread is left to run the call, so Send has to
  // return false instead of waiting.
  EXPECT_FALSE(queue->Send([] {})) << "the thread has ended";
  CloseHandle(thread);
}

// A timer-like source that has one WM_TIMER ready from a given tick on;
// none before that tick is set.
class DueAt : public MessageSource {
 public:
  void SetDue(ULONGLONG due) { due_ = due; }
  UINT StatusBits() const override { return QS_TIMER; }
  // INFINITE means there is nothing to wait for: the message was already taken, no tick is set, or
  // the filter leaves WM_TIMER out. Otherwise it is the time left, so a due tick of 1030 seen at
  // 1000 gives 30, and 0 from 1030 on. The early return for kNever also keeps that huge value out
  // of the cast to DWORD.
  DWORD MillisecondsUntilReady(HWND, UINT first, UINT last) override {
    if (fired_ || due_ == kNever || (first && (WM_TIMER < first || WM_TIMER > last))) return INFINITE;
    ULONGLONG now = GetTickCount64();
    return now >= due_ ? 0 : static_cast<DWORD>(due_ - now);
  }
  // Asks MillisecondsUntilReady first, so that both apply the same due tick and filter. A look
  // with remove false leaves the source ready to make the message again; taking it sets fired_,
  // and the source then stays silent for good.
  bool Generate(MSG& message, HWND, UINT first, UINT last, bool remove) override {
    if (MillisecondsUntilReady(nullptr, first, last) != 0) return false;
    message = MSG{nullptr, WM_TIMER, 1, 0, GetTickCount(), {0, 0}};
    if (remove) fired_ = true;
    return true;
  }

 private:
  static constexpr ULONGLONG kNever = ~ULONGLONG{0};
  std::atomic<ULONGLONG> due_{kNever};
  bool fired_ = false;
};

TEST(MessageQueue, SourcesMakeMessagesWhenTheyComeDue) {
  std::thread([] {
    auto queue = MessageQueue::ForCurrentThread();
    auto source = std::make_shared<DueAt>();
    queue->AddSource(source);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "a source that is not due makes nothing";
    // The due tick is set only now: a loaded machine may take longer than
    // the wait itself between any two steps of this test.
    const ULONGLONG due = GetTickCount64() + 30;
    source->SetDue(due);
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER) << "posted messages come before made ones";
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_GE(GetTickCount64(), due) << "GetMessage sleeps until the source is due";
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    queue->RemoveSource(source.get());
  }).join();
}

TEST(MessageQueue, WindowFilterSelectsThreadMessagesOrOneWindow) {
  std::thread([] {
    auto queue = MessageQueue::ForCurrentThread();
    // No window is created for this number; the messages are put straight into the queue object.
    HWND window = reinterpret_cast<HWND>(uintptr_t{0x1000});
    queue->Post(MSG{window, WM_USER, 1, 0, 0, {0, 0}});
    queue->Post(MSG{nullptr, WM_USER, 2, 0, 0, {0, 0}});
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(intptr_t{-1}), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u) << "(HWND)-1 takes only thread messages";
    EXPECT_FALSE(PeekMessage(&m, reinterpret_cast<HWND>(uintptr_t{0x2000}), 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, window);
    // The message was posted with a time of 0, so the queue has to have stamped it.
    EXPECT_NE(m.time, 0u);
  }).join();
}

}  // namespace
