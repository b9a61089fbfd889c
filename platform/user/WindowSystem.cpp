#include "platform/user/WindowSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/user/KeySource.h"
#include "platform/user/PaintSource.h"
#include "platform/user/TimerSource.h"

namespace lumira::user {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// GetMessage's window filter also takes the filter window's descendants.
bool MatchesWindowOrChild(HWND messageWindow, HWND filter) {
  if (messageWindow == filter) return true;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.IsSelfOrDescendant(messageWindow, filter);
}

// A mouse message as its thread reads it. A client-area message gives the
// pointer's place in its window as the window stands when the message is
// read, as the desktop's do: a window that a drag moved since the pointer
// did would read a place off by that move, and the drag would overshoot by
// it. A message taken by a thread that still has keys to read: Shift and
// Ctrl read as they were at the press, which the message carries, not as
// the keyboard stands now (a Ctrl-click whose Ctrl went up before the
// thread came to the click would read as a plain click).
void ReadMouseMessage(MSG& message, bool taken) {
  if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) return;
  const bool wheel = message.message == WM_MOUSEWHEEL || message.message == 0x020E;  // WM_MOUSEHWHEEL
  if (!wheel && message.hwnd) {
    POINT client = message.pt;
    if (ScreenToClient(message.hwnd, &client))
      message.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  }
  if (!taken) return;
  const WPARAM keys = wheel ? LOWORD(static_cast<DWORD>(message.wParam)) : message.wParam;
  if (auto source = WindowSystem::Instance().Keys(GetCurrentThreadId()))
    source->FollowModifiers((keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
}

RECT Offset(RECT r, POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

}  // namespace

WindowSystem& WindowSystem::Instance() {
  static WindowSystem* system = new WindowSystem();  // lives as long as the threads that use it
  return *system;
}

WindowSystem::WindowSystem() {
  platform::MessageQueue::SetWindowMatch(&MatchesWindowOrChild);
  platform::MessageQueue::SetMouseMessageRead(&ReadMouseMessage);
}

Window* WindowSystem::Find(HWND handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> WindowSystem::Share(HWND handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : it->second;
}

const WindowClass* WindowSystem::FindClass(const std::string& name) const {
  auto it = classes_.find(Upper(name));
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<HWND>& WindowSystem::SiblingsOf(const Window& window) {
  if (window.parent)
    if (Window* parent = Find(window.parent)) return parent->children;
  return topLevels_;
}

Window* WindowSystem::Root(Window* window) {
  while (window && window->parent) window = Find(window->parent);
  return window;
}

bool WindowSystem::IsSelfOrDescendant(HWND window, HWND ancestor) {
  for (Window* w = Find(window); w; w = Find(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

POINT WindowSystem::WindowOrigin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  if (window.parent)
    if (Window* parent = Find(window.parent)) {
      const POINT base = ClientOrigin(*parent);
      origin.x += base.x, origin.y += base.y;
    }
  return origin;
}

POINT WindowSystem::ClientOrigin(const Window& window) {
  const POINT origin = WindowOrigin(window);
  return {origin.x + window.client.left, origin.y + window.client.top};
}

POINT WindowSystem::SurfaceOffset(const Window& window) {
  Window* root = Root(const_cast<Window*>(&window));
  const POINT origin = WindowOrigin(window);
  const POINT rootOrigin = WindowOrigin(*root);
  return {origin.x - rootOrigin.x, origin.y - rootOrigin.y};
}

bool WindowSystem::IsShown(const Window& window) {
  for (const Window* w = &window; w; w = Find(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

Region WindowSystem::VisibleRegion(const Window& window, bool clientOnly, bool clipChildren) {
  const POINT offset = SurfaceOffset(window);
  const RECT whole{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
  Region visible(Offset(clientOnly ? window.client : whole, offset));
  if (window.hasShape) {
    Region shape = window.shape;
    shape.Offset(offset.x, offset.y);
    visible.Intersect(shape);
  }
  if (clipChildren)
    for (HWND child : window.children)
      if (Window* c = Find(child); c && (c->style & WS_VISIBLE)) {
        const POINT childOffset = SurfaceOffset(*c);
        const RECT area{0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top};
        if (c->hasShape) {
          Region shape = c->shape;
          shape.Offset(childOffset.x, childOffset.y);
          visible.Subtract(shape);
        } else {
          visible.Subtract(Offset(area, childOffset));
        }
      }
  // Each level up: the parent's client area and shape, and the siblings in
  // front of a window that clips its siblings.
  for (const Window* w = &window; w->parent;) {
    Window* parent = Find(w->parent);
    if (!parent) break;
    if (w->style & WS_CLIPSIBLINGS) {
      for (HWND sibling : parent->children) {
        if (sibling == w->handle) break;
        Window* s = Find(sibling);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        const POINT so = SurfaceOffset(*s);
        visible.Subtract(RECT{so.x, so.y, so.x + s->rect.right - s->rect.left, so.y + s->rect.bottom - s->rect.top});
      }
    }
    const POINT po = SurfaceOffset(*parent);
    visible.Intersect(Offset(parent->client, po));
    if (parent->hasShape) {
      Region shape = parent->shape;
      shape.Offset(po.x, po.y);
      visible.Intersect(shape);
    }
    w = parent;
  }
  return visible;
}

std::vector<HWND> WindowSystem::TreeOrder(HWND root) {
  std::vector<HWND> order;
  std::vector<HWND> pending;
  if (root) {
    pending.push_back(root);
  } else {
    pending.assign(topLevels_.rbegin(), topLevels_.rend());
  }
  while (!pending.empty()) {
    HWND handle = pending.back();
    pending.pop_back();
    order.push_back(handle);
    if (Window* w = Find(handle)) pending.insert(pending.end(), w->children.rbegin(), w->children.rend());
  }
  return order;
}

bool WindowSystem::AnyPaintPending(DWORD threadId) const {
  for (const auto& [handle, w] : windows_)
    if (w->threadId == threadId && !w->destroying && (w->internalPaint || (!w->update.Empty() && w->redraw)))
      return true;
  return false;
}

WindowSystem::ThreadState& WindowSystem::Thread(DWORD threadId) { return threads_[threadId]; }

DWORD WindowSystem::InputThread(DWORD threadId) const {
  // Links never form a cycle (AttachInput refuses one), so the walk ends.
  for (auto link = inputLinks_.find(threadId); link != inputLinks_.end(); link = inputLinks_.find(threadId))
    threadId = link->second;
  return threadId;
}

bool WindowSystem::AttachInput(DWORD from, DWORD to, bool attach) {
  if (!from || !to || from == to) return false;
  if (!attach) {
    auto link = inputLinks_.find(from);
    if (link == inputLinks_.end() || link->second != to) return false;
    // The detached thread goes on with its own focus and active window,
    // which stayed as they were while it shared the other thread's.
    inputLinks_.erase(link);
    return true;
  }
  if (auto link = inputLinks_.find(from); link != inputLinks_.end()) return link->second == to;
  // A thread already sharing `from`'s input cannot become its source.
  if (InputThread(to) == from) return false;
  inputLinks_[from] = to;
  return true;
}

HWND WindowSystem::NewHandle() {
  nextHandle_ += 4;
  return reinterpret_cast<HWND>(nextHandle_);
}

void WindowSystem::Add(std::shared_ptr<Window> window) { windows_[window->handle] = std::move(window); }

void WindowSystem::Remove(HWND handle) {
  windows_.erase(handle);
  if (capture_ == handle) capture_ = nullptr;
  if (foreground_ == handle) foreground_ = nullptr;
  if (tracking_.window == handle) tracking_ = Tracking{};
  for (auto& [id, state] : threads_) {
    if (state.focus == handle) state.focus = nullptr;
    if (state.active == handle) state.active = nullptr;
  }
}

ATOM WindowSystem::AddClass(WindowClass windowClass) {
  const std::string key = Upper(windowClass.name);
  if (classes_.count(key)) return 0;
  windowClass.atom = nextAtom_++;
  const ATOM atom = windowClass.atom;
  classes_[key] = std::make_shared<WindowClass>(std::move(windowClass));
  return atom;
}

bool WindowSystem::RemoveClass(const std::string& name) { return classes_.erase(Upper(name)) > 0; }

void WindowSystem::EnsureThreadSources() {
  const DWORD threadId = GetCurrentThreadId();
  std::shared_ptr<PaintSource> paint;
  std::shared_ptr<TimerSource> timers;
  std::shared_ptr<KeySource> keys;
  {
    std::lock_guard lock(mutex_);
    ThreadState& state = threads_[threadId];
    if (state.paint) return;
    state.paint = paint = std::make_shared<PaintSource>(threadId);
    state.timers = timers = std::make_shared<TimerSource>();
    state.keys = keys = std::make_shared<KeySource>(threadId);
  }
  // Keys first, as input comes before the others; painting before timers,
  // or a timer whose handler outlasts its period would starve every paint.
  auto queue = platform::MessageQueue::ForCurrentThread();
  queue->AddSource(keys);
  queue->AddSource(paint);
  queue->AddSource(timers);
}

std::shared_ptr<TimerSource> WindowSystem::Timers(DWORD threadId) {
  std::lock_guard lock(mutex_);
  auto it = threads_.find(threadId);
  return it == threads_.end() ? nullptr : it->second.timers;
}

std::shared_ptr<KeySource> WindowSystem::Keys(DWORD threadId) {
  std::lock_guard lock(mutex_);
  auto it = threads_.find(threadId);
  return it == threads_.end() ? nullptr : it->second.keys;
}

}  // namespace lumira::user
