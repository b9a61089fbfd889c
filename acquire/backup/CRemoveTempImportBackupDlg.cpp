#include "acquire/backup/CRemoveTempImportBackupDlg.h"

#include <algorithm>

#include "files/paths/FileSizeText.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr char kDialogSection[] = "RemoveTempImportDialog";
constexpr int kRadios[] = {CRemoveTempImportBackupDlg::kShowFilesRadio, CRemoveTempImportBackupDlg::kDeleteOldestRadio, CRemoveTempImportBackupDlg::kBurnRadio, CRemoveTempImportBackupDlg::kSettingsRadio};

DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

void EnsureRemoveTempImportBackupTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CRemoveTempImportBackupDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Authorize backup copies of imported photos", 300, 236);
  const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  const DWORD hint = SS_LEFT;
  d.items = {
      Item("Static", SS_ICON, 7, 7, 21, 20, CRemoveTempImportBackupDlg::kIcon, ""),
      Item("Static", SS_LEFT, 36, 7, 257, 40, CRemoveTempImportBackupDlg::kMessage, ""),
      Item("Static", SS_LEFT, 36, 49, 257, 18, 5318,
           "If you wish to delete copies of imported photos, select an action and click on OK, or click on cancel "
           "to discard the action."),
      Item("Static", SS_ETCHEDHORZ, 7, 70, 286, 1, 5424, ""),
      Item("Button", radio | WS_GROUP, 7, 76, 286, 10, CRemoveTempImportBackupDlg::kShowFilesRadio,
           "Show the files in explorer for deleting manually."),
      Item("Static", hint, 19, 88, 274, 16, 5319,
           "Hint: You can also search for this folder at any time via the menu command \"Show backups from "
           "import\" in the \"Protection\" menu."),
      Item("Button", radio, 7, 108, 286, 10, CRemoveTempImportBackupDlg::kDeleteOldestRadio, ""),
      Item("Static", hint, 19, 120, 274, 8, 5321, "Warning: This process cannot be undone."),
      Item("Button", radio, 7, 132, 286, 10, CRemoveTempImportBackupDlg::kBurnRadio, "Burn imported photos as backup copies to CD/DVD."),
      Item("Static", hint, 19, 144, 274, 8, 5944,
           "Hint: The backup copies will then be automatically removed from the hard disk."),
      Item("Button", radio, 7, 156, 286, 10, CRemoveTempImportBackupDlg::kSettingsRadio, "Change settings for backup copies."),
      Item("Static", hint, 19, 168, 274, 16, 5945,
           "Hint: You can access these settings at any time via \"File -> Settings -> Database\"."),
      Item("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 196, 180, 10, CRemoveTempImportBackupDlg::kDontShow, "Don't show this message again!"),
      Item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 189, 215, 50, 14, IDOK, "OK"),
      Item("Button", WS_TABSTOP, 243, 215, 50, 14, IDCANCEL, "Cancel"),
      TemplateItem("Static", 0, 0, 208, 300, 1, CTessoDlg::kFramePlaceholderId, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CRemoveTempImportBackupDlg::kTemplateId, d.Build());
}

CString RemoveTempImportBackupSizeText(uint64_t size) {
  CString text;
  FormatFileSize(static_cast<int64_t>(std::min<uint64_t>(size, INT64_MAX)), text);
  return text;
}

}  // namespace

CRemoveTempImportBackupDlg::CRemoveTempImportBackupDlg(const CString& message, uint64_t amount, uint64_t total,
                                                       CWnd* parent, int situation)
    : CTessoDlg(kTemplateId, parent),
      m_message(message),
      m_amountText(RemoveTempImportBackupSizeText(amount)),
      m_totalText(RemoveTempImportBackupSizeText(total)),
      m_situation(situation) {
  EnsureRemoveTempImportBackupTemplate();
  SetHelpName("RemoveTemporaryImportBackup");
}

const char* CRemoveTempImportBackupDlg::DontShowKey(int situation) {
  switch (situation) {
    case 1:
      return "DontShowNoSpaceForImport";
    case 2:
      return "DontShowNoSpaceForTempBackup";
    default:
      return "DontShowTempBackupExceedsSize";
  }
}

BOOL CRemoveTempImportBackupDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kMessage, m_message);
  CString oldest;
  oldest.Format("Automatically delete the oldest photos (%s of in total %s)", m_amountText.GetString(),
                m_totalText.GetString());
  SetDlgItemText(kDeleteOldestRadio, oldest);
  if (CWnd* icon = GetDlgItem(kIcon))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)), 0);
  for (int radio : kRadios) CheckDlgButton(radio, radio == kRadios[m_choice] ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CRemoveTempImportBackupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kDontShow && HIWORD(wParam) == BN_CLICKED) {
    CRegBOOL dontShow(kDialogSection, DontShowKey(m_situation), FALSE, 0);
    dontShow = IsDlgButtonChecked(kDontShow) == BST_CHECKED;
    dontShow.Save();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CRemoveTempImportBackupDlg::OnOK() {
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kRadios[i]) == BST_CHECKED) m_choice = i;
  CTessoDlg::OnOK();
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_acquire_backup_CRemoveTempImportBackupDlg();
void DialogTemplateBuilder_acquire_backup_CRemoveTempImportBackupDlg() { EnsureRemoveTempImportBackupTemplate(); }
