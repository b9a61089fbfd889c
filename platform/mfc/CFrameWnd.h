#pragma once
// A top-level window with a caption and a sizing frame. Like the class
// library's frames it owns itself: it is made with `new` (or by its runtime
// class) and deletes itself once its window is gone.

#include "platform/base/CObject.h"
#include "platform/mfc/CWnd.h"

class CFrameWnd : public CWnd {
 public:
  DECLARE_DYNAMIC(CFrameWnd)

  CFrameWnd() = default;
  using CWnd::Create;
  // `className` null: a class of the frame's own with no background brush.
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              DWORD exStyle = 0);

 protected:
  void PostNcDestroy() override;
};
