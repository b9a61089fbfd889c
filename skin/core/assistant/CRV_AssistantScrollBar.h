#pragma once
// A skinned scroll bar of an assistant panel's viewport.

#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

class CRV_AssistantScrollBar : public CRV_ScrollBar {
 public:
  explicit CRV_AssistantScrollBar(CRV_AssistantOptions* options);
  ~CRV_AssistantScrollBar() override;

  using CRV_ScrollBar::Create;
  // A "SCROLLBAR" window of that style, rectangle, parent and control id.
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};
