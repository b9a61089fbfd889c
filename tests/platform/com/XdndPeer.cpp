// Another program on the X server, for the drag-and-drop tests: Xlib only,
// speaking XDND version 5 as the desktop's programs do.
//   xdnd_peer drag X Y PATH...        drags the files' URIs onto the window
//                                     at root X,Y (Enter, Position, Drop),
//                                     printing STATUS and FINISHED
//   xdnd_peer mute-drag X Y PATH...   the same, never handing out the data
//   xdnd_peer target X Y W H [MODE]   an aware window there, printing
//                                     READY, POSITION, DROPPED and LEAVE;
//                                     MODE "silent" accepts and never ends
//                                     a drop
// Every wait ends after a time limit, so a broken peer cannot hang a test.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

namespace {

// Opened by main before any helper runs; they use it without a check.
Display* g_display = nullptr;
// False creates an atom that no program has named yet, so this peer also works when it is the
// first on the server to speak XDND.
Atom A(const char* name) { return XInternAtom(g_display, name, False); }

// Flushed at once, because output into a pipe is otherwise held back and a test waiting for the
// line would not see it.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Name(Atom atom) {
  // Asking the server for the name of atom 0 is an error, and Xlib's default handler ends the
  // program on one.
  if (!atom) return "None";
  char* name = XGetAtomName(g_display, atom);
  std::string out = name ? name : "?";
  if (name) XFree(name);
  return out;
}

// The next event within `seconds`; false when none came.
bool Next(XEvent& event, int seconds) {
  // Fixed once, so that wake-ups without an event do not lengthen the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    // Asked before poll, because events Xlib has already read wait in its own queue, where the
    // socket no longer shows them. XPending also sends out buffered requests.
    if (XPending(g_display)) {
      XNextEvent(g_display, &event);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(g_display), POLLIN, 0};
    // poll can wake without a whole event to deliver, so the loop looks again and waits just for
    // the time left.
    poll(&fd, 1, static_cast<int>(left));
  }
}

// `to` receives the message and `about` is the window named in it; they differ when a proxy stands
// in for the target. The flush matters for the last message of a drag, after which no further Xlib
// call would push it out.
void Send(Window to, Window about, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  long words[5] = {l0, l1, l2, l3, l4};
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = words[i];
  XSendEvent(g_display, to, False, NoEventMask, &event);
  XFlush(g_display);
}

// Reads a single 32-bit item and leaves `value` alone when it fails. XGetWindowProperty also
// reports Success for a property that is missing or of another type, so the count and format
// decide.
bool Word(Window window, Atom property, Atom type, unsigned long& value) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(g_display, window, property, 0, 1, False, type, &actual, &format, &count, &after,
                                     &data) == Success &&
                  data && count == 1 && format == 32;
  // Xlib hands out 32-bit items as longs, even where a long has 64 bits.
  if (ok) value = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return ok;
}

// Escapes byte by byte, so a space becomes %20 and the UTF-8 bytes C3 A9 become %C3%A9. The
// unsigned char keeps bytes above 7F in the range isalnum accepts.
std::string UriOf(const std::string& path) {
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

// Plays the source of a drag: it offers its types, finds the target, sends Enter and Position,
// then lets the target's answers drive the loop. An accepting status leads to the drop, and the
// finished message ends it. Returns 0 when the target finished or refused, 1 when no target was
// found or the answers stopped.
int Drag(int x, int y, const std::vector<std::string>& paths, bool mute) {
  const Window root = DefaultRootWindow(g_display);
  // Not mapped; it serves to own the selection and to receive the answers.
  const Window self = XCreateSimpleWindow(g_display, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom uriList = A("text/uri-list");
  // More than three types, so that the target has to read the list.
  const Atom types[4] = {A("application/x-peer-one"), A("application/x-peer-two"), uriList, A("UTF8_STRING")};
  XChangeProperty(g_display, self, A("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(types), 4);
  // Taken before Enter is sent, since a target may ask for the data as soon as it knows of the
  // drag.
  XSetSelectionOwner(g_display, A("XdndSelection"), self, CurrentTime);

  // The aware window at x,y, from the top level down; the other program's
  // window may still be on its way to the screen.
  Window target = None, sendTo = None;
  unsigned long version = 0;
  // At most 100 tries with 100 ms between them, so about ten seconds.
  for (int attempt = 0; attempt < 100 && target == None; ++attempt) {
    if (attempt) poll(nullptr, 0, 100);
    Window parent = root, child = None;
    int localX = 0, localY = 0;
    // One step down for each level under the point, because a window manager may have put the
    // aware window inside a frame that is not aware.
    for (int depth = 0; depth < 8 && target == None; ++depth) {
      if (!XTranslateCoordinates(g_display, root, parent, x, y, &localX, &localY, &child) || child == None) break;
      if (Word(child, A("XdndAware"), XA_ATOM, version)) {
        target = child;
        unsigned long proxy = 0;
        sendTo = Word(child, A("XdndProxy"), XA_WINDOW, proxy) ? proxy : child;
      }
      parent = child;
    }
  }
  if (target == None) {
    Say("NOTARGET");
    return 1;
  }
  Say("FOUND " + std::to_string(version) + (sendTo != target ? " proxied" : " direct"));
  // The top byte of the second word is the version, and bit 0 sends the target to XdndTypeList
  // instead of the three inline words, which stay 0.
  Send(sendTo, target, A("XdndEnter"), static_cast<long>(self), (5L << 24) | 1, 0, 0, 0);
  // x fills the upper 16 bits and y the lower ones: 300,200 is sent as 300 * 65536 + 200 =
  // 19661000.
  Send(sendTo, target, A("XdndPosition"), static_cast<long>(self), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(A("XdndActionCopy")));
  std::string list;
  for (const std::string& path : paths) list += UriOf(path) + "\r\n";
  XEvent event;
  bool dropped = false;
  // The 20 seconds start anew with each event, so they limit the silence and not the whole drag.
  while (Next(event, 20)) {
    // Has to come before the answering branch: the request is reported and left open, and the
    // target must cope with a source that stays silent.
    if (event.type == SelectionRequest && mute) {
      Say("ASKED");
      continue;
    }
    if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.requestor = request.requestor;
      answer.xselection.selection = request.selection;
      answer.xselection.target = request.target;
      answer.xselection.time = request.time;
      // None tells the requestor that the conversion was refused; it is replaced when the URI list
      // was asked for. The data is stored before the notice goes out, because the target reads the
      // property when the notice arrives.
      answer.xselection.property = None;
      if (request.target == uriList) {
        XChangeProperty(g_display, request.requestor, request.property, uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        answer.xselection.property = request.property;
      }
      XSendEvent(g_display, request.requestor, False, NoEventMask, &answer);
      XFlush(g_display);
      continue;
    }
    if (event.type != ClientMessage) continue;
    const long* l = event.xclient.data.l;
    // A target may send more statuses after the drop; `dropped` keeps them from causing a second
    // one. Bit 0 of l[1] tells whether the target accepts.
    if (event.xclient.message_type == A("XdndStatus") && !dropped) {
      Say("STATUS " + std::to_string(l[1] & 1) + " " + Name(static_cast<Atom>(l[4])));
      if (!(l[1] & 1)) {
        Send(sendTo, target, A("XdndLeave"), static_cast<long>(self), 0, 0, 0, 0);
        return 0;
      }
      dropped = true;
      Send(sendTo, target, A("XdndDrop"), static_cast<long>(self), 0, CurrentTime, 0, 0);
    } else if (event.xclient.message_type == A("XdndFinished")) {
      // The action is in l[2] here, while a status carries it in l[4].
      Say("FINISHED " + std::to_string(l[1] & 1) + " " + Name(static_cast<Atom>(l[2])));
      return 0;
    }
  }
  Say("TIMEOUT");
  return 1;
}

// Plays the target: Enter names the source, Position is answered with an accepting status, Drop
// asks for the data, and the SelectionNotify that follows brings it and leads to XdndFinished. It
// ends with 0 after 90 seconds without an event.
int Target(int x, int y, int w, int h, bool silent) {
  const Window root = DefaultRootWindow(g_display);
  XSetWindowAttributes attributes{};
  // Keeps the window manager from moving or framing the window, so it lies where the test asked
  // for it.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(g_display, DefaultScreen(g_display));
  const Window self = XCreateWindow(g_display, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                    CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                    &attributes);
  const unsigned long version = 5;
  XChangeProperty(g_display, self, A("XdndAware"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  XMapRaised(g_display, self);
  // Waits until the server has carried out the requests, so READY is not printed before the window
  // can be found.
  XSync(g_display, False);
  Say("READY " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h));
  const Atom uriList = A("text/uri-list"), property = A("PEER_DROP");
  Window source = None;
  XEvent event;
  while (Next(event, 90)) {
    if (event.type == SelectionNotify && event.xselection.requestor == self) {
      std::string dropped = "DROPPED ";
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (event.xselection.property != None &&
          XGetWindowProperty(g_display, self, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                             &after, &data) == Success &&
          data) {
        // One line: the URIs separated by single spaces.
        for (unsigned long i = 0; i < count; ++i) {
          const char c = static_cast<char>(data[i]);
          if (c != '\r') dropped += c == '\n' ? ' ' : c;
        }
      }
      if (data) XFree(data);
      Say(dropped);
      Send(source, source, A("XdndFinished"), static_cast<long>(self), 1, static_cast<long>(A("XdndActionCopy")), 0,
           0);
      continue;
    }
    if (event.type != ClientMessage) continue;
    const long* l = event.xclient.data.l;
    const Atom type = event.xclient.message_type;
    if (type == A("XdndEnter")) {
      // Kept for the later answers, which go to this window.
      source = static_cast<Window>(l[0]);
      Say("ENTER " + std::to_string((static_cast<unsigned long>(l[1]) >> 24) & 0xFF) + " " +
          Name(static_cast<Atom>(l[2])));
    } else if (type == A("XdndPosition")) {
      Say("POSITION " + Name(static_cast<Atom>(l[4])));
      Send(source, source, A("XdndStatus"), static_cast<long>(self), 1, 0, 0, static_cast<long>(A("XdndActionCopy")));
    } else if (type == A("XdndLeave")) {
      Say("LEAVE");
    } else if (type == A("XdndDrop")) {
      Say("DROP");
      // The drop's own time goes with the request, as the source may use it to tell which drag is
      // meant. A silent target asks for nothing, so no SelectionNotify arrives and XdndFinished is
      // not sent.
      if (!silent) XConvertSelection(g_display, A("XdndSelection"), uriList, property, self, static_cast<Time>(l[2]));
      XFlush(g_display);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  g_display = XOpenDisplay(nullptr);
  // 2 stands for a missing display or a wrong command line, apart from the 1 of a drag that
  // failed.
  if (!g_display || argc < 2) return 2;
  const std::string mode = argv[1];
  if ((mode == "drag" || mode == "mute-drag") && argc >= 5)
    return Drag(std::atoi(argv[2]), std::atoi(argv[3]), {argv + 4, argv + argc}, mode == "mute-drag");
  if (mode == "target" && argc >= 6)
    return Target(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                  argc > 6 && std::string(argv[6]) == "silent");
  return 2;
}
