#include "skin/core/dialogs/CaptionLabelLink.h"

#include "skin/controls/label/IRVCaptionHost.h"

void CaptionLabelLink::OnDialogTextChanged(const CRV_Sender&, CWnd* dialog) { m_label->OnDialogTextChanged(dialog); }

void CaptionLabelLink::OnDialogActivated(const CRV_Sender&, CWnd*, UINT state, CWnd*, BOOL) {
  m_label->OnDialogActivate(state);
}
