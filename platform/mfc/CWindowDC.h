#pragma once
// A device context over a whole window, frame included, for the object's lifetime.

#include "platform/mfc/CDC.h"

class CWnd;

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* window);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
