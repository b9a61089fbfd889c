#pragma once
// Runs a property sheet modally with a script that acts from inside its
// modal loop, the way a user would: selecting pages, typing, pressing
// buttons.

#include <functional>

#include "platform/mfc/CPropertySheet.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace ui_test {

inline INT_PTR RunSheet(CPropertySheet& sheet, std::function<void()> script) {
  class CDriver : public CWnd {
   public:
    std::function<void()> work;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP + 9) {
        work();
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } driver;
  driver.work = std::move(script);
  driver.CreateEx(0, nullptr, "sheet driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
  driver.PostMessage(WM_APP + 9);
  const INT_PTR result = sheet.DoModal();
  driver.DestroyWindow();
  return result;
}

inline void PressButton(CWnd& owner, int id) { ::SendMessage(::GetDlgItem(owner.m_hWnd, id), BM_CLICK, 0, 0); }

inline void PressSheetButton(CPropertySheet& sheet, int id) {
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(sheet.m_hWnd, id)));
}

inline CString ItemText(CWnd& owner, int id) {
  CString text;
  owner.GetDlgItemText(id, text);
  return text;
}

}  // namespace ui_test
