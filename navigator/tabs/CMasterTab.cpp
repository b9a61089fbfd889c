#include "navigator/tabs/CMasterTab.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

void EnsureTabTemplate(UINT templateId) {
  auto& table = lumira::user::ResourceTable::Instance();
  if (table.Find(lumira::user::ResourceTable::Kind::Dialog, templateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_CLIPCHILDREN;
  d.cx = 400;
  d.cy = 60;
  table.Register(lumira::user::ResourceTable::Kind::Dialog, templateId, d.Build());
}

}  // namespace

CMasterTab::CMasterTab(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent), m_templateId(templateId) {
  EnsureTabTemplate(templateId);
}

bool CMasterTab::CreateTab(CWnd* parent) { return Create(m_templateId, parent) != FALSE; }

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
