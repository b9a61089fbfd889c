#include "navigator/base/CNavigatorFooter.h"


CNavigatorFooter::CNavigatorFooter(UINT dialogId, CWnd* parent)
    : CRVTessoDialog(dialogId, parent), m_dialogId(dialogId) {}
