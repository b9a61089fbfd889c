#pragma once
// A device context over a window's client area for the object's lifetime.

#include "platform/mfc/CDC.h"

class CWnd;

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
