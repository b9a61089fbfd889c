#pragma once
// One pane of the splitter: a child window that hosts an existing window
// (typically a browser list box) and keeps it sized to the whole pane.

#include "platform/mfc/CWnd.h"

class IUnhandledMsgDst;

class CRvSplitterView : public CWnd {
 public:
  CRvSplitterView() = default;
  ~CRvSplitterView() override;

  // Makes this view the window's parent (a tree-list box moves its control
  // window too) and lays it out; null hosts nothing.
  void SetHostedWindow(CWnd* window);
  // The hosted window while it lives: its creator may end it (and delete
  // its object) without telling the view.
  CWnd* GetHostedWindow() const;
  void SetMessageHook(IUnhandledMsgDst* hook) { m_hook = hook; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void Layout();

  CWnd* m_hosted = nullptr;
  // Its window when it was handed over: the object is used only while this
  // window still stands for it.
  HWND m_hostedWnd = nullptr;
  IUnhandledMsgDst* m_hook = nullptr;
};
