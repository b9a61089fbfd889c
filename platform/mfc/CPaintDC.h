#pragma once
// A device context for WM_PAINT: BeginPaint on construction, EndPaint on
// destruction.

#include "platform/mfc/CDC.h"
#include "platform/user/UserTypes.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
