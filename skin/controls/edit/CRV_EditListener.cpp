/*
 * Gives each edit event an empty default body, so a listener overrides just the events it needs
 * and ignores the rest.
 */
#include "skin/controls/edit/CRV_EditListener.h"

void CRV_EditListener::OnEditChanged(const CRV_Sender&) {}
void CRV_EditListener::OnEditValueSet(const CRV_Sender&) {}
void CRV_EditListener::OnEditSetFocus(const CRV_Sender&) {}
void CRV_EditListener::OnEditEnable(const CRV_Sender&, bool) {}
void CRV_EditListener::OnEditDestroy(const CRV_Sender&) {}
void CRV_EditListener::OnEditKillFocus(const CRV_Sender&) {}
