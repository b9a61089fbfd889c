#include "platform/display/X11Clipboard.h"

#include "platform/display/ClipboardTargets.h"
#include "platform/display/X11LostServer.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace lumira::display {
namespace {

// Another program's answer larger than this is refused.
constexpr size_t kMaxTransfer = size_t{256} << 20;
// Answers larger than this go in increments.
constexpr size_t kChunk = 256 * 1024;
// How long to wait for another program's next step.
constexpr int kStepMs = 3000;

using Clock = std::chrono::steady_clock;

std::string AtomName(Display* display, Atom atom) {
  if (atom == None) return {};
  char* name = XGetAtomName(display, atom);
  if (!name) return {};
  std::string out(name);
  XFree(name);
  return out;
}

// Waits for the connection to have input, up to `deadline`.
bool WaitForInput(Display* display, Clock::time_point deadline) {
  XFlush(display);
  if (XPending(display)) return true;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return false;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  return poll(&fd, 1, static_cast<int>(left)) > 0 && XPending(display);
}

}  // namespace

struct X11Clipboard::State {
  // The helper types are the state's own: the class has external linkage,
  // and fields of a type of the file's unnamed namespace would not.
  struct Atoms {
    Atom clipboard, targets, timestamp, incr, multiple, utf8, property;
  };
  static Atoms InternAtoms(Display* display) {
    return Atoms{XInternAtom(display, "CLIPBOARD", False),       XInternAtom(display, "TARGETS", False),
                 XInternAtom(display, "TIMESTAMP", False),       XInternAtom(display, "INCR", False),
                 XInternAtom(display, "MULTIPLE", False),        XInternAtom(display, "UTF8_STRING", False),
                 XInternAtom(display, "LUMIRA_CLIPBOARD", False)};
  }
  // An answer going out in increments to one requestor.
  struct Transfer {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
    std::vector<BYTE> data;
    size_t offset = 0;
    Clock::time_point lastStep;
  };

  // Serving side: used by the serving thread only.
  Display* serve = nullptr;
  Window owner = None;
  Atoms serveAtoms{};
  std::thread thread;
  int wake[2] = {-1, -1};
  std::vector<Transfer> transfers;

  // Shared with the program's threads.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<user::ClipboardBlock> blocks;  // what we offer
  std::map<std::string, std::vector<BYTE>> rendered;
  unsigned publishRequests = 0;
  unsigned publishDone = 0;
  bool stop = false;

  // Asking side: one thread at a time.
  std::mutex askMutex;
  Display* ask = nullptr;
  Window askWindow = None;
  Atoms askAtoms{};

  void Serve();
  void TakeSelection();
  void Answer(const XSelectionRequestEvent& request);
  void Continue(const XPropertyEvent& event);
  bool Render(const std::string& target, std::vector<BYTE>& out);

  bool Convert(Atom target, std::vector<BYTE>& out, Atom& type, int& format);
  bool ForeignTargets(std::vector<std::string>& targets);
};

void X11Clipboard::State::Serve() {
  while (true) {
    while (XPending(serve)) {
      XEvent event;
      XNextEvent(serve, &event);
      if (event.type == SelectionRequest) {
        Answer(event.xselectionrequest);
      } else if (event.type == SelectionClear) {
        // Another program took the clipboard: our offer is void.
        std::lock_guard lock(mutex);
        blocks.clear();
        rendered.clear();
      } else if (event.type == PropertyNotify) {
        Continue(event.xproperty);
      }
    }
    {
      std::lock_guard lock(mutex);
      if (stop) return;
    }
    // Increments whose requestor stopped reading are given up.
    const auto now = Clock::now();
    std::erase_if(transfers, [&](const Transfer& t) { return now - t.lastStep > std::chrono::seconds(10); });
    pollfd fds[2] = {{ConnectionNumber(serve), POLLIN, 0}, {wake[0], POLLIN, 0}};
    XFlush(serve);
    poll(fds, 2, transfers.empty() ? -1 : 1000);
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(wake[0], drain, sizeof drain) > 0) {
      }
      TakeSelection();
    }
  }
}

void X11Clipboard::State::TakeSelection() {
  unsigned request;
  {
    std::lock_guard lock(mutex);
    request = publishRequests;
    if (request == publishDone) return;
  }
  XSetSelectionOwner(serve, serveAtoms.clipboard, owner, CurrentTime);
  XSync(serve, False);
  {
    std::lock_guard lock(mutex);
    publishDone = request;
  }
  changed.notify_all();
}

bool X11Clipboard::State::Render(const std::string& target, std::vector<BYTE>& out) {
  std::lock_guard lock(mutex);
  auto it = rendered.find(target);
  if (it != rendered.end()) {
    out = it->second;
    return true;
  }
  if (!RenderTarget(blocks, target, out)) return false;
  rendered[target] = out;
  return true;
}

void X11Clipboard::State::Answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // Old clients name no property: the target's name serves as one.
  const Atom property = request.property == None ? request.target : request.property;
  const Atoms& a = serveAtoms;
  if (request.selection == a.clipboard && request.owner == owner) {
    if (request.target == a.targets) {
      std::vector<std::string> names;
      {
        std::lock_guard lock(mutex);
        names = OfferedTargets(blocks);
      }
      std::vector<Atom> atoms = {a.targets, a.timestamp};
      for (const std::string& name : names) atoms.push_back(XInternAtom(serve, name.c_str(), False));
      XChangeProperty(serve, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
      reply.property = property;
    } else if (request.target == a.timestamp) {
      const long time = 0;
      XChangeProperty(serve, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&time), 1);
      reply.property = property;
    } else if (request.target != a.multiple) {
      std::vector<BYTE> data;
      if (Render(AtomName(serve, request.target), data)) {
        if (data.size() > kChunk) {
          Transfer transfer;
          transfer.requestor = request.requestor;
          transfer.property = property;
          transfer.type = request.target;
          transfer.data = std::move(data);
          transfer.lastStep = Clock::now();
          XSelectInput(serve, request.requestor, PropertyChangeMask);
          const long size = static_cast<long>(transfer.data.size());
          XChangeProperty(serve, request.requestor, property, a.incr, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&size), 1);
          transfers.push_back(std::move(transfer));
        } else {
          XChangeProperty(serve, request.requestor, property, request.target, 8, PropModeReplace, data.data(),
                          static_cast<int>(data.size()));
        }
        reply.property = property;
      }
    }
  }
  XEvent event{};
  event.xselection = reply;
  XSendEvent(serve, request.requestor, False, NoEventMask, &event);
  XFlush(serve);
}

void X11Clipboard::State::Continue(const XPropertyEvent& event) {
  if (event.state != PropertyDelete) return;
  auto it = std::find_if(transfers.begin(), transfers.end(),
                         [&](const Transfer& t) { return t.requestor == event.window && t.property == event.atom; });
  if (it == transfers.end()) return;
  const size_t length = std::min(kChunk, it->data.size() - it->offset);
  // The last, empty increment tells the requestor that the answer is whole.
  XChangeProperty(serve, it->requestor, it->property, it->type, 8, PropModeReplace, it->data.data() + it->offset,
                  static_cast<int>(length));
  it->offset += length;
  it->lastStep = Clock::now();
  if (length == 0) {
    XSelectInput(serve, it->requestor, NoEventMask);
    transfers.erase(it);
  }
  XFlush(serve);
}

// With askMutex held: another program's answer for `target`, following
// increments; false on refusal, time-out or an answer too large.
bool X11Clipboard::State::Convert(Atom target, std::vector<BYTE>& out, Atom& type, int& format) {
  out.clear();
  const Atoms& a = askAtoms;
  XDeleteProperty(ask, askWindow, a.property);
  XEvent stale;
  while (XCheckWindowEvent(ask, askWindow, PropertyChangeMask, &stale)) {
  }
  XConvertSelection(ask, a.clipboard, target, a.property, askWindow, CurrentTime);
  auto deadline = Clock::now() + std::chrono::milliseconds(kStepMs);
  XEvent event;
  while (true) {
    if (XCheckTypedWindowEvent(ask, askWindow, SelectionNotify, &event)) break;
    if (!WaitForInput(ask, deadline)) return false;
  }
  if (event.xselection.property == None) return false;

  // Reads the whole property; the server deletes it with its last piece,
  // which asks the owner for the next increment. A separate deletion after
  // a read that found nothing could remove an increment written meanwhile,
  // unread: the owner would go on with the next one and the answer would
  // lack a part.
  auto readProperty = [&](std::vector<BYTE>& bytes, Atom& actualType, int& actualFormat) -> bool {
    bytes.clear();
    long offset = 0;
    while (true) {
      Atom gotType = None;
      int gotFormat = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(ask, askWindow, a.property, offset, 65536, True, AnyPropertyType, &gotType, &gotFormat,
                             &count, &after, &data) != Success) {
        return false;
      }
      // Xlib hands 32-bit items as longs.
      const size_t unit = gotFormat == 32 ? sizeof(long) : gotFormat == 16 ? sizeof(short) : 1;
      if (data) {
        if (bytes.size() + count * unit > kMaxTransfer) {
          XFree(data);
          return false;
        }
        bytes.insert(bytes.end(), data, data + count * unit);
        XFree(data);
      }
      actualType = gotType;
      actualFormat = gotFormat;
      offset += static_cast<long>(count * static_cast<unsigned long>(gotFormat) / 32);
      if (after == 0 || count == 0) break;
    }
    XFlush(ask);
    return true;
  };

  if (!readProperty(out, type, format)) return false;
  if (type != a.incr) return true;
  out.clear();
  // The header's own notice is still queued: skip everything up to our
  // deletion of the header, after which each new value is an increment.
  deadline = Clock::now() + std::chrono::milliseconds(kStepMs);
  for (bool deleted = false; !deleted;) {
    if (XCheckWindowEvent(ask, askWindow, PropertyChangeMask, &event)) {
      deleted = event.xproperty.atom == a.property && event.xproperty.state == PropertyDelete;
      continue;
    }
    if (!WaitForInput(ask, deadline)) return false;
  }
  while (true) {
    deadline = Clock::now() + std::chrono::milliseconds(kStepMs);
    bool newValue = false;
    while (!newValue) {
      if (XCheckWindowEvent(ask, askWindow, PropertyChangeMask, &event)) {
        newValue = event.xproperty.atom == a.property && event.xproperty.state == PropertyNewValue;
        continue;
      }
      if (!WaitForInput(ask, deadline)) return false;
    }
    std::vector<BYTE> chunk;
    Atom chunkType = None;
    int chunkFormat = 0;
    if (!readProperty(chunk, chunkType, chunkFormat)) return false;
    // A notice that arrived late for a property already read: no property
    // now, which is not the empty increment that ends the answer.
    if (chunkType == None) continue;
    if (chunk.empty()) return true;
    if (out.size() + chunk.size() > kMaxTransfer) return false;
    out.insert(out.end(), chunk.begin(), chunk.end());
    type = chunkType;
    format = chunkFormat;
  }
}

bool X11Clipboard::State::ForeignTargets(std::vector<std::string>& targets) {
  targets.clear();
  const Window current = XGetSelectionOwner(ask, askAtoms.clipboard);
  if (current == None || current == owner) return false;
  std::vector<BYTE> data;
  Atom type = None;
  int format = 0;
  if (!Convert(askAtoms.targets, data, type, format) || format != 32) return true;  // held, but nothing readable
  const size_t count = std::min<size_t>(data.size() / sizeof(long), 1024);
  std::vector<Atom> atoms(count);
  for (size_t i = 0; i < count; ++i) {
    long value;
    std::memcpy(&value, data.data() + i * sizeof(long), sizeof value);
    atoms[i] = static_cast<Atom>(value);
  }
  for (Atom atom : atoms)
    if (std::string name = AtomName(ask, atom); !name.empty()) targets.push_back(std::move(name));
  return true;
}

X11Clipboard::X11Clipboard(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<X11Clipboard> X11Clipboard::Start(const char* displayName) {
  auto state = std::make_unique<State>();
  state->serve = XOpenDisplay(displayName);
  if (!state->serve) return nullptr;
  state->ask = XOpenDisplay(displayName);
  if (!state->ask || pipe2(state->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    if (state->ask) XCloseDisplay(state->ask);
    XCloseDisplay(state->serve);
    return nullptr;
  }
  // Errors of the clipboard's own requests (a requestor window that
  // vanished, a property too large) are noticed as missing answers.
  KeepFailedRequestsFromEndingTheProcess();
  state->serveAtoms = State::InternAtoms(state->serve);
  state->askAtoms = State::InternAtoms(state->ask);
  state->owner = XCreateSimpleWindow(state->serve, DefaultRootWindow(state->serve), 0, 0, 1, 1, 0, 0, 0);
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  state->askWindow = XCreateWindow(state->ask, DefaultRootWindow(state->ask), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                   CopyFromParent, CWEventMask, &attributes);
  XSync(state->serve, False);
  XSync(state->ask, False);
  State* raw = state.get();
  state->thread = std::thread([raw] { raw->Serve(); });
  return std::shared_ptr<X11Clipboard>(new X11Clipboard(std::move(state)));
}

X11Clipboard::~X11Clipboard() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
  }
  const char byte = 0;
  (void)!write(state_->wake[1], &byte, 1);
  state_->thread.join();
  XDestroyWindow(state_->serve, state_->owner);
  XCloseDisplay(state_->serve);
  XDestroyWindow(state_->ask, state_->askWindow);
  XCloseDisplay(state_->ask);
  close(state_->wake[0]);
  close(state_->wake[1]);
}

void X11Clipboard::Publish(std::vector<user::ClipboardBlock> blocks) {
  std::unique_lock lock(state_->mutex);
  state_->blocks = std::move(blocks);
  state_->rendered.clear();
  const unsigned request = ++state_->publishRequests;
  const char byte = 1;
  (void)!write(state_->wake[1], &byte, 1);
  // The selection is ours before the caller goes on, so that an opening of
  // the clipboard right after this one does not find the old owner.
  state_->changed.wait_for(lock, std::chrono::seconds(2),
                           [&] { return state_->publishDone == request || state_->stop; });
}

bool X11Clipboard::ForeignFormats(std::vector<UINT>& formats) {
  formats.clear();
  std::lock_guard lock(state_->askMutex);
  std::vector<std::string> targets;
  if (!state_->ForeignTargets(targets)) return false;
  formats = FormatsOfTargets(targets);
  return true;
}

bool X11Clipboard::Fetch(UINT format, std::vector<BYTE>& bytes) {
  bytes.clear();
  std::lock_guard lock(state_->askMutex);
  std::vector<std::string> targets;
  if (!state_->ForeignTargets(targets)) return false;
  const std::string target = TargetForFormat(format, targets);
  if (target.empty()) return false;
  std::vector<BYTE> data;
  Atom type = None;
  int unit = 0;
  if (!state_->Convert(XInternAtom(state_->ask, target.c_str(), False), data, type, unit)) return false;
  return ConvertTarget(format, target, data, bytes);
}

bool X11Clipboard::OwnsSelection() {
  std::lock_guard lock(state_->askMutex);
  return XGetSelectionOwner(state_->ask, state_->askAtoms.clipboard) == state_->owner;
}

}  // namespace lumira::display
