/*
 * Supplies the neutral fallback bodies of the listener interface, so a derived listener overrides
 * just the events it cares about. The void events leave their out-parameters untouched, and the
 * four that return a value give the answer that lets CRV_BeautyDialogDesignerListenerAccu carry on
 * to the next listener.
 */
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"

void CRV_BeautyDialogDesignerListener::OnNotifyPair(const CRV_Sender&, DWORD, DWORD) {}
void CRV_BeautyDialogDesignerListener::OnNotifyValue(const CRV_Sender&, DWORD) {}
void CRV_BeautyDialogDesignerListener::OnDialogSectionRead(const CRV_Sender&, const std::string&, CRVIniFileReader*) {}
void CRV_BeautyDialogDesignerListener::OnTemplateFilesOpened(const CRV_Sender&, CRVIniFileReader*,
                                                             CRVControlTemplateCacheEntry*,
                                                             CRVControlTemplateCacheEntry*) {}
// `control` is not written, so whatever the sender stored there before the call is still there
// afterwards.
void CRV_BeautyDialogDesignerListener::OnCreateUnknownObject(const CRV_Sender&, std::string, const RECT&, bool,
                                                             CWnd**) {}
// With no return value, `window` and `id` are the way back to the sender; both stay as they were
// here.
void CRV_BeautyDialogDesignerListener::OnCreateUnknownWindow(const CRV_Sender&, const std::string&,
                                                             const std::string&, const RECT&, bool, CWnd**, int*,
                                                             CRVControlTemplateCacheEntry*) {}
void CRV_BeautyDialogDesignerListener::OnDestroyUnknownObject(const CRV_Sender&, const std::string&, const RECT&,
                                                              bool) {}
// The accumulator stops at the first false, so a false default would let a listener that only
// wants other events veto the type.
bool CRV_BeautyDialogDesignerListener::OnAcceptControlType(const CRV_Sender&, const std::string&) { return true; }
void CRV_BeautyDialogDesignerListener::OnControlEntryAdded(const CRV_Sender&, const tagsRVBDDControlEntry&,
                                                           CRVIniFileReader*) {}
void CRV_BeautyDialogDesignerListener::OnBeforeCreateButton(const CRV_Sender&, tagsRVTemplate*, int*,
                                                            const std::string&) {}
void CRV_BeautyDialogDesignerListener::OnBeforeCreateLabel(const CRV_Sender&, tagsRVTemplate*, int*,
                                                           const std::string&) {}
void CRV_BeautyDialogDesignerListener::OnBeforeCreateEdit(const CRV_Sender&, tagsRVTemplate*, int*,
                                                          const std::string&) {}
void CRV_BeautyDialogDesignerListener::OnBeforeCreateSlider(const CRV_Sender&, tagsRVTemplate*, int*,
                                                            const std::string&) {}
void CRV_BeautyDialogDesignerListener::OnDesignLoaded(const CRV_Sender&, CRVIniFileReader*) {}
void CRV_BeautyDialogDesignerListener::OnDialogTextChanged(const CRV_Sender&, CWnd*) {}
void CRV_BeautyDialogDesignerListener::OnDialogActivated(const CRV_Sender&, CWnd*, UINT, CWnd*, BOOL) {}
// False also tells the sender that `result` was not filled in.
bool CRV_BeautyDialogDesignerListener::OnDialogMessage(const CRV_Sender&, LRESULT*, UINT, WPARAM, LPARAM) {
  return false;
}
// Empty counts as no answer, which keeps the query moving to the next listener.
std::string CRV_BeautyDialogDesignerListener::OnQueryText(const CRV_Sender&, DWORD, DWORD, DWORD) { return {}; }
// False adds nothing to the combined answer, where one true from another listener is enough.
bool CRV_BeautyDialogDesignerListener::OnToolTipText(const CRV_Sender&, UINT, NMHDR*, LRESULT*) { return false; }
