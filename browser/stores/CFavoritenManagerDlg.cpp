/*
 * Lets the user rename and delete favourites in a list box and shows the path of the selected one.
 * Changes are made in the CFavoritenList directly, and Refill then rebuilds the rows from it. A
 * row number serves as the index of the favourite, so the list box must keep the rows in the order
 * they were added. Nothing here writes the settings.
 */
#include "browser/stores/CFavoritenManagerDlg.h"

#include "browser/stores/CFavoritenList.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/names/CFilenameDlg.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kUsageCategory = 15;
constexpr UINT kRenamePrompt = 62228;
constexpr UINT kRenameCaption = 62302;

CString ProductName() {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->GetProductName() : CString();
}

}  // namespace

CFavoritenManagerDlg::CFavoritenManagerDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("FavoritenManager");
}

// May be called before or after the window exists: without a window, OnInitDialog fills the rows
// later. The list is not owned and has to outlive the dialog's use of it.
void CFavoritenManagerDlg::SetList(CFavoritenList* list) {
  m_list = list;
  if (m_hWnd) Refill(0);
}

void CFavoritenManagerDlg::RegisterControls() {
  RegisterControl("IDC_LIST_FAVORITEN", kListId, nullptr, nullptr);
  RegisterControl("IDC_RENAME", kRenameId, nullptr, nullptr);
  RegisterControl("IDC_DELETE", kDeleteId, nullptr, nullptr);
  RegisterControl("IDC_PATH_TEXT", kPathTextId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
}

BOOL CFavoritenManagerDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Must come before Refill, which does nothing while m_names has no window.
  m_names.SubclassDlgItem(kListId, this);
  Refill(0);
  static CCRMInt counter(kUsageCategory, "FavoritesEdit");
  ++counter;
  return TRUE;
}

void CFavoritenManagerDlg::Refill(int selection) {
  if (!m_names.m_hWnd) return;
  m_names.ResetContent();
  const int count = m_list ? m_list->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    char name[CFavoritenList::kMaxName] = {};
    m_list->GetName(i, name, sizeof name);
    m_names.AddString(name);
  }
  if (selection >= 0 && selection < count) m_names.SetCurSel(selection);
  // SetCurSel sends no LBN_SELCHANGE, so the path text has to be updated from here.
  OnSelectionChange();
}

void CFavoritenManagerDlg::OnSelectionChange() {
  // Without a selection the index is negative, so the path stays empty and the old text is
  // cleared.
  const int index = m_names.GetCurSel();
  char path[CFavoritenList::kMaxPath] = {};
  if (m_list && index >= 0) m_list->GetPath(index, path, sizeof path);
  SetDlgItemText(kPathTextId, path);
}

void CFavoritenManagerDlg::OnRename() {
  const int index = m_names.GetCurSel();
  if (!m_list || index < 0) return;
  char name[CFavoritenList::kMaxName] = {};
  m_list->GetName(index, name, sizeof name);
  CFilenameDlg dialog(name, this, false);
  dialog.SetPrompt(ProgramText(kRenamePrompt, "Please enter a new name for your favorite."));
  CString caption;
  caption.Format(ProgramText(kRenameCaption, "%s - Rename favorite:"), ProductName().GetString());
  dialog.SetCaption(caption);
  if (dialog.DoModal() != IDOK) return;
  m_list->SetEntry(index, nullptr, dialog.GetFileNameString());
  Refill(index);
}

void CFavoritenManagerDlg::OnDelete() {
  const int index = m_names.GetCurSel();
  if (!m_list || index < 0) return;
  m_list->Remove(index);
  Refill(0);
  const int count = m_list->GetCount();
  // The selection stays at the same position or moves to the new last row: of three favourites,
  // deleting index 0 selects 0, and deleting index 2 selects 1.
  Refill(count == 0 ? 0 : (index < count ? index : count - 1));
}

BOOL CFavoritenManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kListId && code == LBN_SELCHANGE) {
    OnSelectionChange();
    return TRUE;
  }
  if ((id == kListId && code == LBN_DBLCLK) || (id == kRenameId && code == BN_CLICKED)) {
    OnRename();
    return TRUE;
  }
  if (id == kDeleteId && code == BN_CLICKED) {
    OnDelete();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CFavoritenManagerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A parent gets WM_DESTROY while its child windows still exist, so the list box can still be
  // detached from m_names here.
  if (message == WM_DESTROY && m_names.m_hWnd) m_names.UnsubclassWindow();
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
