#pragma once
// Drags from other programs onto the program's windows. Every top-level
// window names the link's window as its XDND proxy; the messages arriving
// there are answered here on the GUI thread: the window under the pointer
// and its registered drop target (RegisterDragDrop) get DragEnter,
// DragOver, DragLeave and Drop as OLE would call them, with the dragged
// files (text/uri-list) as a file list in drive form, or dragged text, and
// the Ctrl and Shift keys of the moment. The target's effect is answered as
// the matching action. The dragged data is fetched once, when the pointer
// first reaches a registered target, because the program's targets judge a
// drag by its files from DragEnter on. The link is read only when its
// connection has something to read.

#include <atomic>
#include <memory>

#include "platform/kernel/MessageSource.h"

union _XEvent;

namespace lumira::display {
class ConnectionWatch;
}

namespace lumira::com {

class XdndLink;

class XdndTarget : public platform::MessageSource {
 public:
  explicit XdndTarget(XdndLink& link);
  // Leaves a drag in progress.
  ~XdndTarget() override;
  XdndTarget(const XdndTarget&) = delete;
  XdndTarget& operator=(const XdndTarget&) = delete;

  UINT StatusBits() const override { return QS_INPUT; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  // Answers the messages waiting on the link; makes no window message.
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  // One event of the link; false when it is none of the target's.
  bool Handle(const _XEvent& event);

  struct Session;

 private:
  void Enter(const long words[5]);
  void Position(unsigned long about, const long words[5]);
  void Leave(const long words[5]);
  void Drop(unsigned long about, const long words[5]);
  void EndSession();

  XdndLink& link_;
  std::unique_ptr<Session> session_;
  // The link's connection is read when the server sent something, never on
  // a clock: an idle program sleeps.
  std::atomic<bool> pending_{true};
  std::unique_ptr<display::ConnectionWatch> watch_;
};

}  // namespace lumira::com
