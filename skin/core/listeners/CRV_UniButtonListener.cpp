/*
 * Supplies a body for every button event, so a listener overrides just the ones it needs. The
 * three boolean answers match the neutral results that CRV_ListenerAccu::Fire starts from.
 */
#include "skin/core/listeners/CRV_UniButtonListener.h"

bool CRV_UniButtonListener::OnButtonPreTranslate(const CRV_Sender&, MSG*) { return false; }
void CRV_UniButtonListener::OnButtonMouseMove(const CRV_Sender&, const CPoint&) {}
void CRV_UniButtonListener::OnButtonMouseEnter(const CRV_Sender&, const CPoint&, UINT) {}
void CRV_UniButtonListener::OnButtonMouseLeave(const CRV_Sender&) {}
void CRV_UniButtonListener::OnButtonDown(const CRV_Sender&, UINT, const CPoint&) {}
// This event is delivered as an AllEvent, where a single false ends the delivery and blocks the
// press.
bool CRV_UniButtonListener::OnButtonMayPress(const CRV_Sender&, UINT, const CPoint&) { return true; }
void CRV_UniButtonListener::OnButtonUp(const CRV_Sender&, UINT, const CPoint&) {}
void CRV_UniButtonListener::OnButtonClicked(const CRV_Sender&, UINT, const CPoint&) {}
void CRV_UniButtonListener::OnButtonDoubleClick(const CRV_Sender&, UINT, const CPoint&) {}
void CRV_UniButtonListener::OnButtonRightDown(const CRV_Sender&, UINT, const CPoint&) {}
void CRV_UniButtonListener::OnButtonRightUp(const CRV_Sender&, UINT, const CPoint&) {}
void CRV_UniButtonListener::OnButtonDraw(const CRV_Sender&, CDC*, const CRect&) {}
void CRV_UniButtonListener::OnButtonSetFocus(const CRV_Sender&, CWnd*) {}
void CRV_UniButtonListener::OnButtonKillFocus(const CRV_Sender&, CWnd*) {}
// False leaves an AnyEvent result as it is, so a true from another listener still stands.
bool CRV_UniButtonListener::OnButtonMoved(const CRV_Sender&, int, int) { return false; }
