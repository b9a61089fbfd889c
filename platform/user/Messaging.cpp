// Sending, posting, translating and dispatching window messages.

#include <atomic>

#include "platform/base/WinError.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/user/SendingThread.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

// How many messages sent through the queue this thread is handling right now, nested ones
// included.
thread_local int t_inSend = 0;
thread_local DWORD t_sender = 0;
// A copy, set by DispatchMessage, that GetMessagePos and GetMessageTime answer from; all zeros
// until the first dispatch.
thread_local MSG t_lastMessage{};

// While a sent message is handled: its sending thread, for receivers that
// act only on messages of known senders.
struct SendScope {
  // The old sender is saved because handling one message can let another in; when the inner one
  // ends, the outer one's sender is back.
  explicit SendScope(DWORD sender = 0) : previousSender(t_sender) {
    ++t_inSend;
    t_sender = sender;
  }
  ~SendScope() {
    --t_inSend;
    t_sender = previousSender;
  }
  DWORD previousSender;
};

// The sender of a message handled without the queue: the calling thread for
// a direct send, none for a dispatched post.
struct SenderScope {
  explicit SenderScope(DWORD sender) : previousSender(t_sender) { t_sender = sender; }
  ~SenderScope() { t_sender = previousSender; }
  DWORD previousSender;
};

UINT StatusBitOf(UINT message) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return QS_KEY;
  // Tested before the range below, since WM_MOUSEFIRST has the same value as WM_MOUSEMOVE and
  // moves would otherwise count as buttons.
  if (message == WM_MOUSEMOVE) return QS_MOUSEMOVE;
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return QS_MOUSEBUTTON;
  return QS_POSTMESSAGE;
}

// The character a key makes with the present shift state; 0 for none.
WPARAM CharacterOf(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  // Shift and Caps Lock cancel out: with both on, the A key (65) gives 65 - 65 + 97 = 97, a small
  // a.
  if (key >= 'A' && key <= 'Z') return (shift != caps) ? key : key - 'A' + 'a';
  if (key >= '0' && key <= '9') {
    static const char shifted[] = ")!@#$%^&*(";
    return shift ? static_cast<WPARAM>(shifted[key - '0']) : key;
  }
  if (key >= static_cast<WPARAM>(VK_NUMPAD0) && key <= static_cast<WPARAM>(VK_NUMPAD0 + 9))
    return '0' + (key - VK_NUMPAD0);
  // The punctuation keys as a US keyboard has them.
  static const struct {
    int key;
    char plain, shifted;
  } punctuation[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
                     {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
                     {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'}};
  for (const auto& p : punctuation)
    if (key == static_cast<WPARAM>(p.key))
      return static_cast<WPARAM>(static_cast<unsigned char>(shift ? p.shifted : p.plain));
  switch (key) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 0x1B;
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_MULTIPLY:
      return '*';
    case VK_DIVIDE:
      return '/';
    case VK_DECIMAL:
      return '.';
    default:
      return 0;
  }
}

}  // namespace

namespace lumira::user {

// 0 means there is no such window, which the sending and posting functions turn into
// ERROR_INVALID_WINDOW_HANDLE.
DWORD WindowThread(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  return w ? w->threadId : 0;
}

LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return 0;
    // Only the pointer is fetched under the lock. The procedure runs after it is released, as it
    // may take long or look up windows itself, and other threads need the lock meanwhile.
    proc = w->proc;
  }
  return proc ? proc(window, message, wParam, lParam) : 0;
}

}  // namespace lumira::user

// Takes one of three ways: a broadcast calls this again for each top-level window, a window of the
// calling thread is called directly, and any other is called on its own thread while the caller
// waits for the result.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      auto& system = WindowSystem::Instance();
      std::lock_guard lock(system.Mutex());
      // The handles are collected first, so the lock is not held while the windows handle the
      // message.
      tops = system.TopLevels();
    }
    for (HWND top : tops) SendMessage(top, message, wParam, lParam);
    return 0;
  }
  const DWORD thread = lumira::user::WindowThread(window);
  if (!thread) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (thread == GetCurrentThreadId()) {
    SenderScope scope(GetCurrentThreadId());
    return lumira::user::CallProc(window, message, wParam, lParam);
  }
  auto queue = platform::MessageQueue::ForThread(thread);
  if (!queue) return 0;
  LRESULT result = 0;
  const DWORD sender = GetCurrentThreadId();
  // The lambda runs on the receiving thread, so the sender's id is taken before it. It writes
  // result by reference, which relies on Send coming back only after the call has run.
  queue->Send([&] {
    SendScope scope(sender);
    result = lumira::user::CallProc(window, message, wParam, lParam);
  });
  return result;
}

// The return value tells only that the window existed; the procedure's own answer goes to result,
// which may be null.
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT, DWORD_PTR* result) {
  // The wait is not limited: the receiving thread always answers here.
  if (!IsWindow(window)) return 0;
  const LRESULT value = SendMessage(window, message, wParam, lParam);
  if (result) *result = static_cast<DWORD_PTR>(value);
  return 1;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window it becomes a message to the calling thread itself, which DispatchMessage
  // passes to no window procedure.
  if (!window) return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  if (window == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      auto& system = WindowSystem::Instance();
      std::lock_guard lock(system.Mutex());
      tops = system.TopLevels();
    }
    for (HWND top : tops) PostMessage(top, message, wParam, lParam);
    return TRUE;
  }
  const DWORD thread = lumira::user::WindowThread(window);
  if (!thread) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto queue = platform::MessageQueue::ForThread(thread);
  if (!queue) return FALSE;
  POINT cursor;
  GetCursorPos(&cursor);
  return queue->Post(MSG{window, message, wParam, lParam, 0, cursor}, StatusBitOf(message)) ? TRUE : FALSE;
}

BOOL SendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD thread = lumira::user::WindowThread(window);
  if (!thread) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (thread == GetCurrentThreadId()) {
    lumira::user::CallProc(window, message, wParam, lParam);
    return TRUE;
  }
  auto queue = platform::MessageQueue::ForThread(thread);
  if (!queue) return FALSE;
  // Runs with the sent calls of that thread, in order with them, but nobody waits for it.
  const bool queued = queue->SendWithoutWaiting([=] {
    SendScope scope;
    lumira::user::CallProc(window, message, wParam, lParam);
  });
  return queued ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const MSG* message) {
  if (!message) return 0;
  t_lastMessage = *message;
  // Comes before the window check, since a timer with a callback need not have a window.
  if (message->message == WM_TIMER && message->lParam) {
    reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, static_cast<UINT_PTR>(message->wParam),
                                                 GetTickCount());
    return 0;
  }
  if (!message->hwnd) return 0;
  // Also catches a window destroyed since the post, for which WindowThread gives 0.
  if (lumira::user::WindowThread(message->hwnd) != GetCurrentThreadId()) return 0;
  // A posted message has no sender, also when a sent one is handled around it.
  SenderScope posted(0);
  return lumira::user::CallProc(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  WPARAM character = CharacterOf(message->wParam);
  // With Alt down as well, the character from CharacterOf stands.
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    // Ctrl+letter types the control character (Ctrl+A is 1); other keys
    // with Ctrl type nothing.
    const WPARAM key = message->wParam;
    character = (key >= 'A' && key <= 'Z') ? key - 'A' + 1 : 0;
  }
  if (!character) return FALSE;
  // A display that delivers typed text has given this key's text already.
  if (character >= 0x20 && character != 0x7F) {
    auto* backend = lumira::user::WindowSystem::Instance().Backend();
    if (backend && backend->DeliversTypedText()) return FALSE;
  }
  const UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  auto queue = platform::MessageQueue::ForCurrentThread();
  MSG made{message->hwnd, charMessage, character, message->lParam, message->time, message->pt};
  return queue->Post(made, QS_KEY) ? TRUE : FALSE;
}

// A plain send within one thread goes through SenderScope and leaves the count alone, so by itself
// it does not make this true, though GetSendingThreadId names the sender there.
BOOL InSendMessage() { return t_inSend > 0 ? TRUE : FALSE; }

DWORD GetSendingThreadId() { return t_sender; }

DWORD GetMessagePos() {
  // Each coordinate keeps its low 16 bits, x in the low word: x = -5 is stored as 0xFFFB, so a
  // reader must sign-extend it.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(t_lastMessage.pt.x), static_cast<WORD>(t_lastMessage.pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(t_lastMessage.time); }
