/*
 * Answers drag messages from other programs by calling the drop targets registered on this
 * program's windows. The connection watch only raises a flag and wakes the message queue; Generate
 * then drains the link and Handle passes each message to its step. What must last between messages
 * sits in one Session, which Enter creates and which Leave, Drop, another Enter or the destructor
 * ends. Position picks the target and records whether it entered and which effect it gave, and
 * Drop acts on that record alone. Messages whose source window is not the session's are ignored.
 */
#include "platform/com/XdndTarget.h"

#include <string>
#include <vector>

#include "platform/com/DragDrop.h"
#include "platform/com/Ole.h"
#include "platform/com/XdndLink.h"
#include "platform/com/XdndProtocol.h"
#include "platform/display/ConnectionWatch.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/User.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lumira::com {

namespace {

constexpr DWORD kAllEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

template <class T>
void ReleaseAndClear(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

// Destroying a session releases its references but sends no DragLeave, so a drag should be ended
// through EndSession.
struct XdndTarget::Session {
  unsigned long source = 0;
  unsigned long about = 0;  // the program's top-level window the source aims at
  std::vector<unsigned long> types;
  // Set before the first fetch is tried, so data that could not be had is not asked for again at
  // every further target of the same drag.
  bool fetched = false;
  IDataObject* data = nullptr;   // one reference; null until fetched or when nothing could be had
  IDropTarget* target = nullptr;  // one reference; the target under the pointer
  HWND over = nullptr;
  bool entered = false;  // the target took DragEnter
  DWORD effect = DROPEFFECT_NONE;
  DWORD keyState = 0;
  POINT point{};
  xdnd::Action requested = xdnd::Action::Copy;

  ~Session() {
    ReleaseAndClear(target);
    ReleaseAndClear(data);
  }
};

XdndTarget::XdndTarget(XdndLink& link) : link_(link) {
  watch_ = std::make_unique<display::ConnectionWatch>(ConnectionNumber(link_.Connection()), [this] {
    pending_ = true;
    platform::MessageQueue::WakeFromOutside();
  });
}

// The watch goes first, because its callback writes to this object.
XdndTarget::~XdndTarget() {
  watch_.reset();
  EndSession();
}

DWORD XdndTarget::MillisecondsUntilReady(HWND, UINT, UINT) { return pending_ ? 0 : INFINITE; }

bool XdndTarget::Generate(MSG&, HWND, UINT, UINT, bool) {
  // The flag is cleared before reading, so input signalled during the loop sets it again and gets
  // another pass instead of being lost.
  if (!pending_.exchange(false)) return false;
  Display* display = link_.Connection();
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    Handle(event);
  }
  watch_->Rearm();
  // Events read along with the answers above no longer show on the socket.
  if (XEventsQueued(display, QueuedAlready) > 0) pending_ = true;
  return false;
}

// Format 32 means Xlib delivers the payload as five longs, which the steps index directly. The
// event's window is passed on for position and drop because it names the top-level window the
// source aims at.
bool XdndTarget::Handle(const XEvent& event) {
  if (event.type != ClientMessage || event.xclient.format != 32) return false;
  const XdndAtoms& atoms = link_.Atoms();
  const unsigned long type = event.xclient.message_type;
  const long* words = event.xclient.data.l;
  if (type == atoms.enter) {
    Enter(words);
  } else if (type == atoms.position) {
    Position(event.xclient.window, words);
  } else if (type == atoms.leave) {
    Leave(words);
  } else if (type == atoms.drop) {
    Drop(event.xclient.window, words);
  } else {
    return false;
  }
  return true;
}

void XdndTarget::EndSession() {
  if (!session_) return;
  // A target that refused DragEnter, or has already had Drop, is not marked entered and so gets no
  // DragLeave.
  if (session_->target && session_->entered) session_->target->DragLeave();
  session_.reset();
}

// A version outside the supported range leaves no session at all, so the source's later messages
// go unanswered.
void XdndTarget::Enter(const long words[5]) {
  EndSession();
  const xdnd::EnterMessage enter = xdnd::ReadEnter(words);
  if (enter.version < xdnd::kMinVersion || enter.version > xdnd::kVersion) return;
  auto session = std::make_unique<Session>();
  session->source = enter.source;
  std::vector<unsigned long> listed;
  if (enter.typeListFollows) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(link_.Connection(), enter.source, link_.Atoms().typeList, 0,
                           static_cast<long>(xdnd::kMaxOfferedTypes), False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_ATOM && format == 32) {
      // Xlib returns format 32 properties as an array of unsigned long, even where a long has 64
      // bits, so the items must not be read as 32-bit integers.
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      listed.assign(atoms, atoms + count);
    }
    if (data) XFree(data);
  }
  session->types = xdnd::OfferedTypes(enter, listed.data(), listed.size());
  session_ = std::move(session);
}

// Runs for every pointer move: finds the target, switches targets if it changed, asks for the
// effect and sends a status, also when nothing accepts.
void XdndTarget::Position(unsigned long about, const long words[5]) {
  Session* s = session_.get();
  if (!s || static_cast<unsigned long>(words[0]) != s->source) return;
  const XdndAtoms& atoms = link_.Atoms();
  s->about = about;
  s->point = xdnd::PointOfPosition(words[2]);
  s->keyState = xdnd::KeyStateOfModifiers(link_.QueryPointer().mask);
  s->requested = ActionOfAtom(atoms, static_cast<unsigned long>(words[4]));

  HWND over = WindowFromPoint(s->point);
  // This lookup yields a reference. It either moves into the session, after which the local
  // pointer is nulled, or is released below when the target is unchanged.
  IDropTarget* target = over ? FindDropTarget(over) : nullptr;
  const POINTL point{s->point.x, s->point.y};
  if (target != s->target) {
    if (s->target && s->entered) s->target->DragLeave();
    ReleaseAndClear(s->target);
    s->entered = false;
    s->target = target;
    target = nullptr;
    if (s->target && !s->fetched) {
      s->fetched = true;
      const auto time = static_cast<unsigned long>(words[3]);
      std::string bytes;
      for (unsigned long type : s->types) {
        if (type == atoms.uriList) {
          std::vector<std::string> files;
          if (link_.FetchSelection(type, time, bytes) && xdnd::DroppedFiles(bytes, files) && !files.empty())
            s->data = MakeDropDataObject(files, {});
          break;
        }
      }
      // Text is tried only when no file list was had. The order here decides, not the source's: if
      // it lists plainText before utf8String, utf8String is still fetched first.
      if (!s->data)
        for (unsigned long wanted : {atoms.utf8Text, atoms.utf8String, atoms.plainText}) {
          bool offered = false;
          for (unsigned long type : s->types) offered = offered || type == wanted;
          std::string text;
          if (offered && link_.FetchSelection(wanted, time, bytes) && xdnd::DroppedText(bytes, text) &&
              !text.empty()) {
            s->data = MakeDropDataObject({}, text);
            break;
          }
        }
    }
    // Without data the target is kept but never entered, so it sees neither DragOver nor Drop. A
    // refused DragEnter is not repeated until the pointer has moved to a different target.
    if (s->target && s->data) {
      DWORD effect = kAllEffects;
      s->entered = s->target->DragEnter(s->data, s->keyState, point, &effect) >= 0;
    }
  }
  ReleaseAndClear(target);
  s->over = over;
  // Reset on each move, so a failing DragOver cannot leave the previous effect for Drop to act on.
  s->effect = DROPEFFECT_NONE;
  if (s->entered) {
    DWORD effect = kAllEffects;
    if (s->target->DragOver(s->keyState, point, &effect) >= 0) s->effect = effect & kAllEffects;
  }

  // A zero atom stands for refusal: the flags word is then 2, and 3 when the target accepts.
  const unsigned long answerAtom = AtomOfAction(atoms, xdnd::ActionOfEffect(s->effect, s->requested));
  // Bit 1 asks for every move: each child window under the pointer may
  // have a target of its own, so no rectangle is quiet.
  const long status[5] = {static_cast<long>(about), (answerAtom ? 1 : 0) | 2, 0, 0, static_cast<long>(answerAtom)};
  link_.Send(s->source, s->source, atoms.status, status);
}

void XdndTarget::Leave(const long words[5]) {
  if (session_ && static_cast<unsigned long>(words[0]) == session_->source) EndSession();
}

// Finished is sent even when nothing was dropped, with a zero action, so that the source can end
// its side of the drag.
void XdndTarget::Drop(unsigned long about, const long words[5]) {
  Session* s = session_.get();
  if (!s || static_cast<unsigned long>(words[0]) != s->source) return;
  const XdndAtoms& atoms = link_.Atoms();
  DWORD done = DROPEFFECT_NONE;
  if (s->entered && s->effect != DROPEFFECT_NONE) {
    DWORD effect = kAllEffects;
    const POINTL point{s->point.x, s->point.y};
    const DWORD keyState = xdnd::KeyStateOfModifiers(link_.QueryPointer().mask);
    if (s->target->Drop(s->data, keyState, point, &effect) >= 0) done = effect & kAllEffects;
    s->entered = false;  // a target that took the drop gets no DragLeave
  }
  const unsigned long actionAtom = AtomOfAction(atoms, xdnd::ActionOfEffect(done, s->requested));
  const long finished[5] = {static_cast<long>(about ? about : s->about), actionAtom ? 1 : 0,
                            static_cast<long>(actionAtom), 0, 0};
  // EndSession destroys the session, so the source is copied out first; the finished message is
  // already filled in by then.
  const unsigned long source = s->source;
  EndSession();
  link_.Send(source, source, atoms.finished, finished);
}

}  // namespace lumira::com
