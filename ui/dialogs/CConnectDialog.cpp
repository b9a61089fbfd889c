#include "ui/dialogs/CConnectDialog.h"

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr int kUnnamedStaticId = 0xFFFF;

DialogItemDescription ConnectItem(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

// The dialog's template, unless the program's resources bring their own.
void EnsureConnectTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CConnectDialog::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 236, d.cy = 102;
  d.title = "Internet connection";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      ConnectItem("Static", SS_LEFT, 7, 7, 222, 24, CConnectDialog::kUpdaterTextId,
           "Tavik Software Updater can look for online function updates.\r\n\r\n"),
      ConnectItem("Static", SS_LEFT, 7, 33, 222, 16, kUnnamedStaticId,
           "Please connect to the internet now if you are not connected yet."),
      ConnectItem("Static", SS_LEFT, 7, 53, 222, 16, kUnnamedStaticId,
           "Then click \"Start inspection\" to look for updates."),
      ConnectItem("Button", WS_TABSTOP | BS_DEFPUSHBUTTON, 65, 81, 80, 14, IDOK, "Start inspection"),
      ConnectItem("Button", WS_TABSTOP, 149, 81, 80, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CConnectDialog::kTemplateId, d.Build());
}

}  // namespace

CConnectDialog::CConnectDialog(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureConnectTemplate();
  SetHelpName("CheckInternetConnection");
}

BOOL CConnectDialog::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Returning TRUE then lets the dialog manager pass the focus on to the
  // first button, so Enter starts the inspection.
  SetFocus();
  return TRUE;
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_dialogs_CConnectDialog();
void DialogTemplateBuilder_ui_dialogs_CConnectDialog() { EnsureConnectTemplate(); }
