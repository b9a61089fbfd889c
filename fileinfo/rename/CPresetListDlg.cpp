/*
 * Lets the user add, delete and edit rename presets. The list box holds only the names, while the
 * masks stay in the preset store, which is open from construction to destruction. One index
 * remembers whose mask is in the edit box, and the typed text is stored under that name before
 * another preset is shown or the dialog is confirmed.
 */
#include "fileinfo/rename/CPresetListDlg.h"

#include "fileinfo/rename/CNewMNameDlg.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kNewMaskText = 59752;

}  // namespace

CPresetListDlg::CPresetListDlg(CWnd* parent, const char* path) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("Rename_PresetList");
  m_presets.Open(path);
}

CPresetListDlg::~CPresetListDlg() { m_presets.Close(); }

void CPresetListDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_BTN_NEW", kNewId, nullptr, nullptr);
  RegisterControl("IDC_BTN_DEL", kDeleteId, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX1", kMenuBoxId, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX2", kMaskBoxId, nullptr, nullptr);
  RegisterControl("IDC_REN_EDIT_NMASK", kMaskId, nullptr, nullptr);
  RegisterControl("IDC_PLIST_LIST", kListId, nullptr, nullptr);
}

BOOL CPresetListDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_names.SubclassDlgItem(kListId, this);
  CString name, mask;
  for (bool more = m_presets.GetFirst(name, mask); more; more = m_presets.GetNext(name, mask)) m_names.AddString(name);
  if (m_names.GetCount() > 0) {
    m_names.SetCurSel(0);
    ShowEntry(0);
  }
  m_names.SetFocus();
  return FALSE;
}

// Must be given a valid index. It overwrites the edit box, so a pending edit has to be stored
// first.
void CPresetListDlg::ShowEntry(int index) {
  CString name, mask;
  m_names.GetText(index, name);
  m_presets.Lookup(name, mask);
  SetDlgItemText(kMaskId, mask);
  m_edited = index;
}

void CPresetListDlg::StoreEditedMask() {
  // Nothing is stored when no preset is being shown, which -1 stands for.
  if (m_edited < 0 || m_edited >= m_names.GetCount()) return;
  CString name, mask;
  m_names.GetText(m_edited, name);
  GetDlgItemText(kMaskId, mask);
  // An emptied or broken mask cannot be kept; the preset keeps its old one.
  m_presets.Set(name, mask);
  m_edited = -1;
}

void CPresetListDlg::OnSelChange() {
  StoreEditedMask();
  const int index = m_names.GetCurSel();
  if (index >= 0) ShowEntry(index);
}

void CPresetListDlg::OnNew() {
  StoreEditedMask();
  CNewMNameDlg ask(this);
  if (ask.DoModal() != IDOK) return;
  const CString text = ProgramText(kNewMaskText, "Enter a new mask here.");
  // If the store refuses the name, the list stays as it is.
  if (!m_presets.Set(ask.m_name, text)) return;
  // A name already in the list is selected again and not added twice; its mask is now the prompt
  // text.
  int index = m_names.FindStringExact(-1, ask.m_name);
  if (index < 0) index = m_names.AddString(ask.m_name);
  m_names.SetCurSel(index);
  ShowEntry(index);
  if (CWnd* edit = GetDlgItem(kMaskId)) {
    edit->SetFocus();
    SendDlgItemMessage(kMaskId, EM_SETSEL, 0, -1);
  }
}

void CPresetListDlg::OnDelete() {
  const int index = m_names.GetCurSel();
  if (index < 0) return;
  CString name;
  m_names.GetText(index, name);
  m_presets.Remove(name);
  m_names.DeleteString(static_cast<UINT>(index));
  // The text in the edit box belonged to the deleted preset and is not stored.
  m_edited = -1;
  const int count = m_names.GetCount();
  if (count > 0) {
    // The next preset moves up into the gap. Of three, deleting index 1 selects 1 again; deleting
    // index 2, the last, also selects 1.
    const int next = index < count ? index : count - 1;
    m_names.SetCurSel(next);
    ShowEntry(next);
  } else {
    SetDlgItemText(kMaskId, "");
  }
}

void CPresetListDlg::OnOK() {
  StoreEditedMask();
  CTessoDlg::OnOK();
}

void CPresetListDlg::OnCancel() {
  // Drops the changes before the destructor closes the store.
  m_presets.Discard();
  CTessoDlg::OnCancel();
}

BOOL CPresetListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Only a change made by the user arrives here, since SetCurSel sends no such notice; that is why
  // the other methods call ShowEntry themselves.
  if (id == kListId && code == LBN_SELCHANGE) {
    OnSelChange();
    return TRUE;
  }
  if (id == kNewId && code == BN_CLICKED) {
    OnNew();
    return TRUE;
  }
  if (id == kDeleteId && code == BN_CLICKED) {
    OnDelete();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}
