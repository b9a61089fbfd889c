#pragma once
// The program's own connection to the X server for drag and drop with other
// programs. It keeps one window of its own that stands in for every window
// of the program (other programs send their drag messages to it through
// XdndProxy, and it is the source window of the program's own drags), the
// protocol's atoms, and the waiting that both sides need: every wait ends
// at a time-out, so a peer that never answers cannot hang the program.
// Used on the GUI thread only.

#include <chrono>
#include <memory>
#include <string>

#include "platform/com/XdndProtocol.h"

struct _XDisplay;
union _XEvent;

namespace lumira::com {

struct XdndAtoms {
  unsigned long aware, proxy, enter, position, status, leave, drop, finished;
  unsigned long selection, typeList, actionCopy, actionMove, actionLink, actionAsk, actionPrivate;
  unsigned long uriList, utf8Text, utf8String, plainText, targets, property;
  unsigned long wmState;  // on the windows a window manager manages: a program's own
};

// The atom of an action (0 for none) and the action of an atom; an action
// this side does not know reads as a copy, the protocol's fallback.
unsigned long AtomOfAction(const XdndAtoms& atoms, xdnd::Action action);
xdnd::Action ActionOfAtom(const XdndAtoms& atoms, unsigned long atom);

// One 32-bit value of a window's property; false when it has none.
bool ReadWindowWord(_XDisplay* display, unsigned long window, unsigned long property, unsigned long type,
                    unsigned long& value);

class XdndLink {
 public:
  // How long a peer may take for one step (an answer, a conversion).
  static constexpr std::chrono::milliseconds kStepTimeout{3000};

  // Null when the X server named by `displayName` (null: $DISPLAY) cannot
  // be reached.
  static std::unique_ptr<XdndLink> Open(const char* displayName);
  ~XdndLink();
  XdndLink(const XdndLink&) = delete;
  XdndLink& operator=(const XdndLink&) = delete;

  _XDisplay* Connection() const { return display_; }
  unsigned long OwnWindow() const { return window_; }
  unsigned long Root() const;
  const XdndAtoms& Atoms() const { return atoms_; }

  // A client message of `type` to `to`, its window field `about` (the
  // window the message is about when it goes through a proxy).
  void Send(unsigned long to, unsigned long about, unsigned long type, const long words[5]);
  // The next event waiting or arriving before `deadline`; false when none.
  bool NextEvent(_XEvent& event, std::chrono::steady_clock::time_point deadline);
  // The bytes of XdndSelection as `type`, asked for with the drag's time
  // stamp: false when the owner refuses, sends more than the drop limit or
  // in increments, or does not answer within the step's time-out. Events
  // other than the answer stay queued.
  bool FetchSelection(unsigned long type, unsigned long time, std::string& bytes);
  // The pointer: root position, X's modifier and button mask and the
  // top-level window under it (0 over the bare root).
  struct Pointer {
    int x = 0, y = 0;
    unsigned int mask = 0;
    unsigned long child = 0;
  };
  Pointer QueryPointer();
  // True when the window on top at root X,Y is another program's: one that
  // a window manager manages or that takes drops, with none of the
  // program's windows (which name the link's window as their proxy) over
  // it there. False over the bare root and over windows of the desktop
  // that belong to no program (a compositor's overlay, which takes no
  // input there).
  bool OtherProgramAt(int x, int y);

 private:
  XdndLink() = default;
  bool HasProperty(unsigned long window, unsigned long property);
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  XdndAtoms atoms_{};
};

}  // namespace lumira::com
