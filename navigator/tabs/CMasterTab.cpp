#include "navigator/tabs/CMasterTab.h"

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
