/*
 * Lists the backup candidates, lets the user give the selected rows one of four actions, and on OK
 * burns the files marked for burning and stores the actions. The rows come from the list passed to
 * the constructor or, without one, from the database. User input arrives in OnCommand and
 * WindowProc and ends in two refreshes: OnSelectionChanged for the action buttons and the
 * selection's size, UpdateSizes for the amount to burn and the disc counts. The complete-folder
 * mode is static in CYVBackupItem and outlives the dialog, so it is switched off at opening, after
 * OK and in the destructor.
 */
#include "burn/backup/CBackupDlg.h"

#include "app/shell/CShellIcon.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "app/shell/ShellIconCache.h"
#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/paths/FileSizeText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

using lumira::user::ResourceTable;

// The position in this array is the action's number: it is passed to SetActionOfSelection and
// compared with GetAction, so reordering the buttons changes what they do. The icons beside them
// follow the same order.
constexpr int kActionButtons[] = {CBackupDlg::kBurnNow, CBackupDlg::kRemindLater, CBackupDlg::kRemindWhenEdited, CBackupDlg::kNever};

}  // namespace

CBackupDlg::CBackupDlg(CBackupInfoListbox* source, BackupBurner burner, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_burner(std::move(burner)), m_source(source) {
  SetHelpName("Backup");
  // The dialog keeps its own reference to the source list until the destructor, so the list stays
  // valid whatever the caller releases meanwhile.
  if (m_source) m_source->AddRef();
  CBackupStatus::Database().EnsureOpen();
  m_cdFormat = ResourceText(kBackupCdText, "%i CD");
  m_dvdFormat = ResourceText(kBackupDvdText, "%i DVD");
}

CBackupDlg::~CBackupDlg() {
  CYVBackupItem::SetCompleteFolderMode(false);
  if (m_list) {
    // The window is destroyed while the dialog still holds its reference, so the list object
    // exists until its window is gone.
    if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
    m_list->Release();
  }
  if (m_source) m_source->Release();
}

void CBackupDlg::RegisterControls() {
  RegisterControl("IDC_LIST", kList, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
  RegisterControl("IDC_LISTBOX_STAT", kSelectionSize, nullptr, this);
  RegisterControl("IDC_SEL_ALL", kAll, nullptr, this);
  RegisterControl("IDC_SEL_NO", kNone, nullptr, this);
  RegisterControl("IDC_RADIO1", kBurnNow, nullptr, this);
  RegisterControl("IDC_RADIO2", kRemindLater, nullptr, this);
  // The names are not numbered like the actions: IDC_RADIO4 is the third action and IDC_RADIO5 the
  // fourth.
  RegisterControl("IDC_RADIO4", kRemindWhenEdited, nullptr, this);
  RegisterControl("IDC_RADIO5", kNever, nullptr, this);
  // The four icon ids must be consecutive, because OnInitDialog reaches them as kFirstIcon + i.
  RegisterControl("IDC_ICON_1", kFirstIcon, nullptr, this);
  RegisterControl("IDC_ICON_2", kFirstIcon + 1, nullptr, this);
  RegisterControl("IDC_ICON_3", kFirstIcon + 2, nullptr, this);
  RegisterControl("IDC_ICON_4", kFirstIcon + 3, nullptr, this);
  RegisterControl("IDC_FOLDER_COMPLETE", kCompleteFolders, nullptr, this);
  RegisterControl("IDC_BURN_DATA", kCd, nullptr, this);
  RegisterControl("IDC_BURN_DATA_DVD", kDvd, nullptr, this);
  RegisterControl("IDC_INFORMATION", kInformation, nullptr, this);
  RegisterControl("IDC_STATIC2", kText2, nullptr, this);
  RegisterControl("IDC_STATIC3", kText3, nullptr, this);
  RegisterControl("IDC_STATIC4", kSelection, nullptr, this);
}

BOOL CBackupDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  CYVBackupItem::SetCompleteFolderMode(false);
  m_list = new CBackupInfoListbox;
  // This reference is given back in the destructor, also when creating the window fails below.
  m_list->AddRef();
  RECT place{10, 20, 410, 162};
  MapDialogRect(m_hWnd, &place);
  if (m_list->CreateWithView(this, kList, place, 0, 0, 0) != 0 || !m_list->GetSafeHwnd()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (CRV_RVTLCView* view = m_list->GetView())
    if (HIMAGELIST icons = CSkinImageListMgr::GetInstance()->GetImageList(1))
      view->SetExpandButtonIcons(true, CImageList::FromHandle(icons));
  // Only the database path can end the dialog for lack of files; rows handed over by a source are
  // taken as they are.
  if (m_source) {
    m_list->TakeItemsFrom(*m_source);
  } else if (!m_list->FillFromDatabase()) {
    AskQuestion(ResourceText(17050, "No files have been imported or changed since the last backup."),
                MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int i = 0; i < 4; ++i)
    if (CShellIcon* icon = GetStockShellIcon(CYVBackupItem::kFirstActionIcon + i, false)) {
      if (CWnd* holder = GetDlgItem(kFirstIcon + i))
        holder->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon->GetIcon()), 0);
      icon->Release();
    }
  // The members must reach the controls first: UpdateSizes starts by reading the controls back and
  // would otherwise overwrite the initial choices with the state of untouched controls.
  UpdateData(FALSE);
  OnSelectionChanged();
  UpdateSizes();
  CenterWindow();
  return TRUE;
}

void CBackupDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kCompleteFolders, m_completeFolders);
  // The value is the position in the radio group: 0 for CD, 1 for DVD, which OnOK tests.
  DDX_Radio(dx, kCd, m_discKind);
}

void CBackupDlg::OnSelectionChanged() {
  if (!m_list) return;
  const bool any = m_list->GetFirstSelectedItem() != nullptr;
  int shared = -1;
  bool same = any;
  // Finds out whether the whole selection shares one action. Rows with actions 1 and 1 check the
  // second button; rows with 1 and 2 leave all four unchecked.
  for (CRV_RVTLCViewItem* at = m_list->GetFirstSelectedItem(); at; at = m_list->GetNextSelectedItem(at)) {
    auto* item = dynamic_cast<CYVBackupItem*>(at);
    const int action = item ? item->GetAction() : CYVBackupItem::kNoAction;
    if (shared == -1) shared = action;
    if (action != shared) same = false;
  }
  for (int i = 0; i < 4; ++i) {
    // Without a selection the buttons are disabled as well as unchecked, since there is no row an
    // action could apply to.
    if (CWnd* button = GetDlgItem(kActionButtons[i])) button->EnableWindow(any);
    CheckDlgButton(kActionButtons[i], same && shared == i ? BST_CHECKED : BST_UNCHECKED);
  }
  uint64_t size = 0;
  m_list->GetSelectionSize(size, m_completeFolders != 0);
  char text[64] = {};
  FormatFileSizeToBuffer(static_cast<int64_t>(size), text, sizeof text);
  SetDlgItemText(kSelectionSize, text);
}

void CBackupDlg::UpdateSizes() {
  // Reads the complete-folder box into its member first, because the size below depends on it.
  UpdateData(TRUE);
  uint64_t size = 0;
  if (m_list) m_list->GetSizeToBurn(size, m_completeFolders != 0);
  CString text;
  text.Format(ResourceText(kInformationText, "Please select if you want to burn to CD or DVD and press \"OK\" to "
                                             "finish. This starts the backup of the selected %i MB files.")
                  .GetString(),
              BackupMegabytes(size));
  SetDlgItemText(kInformation, text);
  SetBackupDiscTexts(*this, m_cdFormat, m_dvdFormat, size);
}

LRESULT CBackupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A changed check mark in the list alters what will be burned but not which rows are selected,
  // so only the sizes are refreshed.
  if (message == CTessoBaseListbox::kCheckChangedMessage) {
    UpdateSizes();
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

BOOL CBackupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // The list's notification has a code of its own, so it must be handled before the test for
  // BN_CLICKED, which passes all other codes to the base class.
  if (id == kList && code == CTessoBaseListbox::kSelectionChanged) {
    OnSelectionChanged();
    return TRUE;
  }
  if (code != BN_CLICKED) return CRVTessoDialog::OnCommand(wParam, lParam);
  if ((id == kAll || id == kNone) && m_list) {
    m_list->SelectAll(id == kAll);
    OnSelectionChanged();
    return TRUE;
  }
  if (id == kCompleteFolders && m_list) {
    // The order matters: the new state of the box goes into m_completeFolders, then into the
    // static mode, and only then are the rows redrawn and both sizes computed from it.
    UpdateData(TRUE);
    CYVBackupItem::SetCompleteFolderMode(m_completeFolders != 0);
    for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item)) m_list->RedrawItem(item);
    UpdateSizes();
    OnSelectionChanged();
    return TRUE;
  }
  for (int i = 0; i < 4; ++i)
    if (id == kActionButtons[i] && m_list) {
      m_list->SetActionOfSelection(i);
      OnSelectionChanged();
      // A new action can add files to the burn or remove them, so the totals change along with the
      // buttons.
      UpdateSizes();
      return TRUE;
    }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

void CBackupDlg::OnOK() {
  if (!UpdateData(TRUE) || !m_list) return;
  CFileInfoArray files;
  // When collecting fails the dialog stays open, with nothing burned and no action stored.
  if (!m_list->CollectFilesToBurn(files, m_completeFolders != 0)) return;
  if (files.GetCount() > 0) {
    // A failed burn keeps every file a candidate.
    if (BurnBackupDisc(*this, files, m_discKind == 1, m_burner) != 0) m_list->StoreActions();
  } else {
    // With nothing marked for burning there is no burn to wait for, so the other choices, such as
    // reminding later, are stored at once.
    m_list->StoreActions();
  }
  CYVBackupItem::SetCompleteFolderMode(false);
  // The dialog closes with IDOK after a failed burn too; the only difference is that the actions
  // were not stored.
  EndDialog(IDOK);
}
