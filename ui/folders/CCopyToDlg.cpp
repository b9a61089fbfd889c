/*
 * Runs the target folder dialog around m_destination, which holds the full path while the edit
 * part may show a shortened one. OnInitDialog fills the combo box and starts from the explorer's
 * folder; after that OnCommand turns selections, typing and focus changes into updates of the
 * member. Code that changes the combo box itself holds an UpdateScope, so that the resulting
 * notifications are not taken for input. OnOK creates the folder first and only then stores the
 * history, moves the explorer there and closes.
 */
#include "ui/folders/CCopyToDlg.h"

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/folders/IExplorerFolders.h"
#include "ui/folders/PathAutoComplete.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kFileNotFoundText = 12142;
constexpr UINT kInvalidPathText = 62108;
constexpr UINT kSelectFolderText = 33282;
constexpr UINT kFreeSpaceText = 33310;
constexpr int kMaxHistoryText = 260;
// The two FORCE_ON flags turn suggesting and appending on whatever the user's system-wide setting
// is, and FILESYS_ONLY limits the proposals to file system paths.
constexpr DWORD kAutoCompleteFlags = SHACF_FILESYS_ONLY | SHACF_AUTOSUGGEST_FORCE_ON | SHACF_AUTOAPPEND_FORCE_ON;
// DT_NOPREFIX keeps an ampersand in a folder name from being drawn as an underline.
constexpr UINT kEntryFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS;
constexpr UINT kWindowTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS;

CString Trimmed(CString path) {
  RvOSAL::RemoveTrailingBackslash(path);
  return path;
}

// FindFirstFile fails on a path that ends in a backslash, hence the trimming. A plain file of that
// name does not count.
bool IsExistingDestination(const CString& path) {
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(Trimmed(path), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// False when there is no configuration manager or the file did not open. FillHistory then falls
// back to the favourites, and SaveHistory writes nothing.
bool OpenSettings(CRVIniFile& file) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(file);
  return file.IsOpen();
}

// Marks a stretch in which the dialog changes the combo box. It counts depth instead of setting a
// flag, so the end of an inner scope does not let notifications through while an outer one still
// runs, and the destructor lowers the count on early returns too.
class UpdateScope {
 public:
  explicit UpdateScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~UpdateScope() { --m_depth; }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  int& m_depth;
};

CString KeyName(int index) {
  CString key;
  key.Format("Path_%d", index);
  return key;
}

}  // namespace

// Compares the whole path, ignoring case. An empty path passes, so callers test for that
// themselves.
bool IsRealFolderPath(const CString& path) {
  for (const char* pseudo : {"DRIVELIST\\", "upnp://", "wrkhistlist\\", "UNC_ROOT\\"})
    if (path.CompareNoCase(pseudo) == 0) return false;
  return true;
}

bool IsSameFolderPath(const CString& a, const CString& b) { return Trimmed(a).CompareNoCase(Trimmed(b)) == 0; }

void CCopyToDlg::CPathComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  // Without an owner-draw style there is nothing to paint here.
  if (!(GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) return;
  HDC dc = draw->hDC;
  const bool enabled = IsWindowEnabled();
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  CString text;
  UINT format = kEntryFormat;
  COLORREF foreground = enabled ? GetSysColor(COLOR_WINDOWTEXT) : RGB(128, 128, 128);
  // Keeps the text readable when its colour is the same as the window background.
  if (foreground == GetSysColor(COLOR_WINDOW)) foreground = RGB(192, 192, 192);
  COLORREF background = GetSysColor(COLOR_WINDOW);
  // itemID is unsigned and is -1 when no list entry is meant; the cast makes that negative, and
  // the window text is drawn instead.
  if (static_cast<int>(draw->itemID) >= 0) {
    if (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) GetLBText(static_cast<int>(draw->itemID), text);
    if (selected && enabled) {
      foreground = GetSysColor(COLOR_HIGHLIGHTTEXT);
      background = GetSysColor(COLOR_HIGHLIGHT);
    }
  } else {
    GetWindowText(text);
    format = kWindowTextFormat;
    foreground = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  }
  // A mere focus change skips the repainting, for which no entry text was fetched.
  if (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &draw->rcItem, brush);
    DeleteObject(brush);
    const COLORREF oldText = SetTextColor(dc, foreground);
    const COLORREF oldBack = SetBkColor(dc, background);
    RECT rect = draw->rcItem;
    ::DrawText(dc, text, text.GetLength(), &rect, format);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
  // DrawFocusRect inverts pixels, so the second call, when the focus leaves, removes the frame
  // again.
  if (draw->itemAction & ODA_FOCUS) DrawFocusRect(dc, &draw->rcItem);
}

CCopyToDlg::CCopyToDlg(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {
  SetHelpName("CopyTo");
}

CCopyToDlg::~CCopyToDlg() = default;

void CCopyToDlg::RegisterControls() {
  RegisterControl("IDC_PATH_DESTINATION", kPathId, &m_pathCombo, nullptr);
  RegisterControl("IDC_BROWSE", kBrowseId, nullptr, nullptr);
  RegisterControl("IDC_MOVE_FILES", kMoveId, nullptr, nullptr);
  RegisterControl("IDC_STC_DESTDIR", kTargetLabelId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
}

BOOL CCopyToDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // Subclassing is done only if the registered control has not been attached by now, since a
  // window can be attached only once.
  if (!m_pathCombo.m_hWnd) m_pathCombo.SubclassDlgItem(kPathId, this);
  if (CWnd* browse = GetDlgItem(kBrowseId)) {
    if (HICON icon = LoadIcon(nullptr, IDI_APPLICATION))
      browse->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  FillHistory();
  // The member has to be set before UpdateData(FALSE), because DoDataExchange shows it.
  m_destination = GetExplorerPath();
  UpdateData(FALSE);
  // Completion attaches to an edit window, so it gets the combo box's inner edit part and not the
  // combo box.
  if (CWnd* edit = GetEditPart()) EnableAutoComplete(edit->m_hWnd, kAutoCompleteFlags);
  ShowDestination(true);
  return TRUE;
}

void CCopyToDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Check(dx, kMoveId, m_move);
  // The edit part may show the destination shortened; the member holds
  // the whole text and is kept up to date by the combo box's notifications.
  if (!dx->m_bSaveAndValidate) ShowDestination(::GetFocus() != (GetEditPart() ? GetEditPart()->m_hWnd : nullptr));
}

CWnd* CCopyToDlg::GetEditPart() const { return m_pathCombo.m_hWnd ? m_pathCombo.GetDlgItem(kComboEditId) : nullptr; }

// Puts m_destination into the edit part, whole with the caret at its end for typing, or shortened
// to the control's width for reading. The member is left as it is in both cases.
void CCopyToDlg::ShowDestination(bool compact) {
  UpdateScope updating(m_updating);
  CWnd* edit = GetEditPart();
  if (!edit) return;
  if (!compact) {
    edit->SetWindowText(m_destination);
    edit->SendMessage(EM_SETSEL, m_destination.GetLength(), m_destination.GetLength());
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    return;
  }
  CRect rect;
  edit->GetClientRect(&rect);
  // PathCompactPath shortens in place, so it works on a copy.
  std::string shown = m_destination.GetString();
  CClientDC dc(edit);
  // The width is measured with the font selected into the device context, which therefore has to
  // be the edit part's own.
  HGDIOBJ old = ::SelectObject(dc.m_hDC, edit->GetFont());
  ::PathCompactPath(dc.m_hDC, shown.data(), static_cast<UINT>(rect.Width()));
  ::SelectObject(dc.m_hDC, old);
  // The shortening does not change the string's size, so c_str() is passed and the text ends at
  // the new terminator.
  edit->SetWindowText(shown.c_str());
}

// Null counts as an empty path. Before the combo box has a window only the member is set.
void CCopyToDlg::SetPath(const char* folder) {
  UpdateScope updating(m_updating);
  m_destination = folder ? folder : "";
  if (!m_pathCombo.m_hWnd) return;
  // Starting at -1 searches the whole list, and the comparison ignores case.
  const int index = m_pathCombo.FindStringExact(-1, m_destination);
  if (index >= 0)
    m_pathCombo.CComboBox::SetCurSel(index);
  else if (CWnd* edit = GetEditPart())
    edit->SetWindowText(m_destination);
}

std::vector<CString> CCopyToDlg::GetHistory() const {
  std::vector<CString> entries;
  if (!m_pathCombo.m_hWnd) return entries;
  for (int i = 0; i < m_pathCombo.GetCount(); ++i) {
    CString text;
    m_pathCombo.GetLBText(i, text);
    entries.push_back(text);
  }
  return entries;
}

// Rebuilds the list from the stored paths, read in the order Path_0, Path_1 and so on up to
// m_historySize. Empty and pseudo entries are skipped, and the favourite folders step in only when
// no stored path is left.
void CCopyToDlg::FillHistory() {
  UpdateScope updating(m_updating);
  m_pathCombo.ResetContent();
  CRVIniFile settings;
  if (OpenSettings(settings)) {
    for (int i = 0; i < m_historySize; ++i) {
      CString value = settings.GetString(m_historySection, KeyName(i), "");
      // Cuts a text of 260 or more characters to 259, which leaves room for the terminator within
      // 260.
      if (value.GetLength() >= kMaxHistoryText) value = value.Left(kMaxHistoryText - 1);
      if (!value.IsEmpty() && IsRealFolderPath(value)) m_pathCombo.AddString(value);
    }
  }
  if (m_pathCombo.GetCount() > 0) return;
  for (const CString& favourite : GetFavoriteFolders())
    if (!favourite.IsEmpty() && IsRealFolderPath(favourite)) m_pathCombo.AddString(favourite);
}

// A folder that is already listed keeps its place. A new one goes to the top, and entries are
// dropped from the bottom until m_historySize remain: with the default of 10, an eleventh entry
// pushes out the last one.
void CCopyToDlg::AddToHistory() {
  UpdateScope updating(m_updating);
  for (const CString& entry : GetHistory())
    if (IsSameFolderPath(entry, m_destination)) return;
  m_pathCombo.InsertString(0, m_destination);
  while (m_pathCombo.GetCount() > m_historySize) m_pathCombo.DeleteString(m_pathCombo.GetCount() - 1);
}

void CCopyToDlg::SaveHistory() {
  CRVIniFile settings;
  if (!OpenSettings(settings)) return;
  const std::vector<CString> entries = GetHistory();
  for (size_t i = 0; i < entries.size(); ++i)
    settings.WriteString(m_historySection, KeyName(static_cast<int>(i)), entries[i]);
  settings.Flush();
}

// The picker starts in the current destination if that exists, otherwise in the explorer's folder.
void CCopyToDlg::OnBrowse() {
  if (!IsExistingDestination(m_destination)) m_destination = GetExplorerPath();
  CDirDialog picker(m_destination, nullptr, 0, this);
  picker.SetTitle(ProgramText(kSelectFolderText, "Select a folder..."));
  picker.SetFreeSpaceFormat(ProgramText(kFreeSpaceText, "Free hard disk space") + " %d MB");
  if (picker.DoModal() != IDOK) return;
  m_destination = picker.GetPath();
  SetPath(m_destination);
  UpdateData(FALSE);
}

void CCopyToDlg::OnOK() {
  // Fetches only the move check box; the destination is already current through the notifications.
  UpdateData(TRUE);
  // The folder is created before anything is stored, so a path that cannot be made does not reach
  // the history. Returning without the base OnOK keeps the dialog open for a correction.
  if (!CreateFolderPathFromString(m_destination, true, nullptr)) {
    CString text;
    text.Format(ProgramText(kInvalidPathText, "Invalid path.\n\"%s\""), m_destination.GetString());
    InfoMessageBox(text, 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
    return;
  }
  AddToHistory();
  SaveHistory();
  SetExplorerPath(m_destination);
  CRVTessoDialog::OnOK();
}

// Handles the browse button and the path combo box and leaves the rest to the base class.
BOOL CCopyToDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kBrowseId && code == BN_CLICKED) {
    OnBrowse();
    return TRUE;
  }
  if (id != kPathId) return CRVTessoDialog::OnCommand(wParam, lParam);
  // Notifications caused by the dialog's own changes end here; otherwise a shortened text could
  // replace the full path in m_destination.
  if (m_updating > 0) return TRUE;
  switch (code) {
    case CBN_SELCHANGE: {
      const int index = m_pathCombo.CComboBox::GetCurSel();
      CString text;
      // GetLBTextLen returns a negative value on error, in which case the old destination stays.
      if (index < 0 || m_pathCombo.GetLBTextLen(index) < 0) {
        InfoMessageBox(ProgramText(kFileNotFoundText, "File not found."), 0, MB_OK, -1, this, nullptr);
        break;
      }
      m_pathCombo.GetLBText(index, text);
      m_destination = text;
      break;
    }
    case CBN_EDITCHANGE: {
      CString text;
      if (CWnd* edit = GetEditPart()) edit->GetWindowText(text);
      if (!text.IsEmpty()) {
        m_destination = text;
        break;
      }
      // Clearing the field brings the history and the explorer's folder back, so the destination
      // does not stay at the text typed before.
      FillHistory();
      m_destination = GetExplorerPath();
      ShowDestination(false);
      break;
    }
    case CBN_KILLFOCUS: {
      // The edit part showed the whole text while it had the focus.
      CString text;
      if (CWnd* edit = GetEditPart()) edit->GetWindowText(text);
      // The typed text has to be taken over before ShowDestination replaces it with the shortened
      // form.
      if (!text.IsEmpty()) m_destination = text;
      ShowDestination(true);
      break;
    }
    case CBN_SETFOCUS:
      ShowDestination(false);
      break;
    default:
      return CRVTessoDialog::OnCommand(wParam, lParam);
  }
  return TRUE;
}
