#include "platform/com/XdndSource.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/com/DragDrop.h"
#include "platform/com/XdndLink.h"
#include "platform/com/XdndProtocol.h"
#include "platform/display/ClipboardTargets.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace lumira::com {

namespace {

using SteadyClock = std::chrono::steady_clock;
// How often the pointer is looked at.
constexpr std::chrono::milliseconds kStep{10};
// Windows below the top level searched for an aware one.
constexpr int kMaxDepth = 8;

// The dragged files as text/uri-list; empty when the data has no file list.
std::string UriListOf(IDataObject* data) {
  FORMATETC format{};
  format.cfFormat = CF_HDROP;
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK) return {};
  std::vector<BYTE> block;
  if (const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(medium.hGlobal))) {
    block.assign(bytes, bytes + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  std::vector<BYTE> list;
  if (!display::RenderTarget({user::ClipboardBlock{CF_HDROP, std::move(block)}}, "text/uri-list", list)) return {};
  return std::string(list.begin(), list.end());
}

// Where the pointer is, as the drag sees it.
struct Spot {
  bool ours = false;          // a window of the program
  unsigned long window = 0;   // another program's aware window
  unsigned long sendTo = 0;   // that window or its proxy
  int version = 0;
  bool operator==(const Spot&) const = default;
};

// The aware window under the pointer, from the top level down.
Spot FindSpot(Display* display, const XdndAtoms& atoms, Window self, Window topLevel) {
  Spot spot;
  Window window = topLevel;
  for (int depth = 0; window && depth <= kMaxDepth; ++depth) {
    unsigned long proxy = 0, version = 0;
    const bool proxied = ReadWindowWord(display, window, atoms.proxy, XA_WINDOW, proxy);
    if (proxied && proxy == self) {
      spot.ours = true;
      return spot;
    }
    if (ReadWindowWord(display, window, atoms.aware, XA_ATOM, version) && version >= xdnd::kMinVersion) {
      spot.window = window;
      spot.version = static_cast<int>(std::min<unsigned long>(version, xdnd::kVersion));
      // A proxy counts only when it names itself, as the protocol asks.
      unsigned long proxyOfProxy = 0;
      spot.sendTo =
          proxied && ReadWindowWord(display, proxy, atoms.proxy, XA_WINDOW, proxyOfProxy) && proxyOfProxy == proxy
              ? proxy
              : window;
      return spot;
    }
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask)) break;
    window = child;
  }
  return spot;
}

}  // namespace

HRESULT XdndSource::Run(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect) {
  Display* display = link_.Connection();
  const XdndAtoms& atoms = link_.Atoms();
  const Window self = link_.OwnWindow();
  okEffects &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // Xlib sends a property of at most this many bytes in one request.
  const size_t maxBytes =
      static_cast<size_t>(std::max<long>(XExtendedMaxRequestSize(display), XMaxRequestSize(display))) * 4 - 256;
  // Other programs are offered the files only; without a file list their
  // windows are passed over. The list is made when a peer first asks for
  // it (a source may render it only then, at the drop).
  FORMATETC fileList{};
  fileList.cfFormat = CF_HDROP;
  fileList.tymed = TYMED_HGLOBAL;
  const bool offerFiles = data->QueryGetData(&fileList) == S_OK;
  bool listMade = false;
  std::string uriList;
  auto files = [&]() -> const std::string& {
    if (!listMade) {
      listMade = true;
      uriList = UriListOf(data);
      // More than one request carries is not sent.
      if (uriList.size() > maxBytes) uriList.clear();
    }
    return uriList;
  };
  XSetSelectionOwner(display, atoms.selection, self, CurrentTime);
  const KeyCode escape = XKeysymToKeycode(display, XK_Escape);

  Spot spot;
  IDropTarget* inside = nullptr;  // the program's own target under the pointer (one reference)
  bool entered = false;           // the current target took DragEnter (ours) or XdndEnter went out
  DWORD current = DROPEFFECT_NONE;
  bool statusPending = false, positionDirty = false;
  SteadyClock::time_point positionSent{};
  POINT point{}, sentPoint{-1, -1};
  DWORD keyState = 0, sentKeys = 0;

  auto leave = [&] {
    if (spot.ours) {
      if (inside && entered) inside->DragLeave();
      if (inside) inside->Release();
      inside = nullptr;
    } else if (spot.window && entered) {
      const long words[5] = {static_cast<long>(self), 0, 0, 0, 0};
      link_.Send(spot.sendTo, spot.window, atoms.leave, words);
    }
    spot = Spot{};
    entered = statusPending = false;
    current = DROPEFFECT_NONE;
  };
  auto sendPosition = [&] {
    const long words[5] = {static_cast<long>(self), 0, xdnd::PackPosition(point), CurrentTime,
                           static_cast<long>(AtomOfAction(atoms, xdnd::ActionForKeys(keyState, okEffects)))};
    link_.Send(spot.sendTo, spot.window, atoms.position, words);
    statusPending = true;
    positionDirty = false;
    positionSent = SteadyClock::now();
    sentPoint = point;
    sentKeys = keyState;
  };
  // Serves the peer and reads its answers until `until`.
  SteadyClock::time_point cap = SteadyClock::time_point::max();
  // While a drop waits for its end, each request of the peer gives it
  // another step.
  // With `toStatus` it returns at the peer's status.
  auto serve = [&](SteadyClock::time_point until, bool toStatus, bool* finished, DWORD* finishedEffect) {
    XEvent event;
    while (link_.NextEvent(event, until)) {
      if (event.type == SelectionRequest) {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.time = request.time;
        answer.xselection.property = None;
        const Atom property = request.property ? request.property : request.target;
        if (request.selection == atoms.selection && request.target == atoms.uriList && offerFiles &&
            !files().empty()) {
          XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(uriList.data()), static_cast<int>(uriList.size()));
          answer.xselection.property = property;
        } else if (request.selection == atoms.selection && request.target == atoms.targets) {
          const unsigned long offered[2] = {atoms.targets, atoms.uriList};
          XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(offered), offerFiles ? 2 : 1);
          answer.xselection.property = property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
        XFlush(display);
        if (finished) until = std::min(std::max(until, SteadyClock::now() + XdndLink::kStepTimeout), cap);
        continue;
      }
      if (event.type != ClientMessage || event.xclient.format != 32) continue;
      const long* words = event.xclient.data.l;
      if (!spot.window || static_cast<unsigned long>(words[0]) != spot.window) continue;
      if (event.xclient.message_type == atoms.status) {
        statusPending = false;
        current = (words[1] & 1) ? xdnd::EffectOfAction(ActionOfAtom(atoms, static_cast<unsigned long>(words[4]))) &
                                       okEffects
                                 : DROPEFFECT_NONE;
        if (toStatus) return;
      } else if (event.xclient.message_type == atoms.finished && finished) {
        *finished = true;
        if (spot.version >= 5)
          *finishedEffect = (words[1] & 1) ? xdnd::EffectOfAction(ActionOfAtom(atoms, static_cast<unsigned long>(words[2]))) & okEffects
                                           : DROPEFFECT_NONE;
        else
          *finishedEffect = current;
        return;
      }
    }
  };

  HRESULT result = S_OK;
  for (;;) {
    const XdndLink::Pointer pointer = link_.QueryPointer();
    point = POINT{pointer.x, pointer.y};
    keyState = xdnd::KeyStateOfModifiers(pointer.mask);
    char keys[32] = {};
    XQueryKeymap(display, keys);
    const BOOL escaped = escape && (keys[escape / 8] & (1 << (escape % 8))) ? TRUE : FALSE;

    // The target under the pointer is found before the source is asked
    // whether the drag goes on: a drag begun late (the program was busy
    // when the button went down) may find the button already let go over
    // its target, and must drop there, not where the last pass looked.
    Spot now = FindSpot(display, atoms, self, pointer.child);
    if (now.window && !offerFiles) now = Spot{};
    if (now.ours) {
      HWND over = WindowFromPoint(point);
      IDropTarget* target = over ? FindDropTarget(over) : nullptr;
      if (!spot.ours || target != inside) {
        leave();
        spot.ours = true;
        inside = target;
        target = nullptr;
        if (inside) {
          DWORD allowed = okEffects;
          entered = inside->DragEnter(data, keyState, POINTL{point.x, point.y}, &allowed) >= 0;
        }
      }
      if (target) target->Release();
      current = DROPEFFECT_NONE;
      if (inside && entered) {
        DWORD allowed = okEffects;
        if (inside->DragOver(keyState, POINTL{point.x, point.y}, &allowed) >= 0) current = allowed & okEffects;
      }
    } else if (!(now == spot)) {
      leave();
      spot = now;
      if (spot.window) {
        const long words[5] = {static_cast<long>(self), static_cast<long>(static_cast<unsigned long>(spot.version) << 24),
                               static_cast<long>(atoms.uriList), 0, 0};
        link_.Send(spot.sendTo, spot.window, atoms.enter, words);
        entered = true;
        sendPosition();
      }
    } else if (spot.window) {
      if (point.x != sentPoint.x || point.y != sentPoint.y || keyState != sentKeys) positionDirty = true;
      if (positionDirty && !statusPending) sendPosition();
    }
    result = source->QueryContinueDrag(escaped, keyState);
    if (result == DRAGDROP_S_DROP || result == DRAGDROP_S_CANCEL || result < 0) break;
    source->GiveFeedback(current);
    serve(SteadyClock::now() + kStep, false, nullptr, nullptr);
  }

  DWORD done = DROPEFFECT_NONE;
  if (result == DRAGDROP_S_DROP && spot.ours) {
    if (inside && entered && current != DROPEFFECT_NONE) {
      DWORD allowed = okEffects;
      if (inside->Drop(data, keyState, POINTL{point.x, point.y}, &allowed) >= 0) done = allowed & okEffects;
      entered = false;
    }
  } else if (result == DRAGDROP_S_DROP && spot.window) {
    // The answer to the last position decides; a silent peer gets no drop.
    if (statusPending) serve(positionSent + XdndLink::kStepTimeout, true, nullptr, nullptr);
    if (!statusPending && current != DROPEFFECT_NONE) {
      const long words[5] = {static_cast<long>(self), 0, CurrentTime, 0, 0};
      link_.Send(spot.sendTo, spot.window, atoms.drop, words);
      entered = false;  // a dropped-on target gets no leave
      bool finished = false;
      DWORD finishedEffect = DROPEFFECT_NONE;
      cap = SteadyClock::now() + 10 * XdndLink::kStepTimeout;
      serve(SteadyClock::now() + XdndLink::kStepTimeout, false, &finished, &finishedEffect);
      done = finished ? finishedEffect : DROPEFFECT_NONE;
    }
  }
  leave();
  XSetSelectionOwner(display, atoms.selection, None, CurrentTime);
  XFlush(display);
  *effect = done;
  if (result < 0) return result;
  return done != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

}  // namespace lumira::com
