#include "navigator/base/CNavigatorHeader.h"

#include "navigator/base/CNavigatorElement.h"

CNavigatorHeader::CNavigatorHeader(UINT dialogId, CWnd* parent)
    : CRVTessoDialog(dialogId, parent), m_dialogId(dialogId) {}

LRESULT CNavigatorHeader::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardNavigatorMessage(GetParent(), message, wParam, lParam, &result)) return result;
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}
