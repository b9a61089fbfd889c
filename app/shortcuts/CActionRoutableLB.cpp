#include "app/shortcuts/CActionRoutableLB.h"

#include "app/shortcuts/INavigationKeyList.h"
#include "platform/mfc/CWnd.h"

void CActionRoutableLB::Execute(int mode, HWND window) {
  if (!(mode & (KeyPressed | KeyRepeated))) return;
  HWND target = FindTargetDialog(window);
  if (!target) target = window;
  CWnd* object = CWnd::FromHandlePermanent(target);
  INavigationKeyList* list = dynamic_cast<INavigationKeyList*>(object);
  if (!list)
    if (auto* host = dynamic_cast<INavigationKeyListHost*>(object)) list = host->GetNavigationKeyList();
  if (list) list->OnNavigationKey(m_navigationKey, mode != KeyPressed);
}
