/*
 * Fills a dialog with a message and four ways to make room, and remembers the chosen one for the
 * caller to read after it closes. Sizes are turned into text when the dialog is built and shown
 * when it opens. The choice is an index into one table of radio buttons, used both to set and to
 * read them. The do-not-show tick takes a separate path: it is written to the settings on each
 * click, under a key chosen by the situation.
 */
#include "acquire/backup/CRemoveTempImportBackupDlg.h"

#include <algorithm>

#include "files/paths/FileSizeText.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {


constexpr char kDialogSection[] = "RemoveTempImportDialog";
// The order must match the Choice values, since the position in this table is the choice.
constexpr int kRadios[] = {CRemoveTempImportBackupDlg::kShowFilesRadio, CRemoveTempImportBackupDlg::kDeleteOldestRadio, CRemoveTempImportBackupDlg::kBurnRadio, CRemoveTempImportBackupDlg::kSettingsRadio};

CString RemoveTempImportBackupSizeText(uint64_t size) {
  CString text;
  // Sizes above the signed range are capped, as the cast would otherwise turn them negative.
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
  // The initial choice is 1, so the delete-oldest button starts checked and the other three are
  // cleared.
  for (int radio : kRadios) CheckDlgButton(radio, radio == kRadios[m_choice] ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CRemoveTempImportBackupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kDontShow && HIWORD(wParam) == BN_CLICKED) {
    // Saved on the click and not on OK, so the tick holds even if the dialog is then cancelled.
    CRegBOOL dontShow(kDialogSection, DontShowKey(m_situation), FALSE, 0);
    dontShow = IsDlgButtonChecked(kDontShow) == BST_CHECKED;
    dontShow.Save();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CRemoveTempImportBackupDlg::OnOK() {
  // Read before the base class ends the dialog, while the buttons still exist. If none is checked,
  // the earlier choice stays.
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kRadios[i]) == BST_CHECKED) m_choice = i;
  CTessoDlg::OnOK();
}
