#include "navigator/tabs/CMasterTab.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"

CMasterTab::CMasterTab(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {}

bool CMasterTab::CreateTab(CWnd* parent) { return Create(GetDialogId(), parent) != FALSE; }

LRESULT CMasterTab::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == kDropMessage || message == kDropDoneMessage) {
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) return parent->SendMessage(message, wParam, lParam);
  }
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}

bool CMasterTab::SetDestinationToggle(bool shown) {
  const bool before = IsUniButtonItemChecked(static_cast<int>(kDestinationToggle)) != 0;
  if (before == shown) return before;
  ShowDestinationToggle(shown);
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg()) window->SetAlbumMode(shown);
  return before;
}

void CMasterTab::ShowDestinationToggle(bool shown) {
  if (GetSafeHwnd()) CheckUniButtonItem(static_cast<int>(kDestinationToggle), shown ? TRUE : FALSE, TRUE);
}

// The main window's state decides, not the button's, so that a toggle that
// checks itself on a click cannot turn the panel the wrong way.
void CMasterTab::OnDestinationToggle() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!window) return;
  window->SetAlbumMode(!window->IsAlbumMode());
  ShowDestinationToggle(window->IsAlbumMode());
}

BOOL CMasterTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A skinned button also reports its press and release; the click is code 0.
  if (LOWORD(static_cast<DWORD>(wParam)) == kDestinationToggle && HIWORD(static_cast<DWORD>(wParam)) == 0) {
    OnDestinationToggle();
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
