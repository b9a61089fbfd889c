#include "navigator/optimize/COptimizationDlg.h"

#include "navigator/base/NavigatorTemplates.h"
#include "platform/user/User.h"

COptimizationDlg::COptimizationDlg(UINT templateId, CWnd* parent, const char* helpName)
    : CRVTessoDialog(templateId, parent), m_helpName(helpName) {
  EnsureNavigatorTemplate(templateId);
  SetHelpName(helpName);
}

LRESULT COptimizationDlg::HandleKeyMessage(const MSG& message) {
  if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
    m_escape.ForEachLocked([](IOptimizationDlg* listener) { listener->OnEscapePressed(); });
    return 1;
  }
  return CRVTessoDialog::HandleKeyMessage(message);
}
