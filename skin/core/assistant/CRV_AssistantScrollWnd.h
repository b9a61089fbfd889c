#pragma once
// The viewport of a part that scrolls through skinned bars: a child of the
// part whose two bars are its siblings. It shrinks to leave room for the
// bars that are shown, and reports the bars it shows as its window style.

#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantScrollBar.h"

class CRV_AssistantScrollWnd : public CRV_AssistantBase {
 public:
  explicit CRV_AssistantScrollWnd(CRV_AssistantOptions* options);
  ~CRV_AssistantScrollWnd() override;

  CRV_AssistantBase* GetView() const { return m_view; }
  // The viewport takes the view's colour (red without view, so a missing
  // view shows).
  CRV_AssistantBase* SetView(CRV_AssistantBase* view);
  void RefreshColor();

  bool CreateScrollBars(const RECT& rect, CWnd* parent);
  // WS_HSCROLL in add and not in style shows and enables the horizontal
  // bar, WS_HSCROLL in remove and in style hides and disables it; WS_VSCROLL
  // likewise the vertical bar. True when a bar changed.
  bool ShowScrollBars(DWORD style, DWORD add, DWORD remove);
  void LayoutScrollBars(const RECT& rect);

  DWORD GetStyle() const override;
  // Bar 0 is the horizontal, 1 the vertical bar; other numbers do nothing.
  BOOL GetBarScrollInfo(int bar, SCROLLINFO* info);
  BOOL SetBarScrollInfo(int bar, SCROLLINFO* info);
  void SetBarScrollPos(int bar, int pos);
  bool IsOwnScrollBar(int bar, const CWnd* scrollBar) const;
  CRV_AssistantScrollBar* GetBar(int bar);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_AssistantBase* m_view = nullptr;
  CRV_AssistantScrollBar m_horizontal;
  CRV_AssistantScrollBar m_vertical;
};
