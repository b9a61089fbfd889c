#include "skin/controls/labeldlg/CRV_LabelDlgListenerAccu.h"

#include "skin/controls/labeldlg/CRV_LabelDlgListener.h"

CRV_LabelDlgListenerAccu::~CRV_LabelDlgListenerAccu() = default;

void CRV_LabelDlgListenerAccu::FireLabelDlgClosed(const CRV_Sender& sender) {
  Notify<CRV_LabelDlgListener>(CRV_LabelDlgListener::EVENT_CLOSED, m_guard, CRV_LabelDlgListener::EVENT_CLOSED,
                               [&](CRV_LabelDlgListener* l) { l->OnLabelDlgClosed(sender); });
}
