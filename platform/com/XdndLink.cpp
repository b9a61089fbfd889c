/*
 * Keeps one connection to the X server and one unseen window on it, and does the sending, waiting
 * and property reading that a drag needs. Open connects, looks up the atoms and announces the
 * window before handing out the link; the other members rely on that connection, window and atom
 * table. Outgoing messages are flushed at once, and the waits for events check Xlib's own queue
 * before sleeping on the socket, with a deadline. Property reads check type, format or size before
 * using the data, and free what Xlib allocated whether or not it was accepted.
 */
#include "platform/com/XdndLink.h"

#include "platform/com/XdndProtocol.h"
#include "platform/display/X11LostServer.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace lumira::com {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Xlib hands the last argument through untouched: it is the address of a Window, not a window id,
// so the caller's variable must outlive the check.
Bool IsSelectionNotify(Display*, XEvent* event, XPointer window) {
  return event->type == SelectionNotify && event->xselection.requestor == *reinterpret_cast<Window*>(window);
}

}  // namespace

unsigned long AtomOfAction(const XdndAtoms& atoms, xdnd::Action action) {
  switch (action) {
    case xdnd::Action::Copy:
      return atoms.actionCopy;
    case xdnd::Action::Move:
      return atoms.actionMove;
    case xdnd::Action::Link:
      return atoms.actionLink;
    case xdnd::Action::Ask:
      return atoms.actionAsk;
    case xdnd::Action::Private:
      return atoms.actionPrivate;
    case xdnd::Action::Nothing:
      break;
  }
  return 0;
}

// The two mappings are not inverse for Nothing: it becomes 0, and 0 reads back as Copy. Whether a
// peer accepts at all must therefore be taken from the flag in its message, not from this result.
xdnd::Action ActionOfAtom(const XdndAtoms& atoms, unsigned long atom) {
  if (atom == atoms.actionMove) return xdnd::Action::Move;
  if (atom == atoms.actionLink) return xdnd::Action::Link;
  if (atom == atoms.actionAsk) return xdnd::Action::Ask;
  if (atom == atoms.actionPrivate) return xdnd::Action::Private;
  return xdnd::Action::Copy;
}

std::unique_ptr<XdndLink> XdndLink::Open(const char* displayName) {
  Display* display = XOpenDisplay(displayName);
  if (!display) return nullptr;
  // A peer's window may vanish at any step; its errors are noticed as
  // missing answers.
  display::KeepFailedRequestsFromEndingTheProcess();
  std::unique_ptr<XdndLink> link(new XdndLink());
  // From here the link's destructor closes the connection, so a later early return would not leak
  // it.
  link->display_ = display;
  auto atom = [display](const char* name) { return static_cast<unsigned long>(XInternAtom(display, name, False)); };
  // The values are assigned by position, so this list must keep the order of the fields in
  // XdndAtoms; a swapped pair would still compile.
  link->atoms_ = XdndAtoms{atom("XdndAware"),         atom("XdndProxy"),         atom("XdndEnter"),
                           atom("XdndPosition"),      atom("XdndStatus"),        atom("XdndLeave"),
                           atom("XdndDrop"),          atom("XdndFinished"),      atom("XdndSelection"),
                           atom("XdndTypeList"),      atom("XdndActionCopy"),    atom("XdndActionMove"),
                           atom("XdndActionLink"),    atom("XdndActionAsk"),     atom("XdndActionPrivate"),
                           atom("text/uri-list"),     atom("text/plain;charset=utf-8"), atom("UTF8_STRING"),
                           atom("text/plain"),        atom("TARGETS"),           atom("LUMIRA_XDND"),
                           atom("WM_STATE")};
  XSetWindowAttributes attributes{};
  // Keeps the window manager from framing or placing this helper window.
  attributes.override_redirect = True;
  // One pixel outside the root's top left corner and InputOnly, so nothing is ever drawn; that
  // class requires the border width of 0.
  const Window window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
                                      InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  link->window_ = window;
  // A proxy names itself as its own proxy and says which version it
  // speaks, as the protocol asks, so that sources can tell it from a
  // stale property left by a window that went.
  const unsigned long version = xdnd::kVersion;
  // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so the address
  // of an unsigned long is right here.
  XChangeProperty(display, window, link->atoms_.aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  XChangeProperty(display, window, link->atoms_.proxy, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&window), 1);
  // Waits until the server has handled the requests above, so that the window and both properties
  // can be seen by other connections once Open returns.
  XSync(display, False);
  return link;
}

XdndLink::~XdndLink() {
  if (!display_) return;
  if (window_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

unsigned long XdndLink::Root() const { return DefaultRootWindow(display_); }

// The event goes to `to` but names `about`, which lets one proxy window serve many. Without the
// flush the message could stay in Xlib's buffer while the caller waits for its answer.
void XdndLink::Send(unsigned long to, unsigned long about, unsigned long type, const long words[5]) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display_;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = words[i];
  XSendEvent(display_, to, False, NoEventMask, &event);
  XFlush(display_);
}

bool XdndLink::NextEvent(XEvent& event, SteadyClock::time_point deadline) {
  for (;;) {
    // The queue is looked at before the clock, so an event already waiting is returned even when
    // the deadline has passed.
    if (XPending(display_)) {
      XNextEvent(display_, &event);
      return true;
    }
    // Rounded down to whole milliseconds: with 0.7 ms left this is 0 and the wait ends.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    // The result is not needed: after data, a time-out or an interrupting signal, the loop checks
    // queue and clock again.
    poll(&fd, 1, static_cast<int>(left));
  }
}

bool XdndLink::FetchSelection(unsigned long type, unsigned long time, std::string& bytes) {
  bytes.clear();
  Window window = window_;
  // Removes what an earlier transfer may have left, so that old bytes are not taken for this
  // answer.
  XDeleteProperty(display_, window, atoms_.property);
  XConvertSelection(display_, atoms_.selection, type, atoms_.property, window, time);
  XFlush(display_);
  const auto deadline = SteadyClock::now() + kStepTimeout;
  XEvent answer{};
  for (;;) {
    // Takes only the matching event out of the queue; the drag's other messages keep their order
    // for NextEvent.
    if (XCheckIfEvent(display_, &answer, &IsSelectionNotify, reinterpret_cast<XPointer>(&window))) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0) XEventsQueued(display_, QueuedAfterReading);
  }
  // None as the property is how the owner says that it cannot convert to this type.
  if (answer.xselection.property == None) return false;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units: 4 MiB / 4 + 1 = 1048577, or 4194308 bytes. Data slightly over
  // the limit thus shows in `count`, and anything longer in `after`; both are refused below.
  const long words = static_cast<long>(xdnd::kMaxDropBytes / 4 + 1);
  const int status = XGetWindowProperty(display_, window, atoms_.property, 0, words, True, AnyPropertyType,
                                        &actualType, &format, &count, &after, &data);
  bool ok = status == Success && data && format == 8 && after == 0 && count <= xdnd::kMaxDropBytes &&
            actualType != XInternAtom(display_, "INCR", True);
  if (ok) bytes.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  // A refused answer leaves nothing behind on our window.
  if (!ok) XDeleteProperty(display_, window, atoms_.property);
  return ok;
}

// Asks for one 32-bit unit, so of a longer property the first value is returned. The type must
// match exactly, and `value` is left as it was on failure.
bool ReadWindowWord(Display* display, Window window, Atom property, Atom type, unsigned long& value) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count, &after,
                                     &data) == Success &&
                  data && actual == type && format == 32 && count == 1;
  if (ok) value = *reinterpret_cast<const unsigned long*>(data);
  if (data) XFree(data);
  return ok;
}

// A read of length zero transfers no contents but still reports the type, which is None when the
// property does not exist.
bool XdndLink::HasProperty(unsigned long window, unsigned long property) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool has = XGetWindowProperty(display_, window, property, 0, 0, False, AnyPropertyType, &actual, &format,
                                      &count, &after, &data) == Success &&
                   actual != None;
  if (data) XFree(data);
  return has;
}

bool XdndLink::OtherProgramAt(int x, int y) {
  // From the top-level window at the point (a window manager's frame, with
  // the program's own window inside it) down through the windows there.
  constexpr int kMaxDepth = 8;
  const Window root = DefaultRootWindow(display_);
  Window window = None;
  int atX = 0, atY = 0;
  // Translating from the root to itself leaves the point alone; the call is made for the child
  // window it reports there.
  if (!XTranslateCoordinates(display_, root, root, x, y, &atX, &atY, &window) || window == None) return false;
  for (int depth = 0; window != None && depth <= kMaxDepth; ++depth) {
    unsigned long word = 0;
    // Must come before the next test: the program's own windows may also take drops or be managed,
    // and would otherwise count as another program's.
    if (ReadWindowWord(display_, window, atoms_.proxy, XA_WINDOW, word) && word == window_) return false;
    if (ReadWindowWord(display_, window, atoms_.aware, XA_ATOM, word) || HasProperty(window, atoms_.wmState))
      return true;
    Window below = None;
    // The point stays in root coordinates at each level because the source window is the root each
    // time; only the child is used, not atX and atY.
    if (!XTranslateCoordinates(display_, root, window, x, y, &atX, &atY, &below)) break;
    window = below;
  }
  return false;
}

XdndLink::Pointer XdndLink::QueryPointer() {
  Pointer pointer;
  Window root = None, child = None;
  int windowX = 0, windowY = 0;
  // When the call fails, `child` stays 0, which callers read as the bare root.
  if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &pointer.x, &pointer.y, &windowX, &windowY,
                    &pointer.mask))
    pointer.child = child;
  return pointer;
}

}  // namespace lumira::com
