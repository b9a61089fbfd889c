/*
 * Creates a modeless dialog that takes the mouse capture for as long as the object lives and gives
 * it back on destruction.
 */
#include "burn/dialogs/CBurnWaitDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CBurnWaitDlg::CBurnWaitDlg(CWnd* parent) {
  if (!Create(kTemplateId, parent)) return;
  CenterWindow(parent);
  ShowWindow(SW_SHOW);
  // Paints at once, without waiting for the message loop.
  UpdateWindow();
  ::SetCapture(GetSafeHwnd());
}

CBurnWaitDlg::~CBurnWaitDlg() {
  if (!GetSafeHwnd()) return;
  if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  DestroyWindow();
}
