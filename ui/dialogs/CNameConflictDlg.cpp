#include "ui/dialogs/CNameConflictDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr int kNameConflictUnnamedStaticId = 0xFFFF;

DialogItemDescription NameConflictItem(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

void EnsureNameConflictTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CNameConflictDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 260, d.cy = 110;
  d.title = "Info";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      NameConflictItem("Static", SS_ICON, 7, 7, 21, 20, CNameConflictDlg::kInfoIconId, ""),
      NameConflictItem("Static", SS_LEFT, 36, 7, 217, 16, kNameConflictUnnamedStaticId,
           "The same file names already exist in the target directory."),
      NameConflictItem("Static", SS_LEFT, 36, 27, 217, 48, kNameConflictUnnamedStaticId,
           "Note: To avoid name conflicts, use the \"Automatic folder\" options in the \"Import\" dialog. You can "
           "also enter a new name for your images in the \"File name\" field (images will be numbered "
           "automatically)."),
      NameConflictItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 95, 89, 50, 14, CNameConflictDlg::kOverwrite, "Overwrite"),
      NameConflictItem("Button", WS_TABSTOP, 149, 89, 50, 14, CNameConflictDlg::kSkip, "Skip"),
      NameConflictItem("Button", WS_TABSTOP, 203, 89, 50, 14, IDCANCEL, "Cancel"),
      TemplateItem("Static", 0, 0, 80, 260, 1, CTessoDlg::kFramePlaceholderId, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CNameConflictDlg::kTemplateId, d.Build());
}

}  // namespace

CNameConflictDlg::CNameConflictDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureNameConflictTemplate();
  SetHelpName("NameConflict");
}

BOOL CNameConflictDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (CWnd* icon = GetDlgItem(kInfoIconId))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)), 0);
  return TRUE;
}

BOOL CNameConflictDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kOverwrite || id == kSkip || id == kRename)) {
    EndDialog(id);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_dialogs_CNameConflictDlg();
void DialogTemplateBuilder_ui_dialogs_CNameConflictDlg() { EnsureNameConflictTemplate(); }
