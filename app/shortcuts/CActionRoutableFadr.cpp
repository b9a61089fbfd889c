#include "app/shortcuts/CActionRoutableFadr.h"

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"

namespace {

struct ControlSearch {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindControl(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<ControlSearch*>(param);
  if (GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

void CActionRoutableFadr::Execute(int mode, HWND window) {
  if (!(mode & (KeyPressed | KeyRepeated)) || !m_divisor) return;
  HWND target = FindTargetWindow(m_commandId, window);
  if (!target) return;
  ControlSearch search{m_commandId};
  EnumChildWindows(target, FindControl, reinterpret_cast<LPARAM>(&search));
  auto* fader = dynamic_cast<CRV_Fader*>(CWnd::FromHandlePermanent(search.found));
  if (!fader) return;
  const long minimum = fader->GetMinimum();
  const long maximum = fader->GetMaximum();
  const long value = fader->GetValue() + (maximum - minimum) / m_divisor;
  if (value < minimum || value > maximum) return;
  fader->SetValue(value, true, false);
}
