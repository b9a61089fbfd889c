#include "navigator/base/CNavigatorFooter.h"

#include "navigator/base/NavigatorTemplates.h"

CNavigatorFooter::CNavigatorFooter(UINT dialogId, CWnd* parent)
    : CRVTessoDialog(dialogId, parent), m_dialogId(dialogId) {
  EnsureNavigatorTemplate(dialogId);
}
