#include "skin/core/assistant/CRV_AssistantScrollBar.h"

// The options stay the assistant's: the bar keeps none of them.
CRV_AssistantScrollBar::CRV_AssistantScrollBar(CRV_AssistantOptions* /*options*/) {}

CRV_AssistantScrollBar::~CRV_AssistantScrollBar() = default;

bool CRV_AssistantScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CScrollBar::Create(style, rect, parent, id) != FALSE;
}
