#include "burn/dialogs/CBurnWaitDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureWaitTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CBurnWaitDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Please wait", 160, 40);
  d.items.push_back(TemplateItem("Static", WS_VISIBLE | SS_CENTER, 7, 14, 146, 12, -1, "Erasing the disc..."));
  table.Register(ResourceTable::Kind::Dialog, CBurnWaitDlg::kTemplateId, d.Build());
}

}  // namespace

CBurnWaitDlg::CBurnWaitDlg(CWnd* parent) {
  EnsureWaitTemplate();
  if (!Create(kTemplateId, parent)) return;
  CenterWindow(parent);
  ShowWindow(SW_SHOW);
  UpdateWindow();
  ::SetCapture(GetSafeHwnd());
}

CBurnWaitDlg::~CBurnWaitDlg() {
  if (!GetSafeHwnd()) return;
  if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  DestroyWindow();
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_burn_dialogs_CBurnWaitDlg();
void DialogTemplateBuilder_burn_dialogs_CBurnWaitDlg() { EnsureWaitTemplate(); }
