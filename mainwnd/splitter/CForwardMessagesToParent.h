#pragma once
// Passes the keys, commands, wheel turns and list drops that the splitter's
// windows leave unhandled on to the window that holds the splitter frame, so
// that a list inside the splitter behaves as a control of the dialog.

#include "ui/splitter/IUnhandledMsgDst.h"

class CWnd;

class CForwardMessagesToParent : public IUnhandledMsgDst {
 public:
  // Private messages that go up as well: the list drops and the two
  // list-area requests.
  static constexpr UINT kListDropMessage = 1246;
  static constexpr UINT kListDropExternalMessage = 1247;
  static constexpr UINT kAreaRequestFirst = 1360;
  static constexpr UINT kAreaRequestSecond = 1361;

  // `frame` is the window whose parent receives the messages; not owned.
  explicit CForwardMessagesToParent(CWnd* frame) : m_frame(frame) {}

  bool OnUnhandledMessage(HWND window, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override {
    return HandleUnhandled(window, result, message, wParam, lParam);
  }
  bool HandleUnhandled(HWND window, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);
  // A window that takes the messages in place of the frame's parent (a
  // splitter inside a child dialog passes them past it); null: the parent.
  void SetTarget(CWnd* target) { m_target = target; }

 private:
  CWnd* m_frame;
  CWnd* m_target = nullptr;
};
