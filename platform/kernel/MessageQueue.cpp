/*
 * Holds each thread's posted messages, calls sent from other threads, a pending quit and the
 * sources that make messages on demand. Peek serves them in a fixed order: sent calls, posted
 * messages, quit, then sources; Get and WaitForNewInput sleep between looks. All queues share the
 * one state lock of WaitableObject, which guards their fields and is what sleepers wait on.
 * Whoever adds input changes the fields under that lock and then wakes the waiters. Sent calls,
 * sources' Generate and the mouse hook run without it, so they may use the queue themselves.
 */
#include "platform/kernel/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/kernel/MessageSource.h"
#include "platform/kernel/ThreadObject.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/WaitableObject.h"

namespace platform {

// A call on its way to another thread, shared by sender and receiver. `done` ends the sender's
// wait; `ran` tells a call that was carried out from one that Close discarded.
struct MessageQueue::SentCall {
  std::function<void()> call;
  bool done = false;
  bool ran = false;
};

namespace {

bool SameWindow(HWND messageWindow, HWND filter) { return messageWindow == filter; }

// Shared by all queues and read without the state lock, hence atomic.
std::atomic<MessageQueue::WindowMatch> g_windowMatch{&SameWindow};
std::atomic<MessageQueue::MouseMessageRead> g_mouseMessageRead{nullptr};

// A window filter of (HWND)-1 takes only messages posted to the thread.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool Passes(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window == kThreadMessagesOnly) {
    if (message.hwnd) return false;
  } else if (window && !g_windowMatch.load()(message.hwnd, window)) {
    return false;
  }
  // Both bounds 0 mean no range, not message 0 alone; otherwise both ends are included.
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

// PeekMessage's PM_QS_ flags narrow what it looks at; without them, all.
UINT KindsOf(UINT flags) {
  // The kinds sit in the high word: flags 0x00080001 give kinds 0x0008, while 0x0001 alone gives 0
  // and so everything.
  UINT kinds = flags >> 16;
  return kinds ? kinds : QS_ALLINPUT;
}

}  // namespace

MessageQueue::MessageQueue(DWORD threadId) : threadId_(threadId) {}

MessageQueue::~MessageQueue() = default;

std::shared_ptr<MessageQueue> MessageQueue::ForCurrentThread() { return ThreadObject::Current()->EnsureQueue(); }

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId) {
  auto thread = ThreadObject::Find(threadId);
  return thread ? thread->Queue() : nullptr;
}

void MessageQueue::SetWindowMatch(WindowMatch match) { g_windowMatch = match ? match : &SameWindow; }

bool MessageQueue::Post(const MSG& message, UINT statusBit) {
  {
    auto lock = WaitableObject::StateLock();
    if (closed_) return false;
    Entry entry{message, statusBit};
    if (entry.message.time == 0) entry.message.time = GetTickCount();
    posted_.push_back(entry);
    // Peek compares this count to notice messages posted while a source was generating.
    ++posts_;
    changedBits_ |= statusBit;
  }
  WaitableObject::WakeWaiters();
  return true;
}

bool MessageQueue::HoldsPosted(UINT kinds) {
  auto lock = WaitableObject::StateLock();
  return std::any_of(posted_.begin(), posted_.end(), [kinds](const Entry& entry) { return (entry.statusBit & kinds) != 0; });
}

// Sets a flag rather than queuing a message, so Peek can give WM_QUIT after the posted messages
// that pass its filter. A second call before then only replaces the exit code.
void MessageQueue::PostQuit(int exitCode) {
  {
    auto lock = WaitableObject::StateLock();
    quitPending_ = true;
    quitCode_ = exitCode;
    changedBits_ |= QS_POSTMESSAGE;
  }
  WaitableObject::WakeWaiters();
}

std::shared_ptr<MessageQueue::SentCall> MessageQueue::Enqueue(std::function<void()> call) {
  auto sent = std::make_shared<SentCall>();
  sent->call = std::move(call);
  {
    auto lock = WaitableObject::StateLock();
    if (closed_) return nullptr;
    sent_.push_back(sent);
    changedBits_ |= QS_SENDMESSAGE;
  }
  WaitableObject::WakeWaiters();
  return sent;
}

// Runs the call on the queue's thread and returns when it is finished; false means the queue was
// closed before it ran. On the queue's own thread it runs at once, since waiting there would never
// end.
bool MessageQueue::Send(std::function<void()> call) {
  auto own = ThreadObject::Current()->Queue();
  if (own.get() == this) {
    call();
    return true;
  }
  auto sent = Enqueue(std::move(call));
  if (!sent) return false;
  for (;;) {
    // While waiting, the sender serves calls sent to itself; otherwise two threads sending to each
    // other would both wait forever.
    if (own) own->RunSentCalls();
    auto lock = WaitableObject::StateLock();
    if (sent->done) return sent->ran;
    // A call may have arrived after RunSentCalls returned and before the lock was taken; its
    // wake-up is already past, so sleeping now could miss it.
    if (own && !own->sent_.empty()) continue;
    WaitableObject::SleepOnState(lock, INFINITE);
  }
}

// True means run here or queued, not that a queued call has run: Close may still discard it.
bool MessageQueue::SendWithoutWaiting(std::function<void()> call) {
  if (ThreadObject::Current()->Queue().get() == this) {
    call();
    return true;
  }
  return Enqueue(std::move(call)) != nullptr;
}

bool MessageQueue::RunSentCalls() {
  bool any = false;
  for (;;) {
    std::shared_ptr<SentCall> sent;
    {
      auto lock = WaitableObject::StateLock();
      if (sent_.empty()) return any;
      sent = sent_.front();
      // Taken out before it runs, so a call that itself peeks or sends does not start the same
      // call again.
      sent_.pop_front();
    }
    sent->call();
    any = true;
    {
      auto lock = WaitableObject::StateLock();
      sent->done = true;
      sent->ran = true;
    }
    WaitableObject::WakeWaiters();
  }
}

bool MessageQueue::Peek(MSG& message, HWND window, UINT filterMin, UINT filterMax, UINT flags) {
  const UINT kinds = KindsOf(flags);
  const bool remove = (flags & PM_REMOVE) != 0;
  if (kinds & QS_SENDMESSAGE) RunSentCalls();
  // These references keep the sources alive while Generate runs without the lock, even if one is
  // removed meanwhile.
  std::vector<std::shared_ptr<MessageSource>> sources;
  uint64_t posts = 0;
  {
    auto lock = WaitableObject::StateLock();
    // Cleared before looking, not after: input that arrives during the search sets its bit again,
    // and Get then looks once more instead of sleeping.
    changedBits_ = 0;
    posts = posts_;
  }
  if (TakePosted(message, window, filterMin, filterMax, kinds, remove)) return true;
  {
    auto lock = WaitableObject::StateLock();
    if (quitPending_ && (kinds & QS_POSTMESSAGE)) {
      message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), {0, 0}};
      // Without PM_REMOVE the quit stays pending and is found again by the next look.
      if (remove) quitPending_ = false;
      return true;
    }
    for (const auto& source : sources_)
      if (source->StatusBits() & kinds) sources.push_back(source);
    // The source that made the last message trades places with the next
    // one: a due timer and a pending paint take turns, and the sources
    // after them (the display's, whose poll shows what was painted) are
    // still asked only when neither has a message.
    const auto last = std::find_if(sources.begin(), sources.end(),
                                   [this](const auto& source) { return source.get() == lastSource_; });
    if (last != sources.end() && last + 1 != sources.end()) std::iter_swap(last, last + 1);
  }
  for (const auto& source : sources) {
    if (source->Generate(message, window, filterMin, filterMax, remove)) {
      // Only a message really taken counts as a turn; a mere look leaves the order as it was.
      if (remove) {
        auto lock = WaitableObject::StateLock();
        lastSource_ = source.get();
      }
      return true;
    }
    // A source may post as it generates: the display hands the pointer's
    // moves on as posted messages and the keys read with them to the keys'
    // source, which may come after it. What was posted came first (a menu
    // lights the row the pointer went to before the keys move on from it).
    bool posted = false;
    {
      auto lock = WaitableObject::StateLock();
      // Compares with the last count seen and stores the new one, so each source is judged only by
      // posts made since the previous check.
      posted = std::exchange(posts, posts_) != posts_;
    }
    if (posted && TakePosted(message, window, filterMin, filterMax, kinds, remove)) return true;
  }
  return false;
}

// Finds the oldest posted message that fits both kinds and filter; others keep their place. The
// mouse hook gets the caller's copy after the lock is released, and `remove` tells it whether the
// message was taken.
bool MessageQueue::TakePosted(MSG& message, HWND window, UINT filterMin, UINT filterMax, UINT kinds, bool remove) {
  bool found = false, mouseRead = false;
  {
    auto lock = WaitableObject::StateLock();
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
      if (!(it->statusBit & kinds) || !Passes(it->message, window, filterMin, filterMax)) continue;
      message = it->message;
      found = true;
      mouseRead = (it->statusBit & (QS_MOUSEBUTTON | QS_MOUSEMOVE)) != 0;
      if (remove) posted_.erase(it);
      break;
    }
  }
  if (!found) return false;
  const MouseMessageRead hook = g_mouseMessageRead.load();
  if (mouseRead && hook) hook(message, remove);
  return true;
}

BOOL MessageQueue::Get(MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  for (;;) {
    if (Peek(message, window, filterMin, filterMax, PM_REMOVE)) return message.message == WM_QUIT ? FALSE : TRUE;
    auto lock = WaitableObject::StateLock();
    // Asks only for changes since Peek cleared the bits. Messages left behind by the filter
    // therefore do not keep this loop spinning, and the sleep ends in time for the next source
    // that falls due.
    while (!HasInputLocked(QS_ALLINPUT, false, window, filterMin, filterMax))
      WaitableObject::SleepOnState(lock, SleepLimitLocked(QS_ALLINPUT, window, filterMin, filterMax));
  }
}

// Posted messages an earlier Peek has already looked past do not end this wait; new input or a
// source that is ready does.
void MessageQueue::WaitForNewInput() {
  auto lock = WaitableObject::StateLock();
  while (!HasInputLocked(QS_ALLINPUT, false, nullptr, 0, 0))
    WaitableObject::SleepOnState(lock, SleepLimitLocked(QS_ALLINPUT, nullptr, 0, 0));
}

// Needs the state lock held, like the other functions ending in Locked. Reports what is there now,
// whether or not it was seen before.
UINT MessageQueue::CurrentBitsLocked() {
  UINT bits = 0;
  for (const Entry& entry : posted_) bits |= entry.statusBit;
  if (quitPending_) bits |= QS_POSTMESSAGE;
  if (!sent_.empty()) bits |= QS_SENDMESSAGE;
  for (const auto& source : sources_)
    if (source->MillisecondsUntilReady(nullptr, 0, 0) == 0) bits |= source->StatusBits();
  return bits;
}

DWORD MessageQueue::Status(UINT flags) {
  auto lock = WaitableObject::StateLock();
  UINT current = CurrentBitsLocked() & flags;
  UINT changed = changedBits_ & flags;
  // Clears every bit, also those outside `flags`. After one post with bit 0x0008 the result is
  // 0x00080008; asked again with the message still queued, it is 0x00080000.
  changedBits_ = 0;
  return static_cast<DWORD>(MAKELONG(changed, current));
}

// Without `available`, posted messages and a quit count only through the changed bits; waiting
// sent calls and ready sources count either way.
bool MessageQueue::HasInputLocked(UINT mask, bool available, HWND window, UINT filterMin, UINT filterMax) {
  if ((mask & QS_SENDMESSAGE) && !sent_.empty()) return true;
  if (changedBits_ & mask) return true;
  if (available) {
    for (const Entry& entry : posted_)
      if (entry.statusBit & mask) return true;
    if (quitPending_ && (mask & QS_POSTMESSAGE)) return true;
  }
  for (const auto& source : sources_)
    if ((source->StatusBits() & mask) && source->MillisecondsUntilReady(window, filterMin, filterMax) == 0)
      return true;
  return false;
}

// The shortest time until a source of these kinds is ready: 15 for sources due in 40 and 15
// milliseconds, INFINITE when there is none.
DWORD MessageQueue::SleepLimitLocked(UINT mask, HWND window, UINT filterMin, UINT filterMax) {
  DWORD limit = INFINITE;
  for (const auto& source : sources_)
    if (source->StatusBits() & mask)
      limit = std::min(limit, source->MillisecondsUntilReady(window, filterMin, filterMax));
  return limit;
}

void MessageQueue::AddSource(std::shared_ptr<MessageSource> source) {
  {
    auto lock = WaitableObject::StateLock();
    sources_.push_back(std::move(source));
  }
  // A sleeping thread worked out its limit without this source and must wake to include it.
  WaitableObject::WakeWaiters();
}

void MessageQueue::RemoveSource(const MessageSource* source) {
  auto lock = WaitableObject::StateLock();
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [source](const auto& entry) { return entry.get() == source; }),
                 sources_.end());
  if (lastSource_ == source) lastSource_ = nullptr;
}

void MessageQueue::SetMouseMessageRead(MouseMessageRead hook) { g_mouseMessageRead = hook; }

void MessageQueue::Wake() { WaitableObject::WakeWaiters(); }

void MessageQueue::WakeFromOutside() {
  // A waiter holds the state lock from its look at the sources until it
  // sleeps: once the lock was free the change is either seen or woken for.
  { auto lock = WaitableObject::StateLock(); }
  WaitableObject::WakeWaiters();
}

// Ends the queue for good: later posts and sends fail, and pending messages are dropped.
void MessageQueue::Close() {
  std::vector<std::shared_ptr<MessageSource>> sources;
  {
    auto lock = WaitableObject::StateLock();
    closed_ = true;
    // Only `done` is set, so the senders woken below stop waiting and return false.
    for (auto& sent : sent_) sent->done = true;
    sent_.clear();
    posted_.clear();
    // Sources are released outside the lock: their destructors may take it.
    sources.swap(sources_);
  }
  WaitableObject::WakeWaiters();
}

}  // namespace platform
