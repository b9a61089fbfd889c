// Classes, creating and destroying windows, their relations, longs,
// properties and texts.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/base/WinError.h"
#include "platform/files/ShownPath.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Threads.h"
#include "platform/user/CreationHook.h"
#include "platform/user/TimerSource.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Window;
using lumira::user::WindowClass;
using lumira::user::WindowSystem;

namespace {

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_ACCESS_DENIED_WINDOW = 5;
constexpr DWORD ERROR_INVALID_INDEX = 1413;

// Turns a class or property name into a map key. An atom passed in place of a string becomes "#"
// and its number, so 32770 gives "#32770". Storing and looking up must both go through here, or
// names given as atoms would not meet again.
std::string ClassNameOf(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

// Find for the public functions: an unknown handle also sets the last error. The caller must hold
// the lock, and the pointer is good only while it is held, since another thread may remove the
// window once it is released.
Window* WindowsLookup(WindowSystem& system, HWND handle) {
  Window* w = system.Find(handle);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// One hook per thread, used once: the next window this thread creates takes it, so creations on
// other threads neither see nor consume it.
thread_local lumira::user::CreationHook t_creationHook = nullptr;
thread_local void* t_creationHookData = nullptr;

void DestroyTree(HWND handle);

}  // namespace

namespace lumira::user {

// Replaces any hook still waiting on this thread; null cancels it. A CreateWindowEx that fails on
// its class or parent does not consume the hook, which IsCreationHookPending lets the caller find
// out.
void SetCreationHook(CreationHook hook, void* data) {
  t_creationHook = hook;
  t_creationHookData = data;
}

bool IsCreationHookPending() { return t_creationHook != nullptr; }

}  // namespace lumira::user

ATOM RegisterClassEx(const WNDCLASSEX* in) {
  if (!in || !in->lpszClassName || !in->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowClass c;
  c.name = ClassNameOf(in->lpszClassName);
  c.style = in->style;
  c.proc = in->lpfnWndProc;
  // A negative count must not get into the class: CreateWindowEx converts it to size_t for the
  // extra bytes, where -1 would ask for an enormous buffer.
  c.wndExtra = std::max(0, in->cbWndExtra);
  c.instance = in->hInstance;
  c.icon = in->hIcon;
  c.cursor = in->hCursor;
  c.background = in->hbrBackground;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  // Answers 0 when the name is taken, compared without regard to case: after "Viewer", registering
  // "VIEWER" fails and the first class stays as it was.
  const ATOM atom = system.AddClass(std::move(c));
  if (!atom) SetLastError(ERROR_CLASS_ALREADY_EXISTS);
  return atom;
}

ATOM RegisterClass(const WNDCLASS* in) {
  if (!in) return 0;
  WNDCLASSEX ex{sizeof(WNDCLASSEX), in->style, in->lpfnWndProc, in->cbClsExtra, in->cbWndExtra, in->hInstance,
                in->hIcon, in->hCursor, in->hbrBackground, in->lpszMenuName, in->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

// Does not look for windows still using the class. Each window holds its own copy of the class
// record, so those already made go on working; only new creations by this name fail.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.RemoveClass(ClassNameOf(className)) ? TRUE : FALSE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, WNDCLASSEX* out) {
  // Done before the lookup so that a built-in control's class can be found even if the program has
  // not created a window yet.
  lumira::user::RegisterStandardControls();
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  const WindowClass* c = system.FindClass(ClassNameOf(className));
  if (!c || !out) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  *out = WNDCLASSEX{sizeof(WNDCLASSEX), c->style, c->proc, 0, c->wndExtra, c->instance, c->icon, c->cursor,
                    c->background, nullptr, className, nullptr};
  return TRUE;
}

int GetClassName(HWND window, LPSTR name, int size) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w || !name || size <= 0) return 0;
  // One byte is kept for the terminator, so a longer name is cut: "Button" into a buffer of 4
  // gives "But" and returns 3.
  const int length = std::min<int>(size - 1, static_cast<int>(w->windowClass->name.size()));
  std::memcpy(name, w->windowClass->name.data(), static_cast<size_t>(length));
  name[length] = '\0';
  return length;
}

// Reads the window's own copy of its class, taken at creation, so it still answers after the class
// was unregistered. An index not listed gives 0 without setting an error.
ULONG_PTR GetClassLongPtr(HWND window, int index) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return 0;
  switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->windowClass->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->windowClass->background);
    case GCL_STYLE: return w->windowClass->style;
    default: return 0;
  }
}

// Builds and links the record under the lock, then releases it and sends the creation messages in
// a fixed order: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, then the parent's
// notice, and showing last. Any handler may destroy the window, so later steps look the handle up
// again instead of relying on the record.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  lumira::user::RegisterStandardControls();
  auto& system = WindowSystem::Instance();
  // Must come before the lock is taken: it adds sources to the thread's queue, and the queue's
  // lock may not be taken inside this one. After the thread's first window it returns at once.
  system.EnsureThreadSources();
  auto window = std::make_shared<Window>();
  {
    std::lock_guard lock(system.Mutex());
    const WindowClass* c = className ? system.FindClass(ClassNameOf(className)) : nullptr;
    if (!c) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // HWND_MESSAGE is no real window, so it counts as no parent: the window is kept among the
    // top-level ones without an owner, and with WS_CHILD the creation is refused.
    Window* parentWindow = parent && parent != HWND_MESSAGE ? system.Find(parent) : nullptr;
    if ((style & WS_CHILD) && !parentWindow) {
      SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    // CW_USEDEFAULT in x decides y too, and in width decides height; the partner's own value is
    // then ignored. Both must be replaced before the rectangle is computed from them.
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    if (width == CW_USEDEFAULT) width = 320, height = 240;
    window->handle = system.NewHandle();
    window->threadId = GetCurrentThreadId();
    // A copy, not a link to the registered class, so that unregistering the class leaves this
    // window's procedure, brush and cursor data in place.
    window->windowClass = std::make_shared<WindowClass>(*c);
    window->proc = c->proc;
    // The window starts hidden whatever was asked, and ShowWindow at the end makes it visible.
    // Handlers of the creation messages therefore run on a window that IsShown reports as hidden.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    window->id = reinterpret_cast<UINT_PTR>(menu);
    window->extra.assign(static_cast<size_t>(c->wndExtra), 0);
    window->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    window->client = {0, 0, std::max(0, width), std::max(0, height)};
    if (style & WS_CHILD) {
      window->parent = parent;
      parentWindow->children.push_back(window->handle);  // new children go to the bottom: creation order is tab order
    } else {
      // A child cannot own a window, so its root is taken: giving a button inside a dialog as the
      // parent makes the dialog the owner.
      if (parentWindow) window->owner = system.Root(parentWindow)->handle;
      system.TopLevels().insert(system.TopLevels().begin(), window->handle);
      // Only top-level windows get a back-buffer, as children draw into their root's. A window of
      // zero width or height still gets a surface of at least one pixel each way, while its
      // rectangle keeps the zero.
      window->surface = lumira::gdi::Surface::Create(std::max(1, width), std::max(1, height), 32);
    }
    system.Add(window);
  }
  const HWND handle = window->handle;
  if (t_creationHook) {
    auto hook = t_creationHook;
    // Cleared before the call, so that windows the hook itself creates do not run it again. The
    // hook gets the handle before the window's procedure has received any creation message.
    t_creationHook = nullptr;
    hook(handle, t_creationHookData);
  }
  CREATESTRUCT create{param,  instance, menu,  parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  // A zero answer refuses the window. It is already linked into the lists, so it goes through
  // DestroyWindow and its procedure still receives WM_DESTROY and WM_NCDESTROY.
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    DestroyWindow(handle);
    return nullptr;
  }
  {
    NCCALCSIZE_PARAMS calc{};
    // The proposed window rectangle goes in, in the parent's client coordinates (the screen's for
    // a top-level window); the handler shrinks it in place to the client area.
    calc.rgrc[0] = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    SendMessage(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc.rgrc[0]));
    std::lock_guard lock(system.Mutex());
    if (Window* w = system.Find(handle)) {
      const RECT& c = calc.rgrc[0];
      // Stored relative to the window's corner. For a window at 100,50 sized 300 by 200, a handler
      // that leaves {104, 74, 396, 246} gives the client area {4, 24, 296, 196}. The maxima turn
      // an inverted answer into an empty area, never a negative one.
      w->client = {c.left - x, c.top - y, std::max(c.left, c.right) - x, std::max(c.top, c.bottom) - y};
    }
  }
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // WM_CREATE may have reported success and still destroyed the window; the remaining messages
  // would then go to a dead handle.
  if (!IsWindow(handle)) return nullptr;
  {
    std::lock_guard lock(system.Mutex());
    if (Window* w = system.Find(handle)) w->created = true;
  }
  RECT client;
  GetClientRect(handle, &client);
  SendMessage(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  POINT origin{0, 0};
  ClientToScreen(handle, &origin);
  // WM_MOVE carries the client area's origin, not the window's corner: in screen coordinates for a
  // top-level window, and taken back into the parent's client coordinates for a child.
  if (style & WS_CHILD) ScreenToClient(parent, &origin);
  SendMessage(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, reinterpret_cast<UINT_PTR>(menu)),
                reinterpret_cast<LPARAM>(handle));
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // The notices and the showing run handlers as well, so the handle is checked once more before it
  // is given out.
  return IsWindow(handle) ? handle : nullptr;
}

namespace {

// Sends WM_DESTROY from the parent down, and WM_NCDESTROY from the innermost window up, so a
// parent's record is still there while its children go. Call it with the lock released, as every
// level sends messages.
void DestroyTree(HWND handle) {
  auto& system = WindowSystem::Instance();
  SendMessage(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard lock(system.Mutex());
    // A copy is needed: each child takes itself out of this list as it is destroyed, which would
    // upset a loop over the list itself. It is read after WM_DESTROY, so children that the handler
    // removed or added are accounted for.
    if (Window* w = system.Find(handle)) children = w->children;
  }
  for (HWND child : children) DestroyTree(child);
  SendMessage(handle, WM_NCDESTROY, 0, 0);
  if (auto timers = system.Timers(GetCurrentThreadId())) timers->KillAll(handle);
  std::shared_ptr<Window> keep;
  {
    std::lock_guard lock(system.Mutex());
    // Keeps the record alive past Remove, because its parent field is still read after the lock is
    // released. Null means a handler already brought the removal about, and there is nothing left
    // to unlink.
    keep = system.Share(handle);
    if (!keep) return;
    auto& siblings = system.SiblingsOf(*keep);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    system.Remove(handle);
  }
  // The display is told of top-level windows only. This comes after the removal and outside the
  // lock, so by then the handle no longer finds a window.
  if (!keep->parent)
    if (auto* backend = system.Backend()) backend->WindowDestroyed(handle);
}

}  // namespace

// Only the thread that made the window may destroy it. Owned windows go first, then capture,
// visibility, focus and activation are given up while the window's links are still whole, and
// DestroyTree comes last.
BOOL DestroyWindow(HWND window) {
  auto& system = WindowSystem::Instance();
  std::vector<HWND> owned;
  HWND parent = nullptr;
  bool wasShown = false;
  RECT rect{};
  {
    std::lock_guard lock(system.Mutex());
    Window* w = WindowsLookup(system, window);
    if (!w) return FALSE;
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED_WINDOW);
      return FALSE;
    }
    // Handlers run during the teardown may call this again for the same window. The second call
    // reports success and leaves the work to the first, which is still under way.
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Owned windows are gathered under the lock and destroyed after it is released, since
    // destroying sends messages. Each of those calls gathers its own owned windows, so whole
    // chains of owners are covered.
    for (HWND top : system.TopLevels())
      if (Window* t = system.Find(top); t && t->owner == window) owned.push_back(top);
    parent = w->parent;
    wasShown = system.IsShown(*w);
    rect = w->rect;
  }
  for (HWND o : owned) DestroyWindow(o);
  // IsChild climbs the parent links, so capture and focus held by a descendant must be checked
  // before the tree is taken apart.
  if (GetCapture() == window || IsChild(window, GetCapture())) ReleaseCapture();
  if (wasShown) {
    ShowWindow(window, SW_HIDE);
  }
  // Focus inside the window passes to its parent. A top-level window has none, so null is passed.
  if (GetFocus() == window || IsChild(window, GetFocus())) SetFocus(parent);
  if (GetActiveWindow() == window) {
    std::lock_guard lock(system.Mutex());
    // InputState follows attached input, so the entry cleared is the one this thread actually
    // shares, which may belong to another thread.
    system.InputState(GetCurrentThreadId()).active = nullptr;
  }
  (void)rect;
  DestroyTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.Find(window) ? TRUE : FALSE;
}

// Climbs only while windows carry WS_CHILD, so ownership does not count and an owned dialog is no
// child of its owner. A window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
  if (!parent || !window || parent == window) return FALSE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  for (Window* w = system.Find(window); w && (w->style & WS_CHILD); w = system.Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

// For a window without WS_CHILD this answers its owner, unlike GetAncestor with GA_PARENT, which
// never looks at owners. Null may mean no owner or a bad handle; only the bad handle sets the last
// error.
HWND GetParent(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

// Moves the window between lists and returns the former parent. A former top-level window answers
// the desktop handle, so null is left to mean failure.
HWND SetParent(HWND window, HWND newParent) {
  auto& system = WindowSystem::Instance();
  HWND old = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = WindowsLookup(system, window);
    Window* p = newParent ? WindowsLookup(system, newParent) : nullptr;
    // A window cannot go under itself or a descendant: the parent links would form a ring, and
    // walks such as Root would never end.
    if (!w || (newParent && !p) || (p && system.IsSelfOrDescendant(newParent, window))) return nullptr;
    old = w->parent ? w->parent : GetDesktopWindow();
    // The old list must be fetched before the parent field changes, since SiblingsOf picks the
    // list by that field.
    auto& siblings = system.SiblingsOf(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    if (p) {
      w->parent = newParent;
      w->style |= WS_CHILD;
      w->style &= ~WS_POPUP;
      // The window arrives at the front of the z-order, whereas CreateWindowEx puts new children
      // at the back.
      p->children.insert(p->children.begin(), window);
      // As a child it draws into its new root's back-buffer; when it becomes top-level again, the
      // other branch makes it one sized to its rectangle.
      w->surface.reset();
    } else {
      w->parent = nullptr;
      w->style &= ~WS_CHILD;
      system.TopLevels().insert(system.TopLevels().begin(), window);
      w->surface = lumira::gdi::Surface::Create(std::max(1, w->rect.right - w->rect.left),
                                                std::max(1, w->rect.bottom - w->rect.top), 32);
    }
  }
  InvalidateRect(window, nullptr, TRUE);
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return system.Root(w)->handle;
    case GA_ROOTOWNER: {
      Window* r = system.Root(w);
      // Alternates between owner and root until a window has no owner: a popup owned by a dialog
      // that is owned by the main window ends at the main window. An owner that no longer exists
      // ends the walk at the last window found.
      while (r->owner)
        if (Window* o = system.Find(r->owner)) r = system.Root(o);
        else break;
      return r->handle;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND window, UINT command) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // A child has a parent instead of an owner, so it answers null.
  if (command == GW_OWNER) return w->parent ? nullptr : w->owner;
  // The list runs front to back, so GW_HWNDNEXT gives the window just behind this one and
  // GW_HWNDPREV the one just in front. Either end answers null.
  auto& siblings = system.SiblingsOf(*w);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != siblings.begin() && it != siblings.end() ? *(it - 1) : nullptr;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (window) return GetWindow(window, GW_CHILD);
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.TopLevels().empty() ? nullptr : system.TopLevels().front();
}

// The desktop has no window record of its own here; a fixed handle stands
// for it where a function answers with it.
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000)); }

// Looks at direct children only, front to back, so with duplicate ids the frontmost wins. Ids are
// compared as int, so a control created with id -1 is found by -1.
HWND GetDlgItem(HWND dialog, int id) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, dialog);
  if (!w) return nullptr;
  for (HWND child : w->children)
    if (Window* c = system.Find(child); c && static_cast<int>(c->id) == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  // The id field of a window without WS_CHILD holds its menu handle, which must not be returned as
  // a control id.
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// Walks a snapshot of all descendants with the lock released, so the callback may create or
// destroy windows. Those destroyed meanwhile are skipped and new ones are not visited. The result
// is TRUE even when the callback stops the walk.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> all;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    if (!WindowsLookup(system, parent)) return FALSE;
    all = system.TreeOrder(parent);
    // TreeOrder puts the starting window itself first, and it is not one of its own children.
    all.erase(all.begin());
  }
  for (HWND child : all)
    if (IsWindow(child) && !callback(child, param)) break;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> tops;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    // A copy of the front-to-back order, so a callback that raises or destroys windows does not
    // disturb the walk.
    tops = system.TopLevels();
  }
  for (HWND top : tops)
    if (IsWindow(top) && !callback(top, param)) break;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> tops;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    for (HWND top : system.TopLevels())
      if (system.Find(top)->threadId == threadId) tops.push_back(top);
  }
  for (HWND top : tops)
    if (IsWindow(top) && !callback(top, param)) break;
  return TRUE;
}

// Takes the frontmost top-level window that fits; a null class or title matches any. Class names
// ignore case, titles must be equal exactly.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  const WindowClass* c = className ? system.FindClass(ClassNameOf(className)) : nullptr;
  if (className && !c) return nullptr;
  for (HWND top : system.TopLevels()) {
    Window* w = system.Find(top);
    // Atoms are compared because each window holds its own copy of the class, so pointers would
    // differ. A class registered anew gets a new atom, so windows made under the earlier
    // registration do not match.
    if (c && w->windowClass->atom != c->atom) continue;
    if (windowName && w->text != windowName) continue;
    return top;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  if (processId) *processId = GetCurrentProcessId();
  return lumira::user::WindowThread(window);
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->windowClass->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    // Passes through the signed 32-bit type, so a style with the top bit set reads as negative:
    // WS_POPUP alone, 0x80000000, gives -2147483648. Convert back to DWORD before testing bits as
    // a number.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    default:
      // The whole value must fit in the extra bytes: with 16 of them and 8-byte values, offsets 0
      // to 8 are accepted and 9 is not. The copy through memcpy allows offsets that are not
      // aligned.
      if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR value;
        std::memcpy(&value, w->extra.data() + index, sizeof value);
        return value;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

// Stores the value and returns the one it replaced; 0 may be a genuine old value or a failure.
// Styles take three steps: ask the window, store under the lock, then tell it. The other indexes
// are stored without any message.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  auto& system = WindowSystem::Instance();
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // The window sees the change first and may alter the style it gets.
    STYLESTRUCT asked{};
    {
      std::lock_guard lock(system.Mutex());
      Window* w = WindowsLookup(system, window);
      if (!w) return 0;
      asked = {index == GWL_STYLE ? w->style : w->exStyle, static_cast<DWORD>(value)};
    }
    SendMessage(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&asked));
    value = static_cast<LONG>(asked.styleNew);
  }
  LONG_PTR old = 0;
  bool styleChanged = false;
  STYLESTRUCT change{};
  {
    std::lock_guard lock(system.Mutex());
    // Looked up afresh, because the WM_STYLECHANGING handler ran without the lock and may have
    // destroyed the window.
    Window* w = WindowsLookup(system, window);
    if (!w) return 0;
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        // A null procedure is ignored, so the window keeps one that can be called; the current one
        // is still returned.
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        // Changes the owner only, and only for a window without a parent. Moving a window under
        // another parent is SetParent's work.
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
      case GWL_STYLE:
      case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
        old = static_cast<LONG>(field);
        // For example, a visible child of style 0x50000000 that is given 0 keeps 0x50000000, as
        // both of its bits are held back.
        DWORD next = static_cast<DWORD>(value);
        // Visibility and the child bit change only through their own functions.
        if (index == GWL_STYLE) next = (next & ~(WS_VISIBLE | WS_CHILD)) | (field & (WS_VISIBLE | WS_CHILD));
        // Records what is really stored, which may differ from what the caller or the handler
        // asked for, so WM_STYLECHANGED reports the true result.
        change = {field, next};
        field = next;
        styleChanged = true;
        break;
      }
      case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
      case GWLP_ID:
        old = static_cast<LONG_PTR>(w->id);
        w->id = static_cast<UINT_PTR>(value);
        return old;
      default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
          std::memcpy(&old, w->extra.data() + index, sizeof old);
          std::memcpy(w->extra.data() + index, &value, sizeof value);
          return old;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
  }
  if (styleChanged) {
    SendMessage(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    if (index == GWL_EXSTYLE) lumira::user::TopLevelChanged(window);
  }
  return old;
}

BOOL SetProp(HWND window, LPCSTR name, HANDLE data) {
  if (!name) return FALSE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return FALSE;
  // An existing property of this name is overwritten without notice. Only the handle is kept, and
  // nothing here frees what it stands for.
  w->props[ClassNameOf(name)] = data;
  return TRUE;
}

// Null may mean a bad window, a missing property or a stored null; only the bad window sets the
// last error.
HANDLE GetProp(HWND window, LPCSTR name) {
  if (!name) return nullptr;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return nullptr;
  auto it = w->props.find(ClassNameOf(name));
  return it == w->props.end() ? nullptr : it->second;
}

// Hands the stored value back, so a caller that owns what it refers to can release it.
HANDLE RemoveProp(HWND window, LPCSTR name) {
  if (!name) return nullptr;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = WindowsLookup(system, window);
  if (!w) return nullptr;
  auto it = w->props.find(ClassNameOf(name));
  if (it == w->props.end()) return nullptr;
  HANDLE data = it->second;
  w->props.erase(it);
  return data;
}

// A top-level window's title is what the user reads: the paths it names are
// shown in Linux form. A control's text stays as given, since the program
// reads fields and labels back.
BOOL SetWindowText(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  std::string shown = text ? text : "";
  if (!(GetWindowLong(window, GWL_STYLE) & WS_CHILD)) shown = platform::ShownText(shown);
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str())) ? TRUE : FALSE;
}

int GetWindowText(HWND window, LPSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Leaves a valid empty string in the caller's buffer even if the window is gone or its procedure
  // writes nothing.
  text[0] = '\0';
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

// The length comes from the window's own procedure, so a control that keeps its text elsewhere can
// answer for itself.
int GetWindowTextLength(HWND window) {
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// The same name gives the same number for as long as the process runs, whichever thread asks. It
// uses a lock of its own and leaves the window system's alone.
UINT RegisterWindowMessage(LPCSTR name) {
  static std::mutex mutex;
  static std::map<std::string, UINT> messages;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string key = name;
  // Names are matched without regard to case, so "Refresh" and "REFRESH" share one number.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::lock_guard lock(mutex);
  auto it = messages.find(key);
  if (it != messages.end()) return it->second;
  // Entries are never removed, so the count serves as the next free number: the first name gets
  // 0xC000, the second 0xC001. After 16384 names the range up to 0xFFFF is used up, and further
  // new names get 0 and are not stored.
  const UINT id = 0xC000 + static_cast<UINT>(messages.size());
  if (id > 0xFFFF) return 0;
  messages.emplace(key, id);
  return id;
}
