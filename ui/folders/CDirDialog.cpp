/*
 * Lets the user pick a folder from a list, a drive box or a typed path, in a dialog whose template
 * is built in memory from the option bits. DoModal settles the start folder, counts the optional
 * rows and builds the template; OnInitDialog then attaches the controls and opens the folder.
 * Folder changes go through NavigateTo, which sets m_current, refills the list and lets
 * OnFolderChange update m_path, the selection and the field. An empty m_current stands for the
 * list of drives. Internally paths have drive form; ShowInField and FieldPath convert to and from
 * the shown form.
 */
#include "ui/folders/CDirDialog.h"

#include <algorithm>
#include <cstring>

#include "foundation/paths/RvPathText.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShownPath.h"
#include "platform/files/Volumes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CListBox.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/folders/CDirEdit.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"

using namespace dirpath;

namespace {

constexpr UINT kOkText = 59691;
constexpr UINT kTitleText = 59692;
constexpr UINT kFilterText = 10173;
constexpr UINT kFilterHeadText = 10174;
constexpr UINT kNotValidFolderText = 10175;
constexpr UINT kInvalidDriveText = 10176;
constexpr UINT kIsFileText = 10177;
constexpr UINT kAskCreateText = 62295;
constexpr UINT kCannotCreateRemovable = 10169;
constexpr UINT kCannotCreateCdRom = 10170;
constexpr UINT kCannotCreateRemote = 10171;
constexpr UINT kCannotCreateOther = 10172;

// What a list entry stands for (its item data).
enum EntryKind : DWORD_PTR { kSubFolder = 0, kDrive = 1, kParent = 2, kFile = 3 };

// Template geometry, in dialog units; the rest is laid out in pixels.
constexpr short kDialogWidth = 280;
constexpr short kListTop = 24;
constexpr short kListHeight = 120;
constexpr short kRowHeightDu = 18;

// Not Text: inside the dialog that name is its text property.
CString DirText(UINT id, const char* fallback) { return ProgramText(id, fallback); }

// Takes copies because RemoveTrailingBackslash changes its argument. "C:\Music\" and "c:\music"
// count as the same.
bool SameFolderText(CString a, CString b) {
  RvOSAL::RemoveTrailingBackslash(a);
  RvOSAL::RemoveTrailingBackslash(b);
  return a.CompareNoCase(b) == 0;
}

// Returns the root with its trailing backslash: "C:\Music\Rock\" gives "C:\". For
// "\\server\share\dir\" the separators are found at 8 and 14, so the first 15 characters,
// "\\server\share\", are returned. A path with neither a drive nor a double backslash gives an
// empty string.
CString RootOf(const CString& folder) {
  if (folder.GetLength() >= 2 && folder[1] == ':') return folder.Left(2) + "\\";
  if (folder.Left(2) == "\\\\") {
    const int server = folder.Find('\\', 2);
    const int share = server < 0 ? -1 : folder.Find('\\', server + 1);
    return share < 0 ? folder + "\\" : folder.Left(share + 1);
  }
  return CString();
}

// Lists either the subfolders or the files that fit the mask, sorted without regard to case. The
// folder has to end in a backslash, because the mask is appended directly. A folder that cannot be
// read gives an empty list.
std::vector<CString> SortedNames(const CString& folder, bool folders, const CString& mask) {
  std::vector<CString> names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(folder + "*", &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const CString name(data.cFileName);
    if (name == "." || name == "..") continue;
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder != folders) continue;
    if (!folders) {
      // Leaves the wildcard matching to FindFirstFile by looking for the name among the results
      // for the mask. This walks the folder again for each file, up to the match.
      WIN32_FIND_DATA probe{};
      HANDLE match = FindFirstFile(folder + mask, &probe);
      bool matches = false;
      if (match != INVALID_HANDLE_VALUE) {
        do matches = name.CompareNoCase(probe.cFileName) == 0;
        while (!matches && FindNextFile(match, &probe));
        FindClose(match);
      }
      if (!matches) continue;
    }
    names.push_back(name);
  } while (FindNextFile(find, &data));
  FindClose(find);
  // Names that differ only in case compare as equal and keep the order in which they were found.
  std::stable_sort(names.begin(), names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return names;
}

lumira::user::DialogItemDescription DirItem(const char* className, DWORD style, short x, short y, short cx, short cy,
                                         int id, const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

}  // namespace

// Passes template id 0 to the base class, because DoModal supplies a template from memory. The
// filter text becomes the entries of the file type box.
CDirDialog::CDirDialog(const char* startFolder, const char* filterAddition, DWORD options, CWnd* parent)
    : CRVTessoDialog(0, parent),
      m_okText(DirText(kOkText, "Open")),
      m_title(DirText(kTitleText, "Select a folder")),
      m_path(startFolder ? startFolder : ""),
      m_options(NormalizeOptions(options)) {
  m_pParentWnd = parent;
  CString filter = filterAddition && *filterAddition ? DirText(kFilterHeadText, "Folder only|.|") + filterAddition
                                                     : DirText(kFilterText, "Folder only|.|All files|*.*||");
  // Pairs of name and mask, up to the empty entry that ends the list.
  int at = 0;
  // For "Folder only|.|All files|*.*||" the first round finds separators at 11 and 13 and stores
  // "Folder only" with ".", the second at 23 and 27 and stores "All files" with "*.*". The third
  // starts at 28, right on a separator, so nameEnd equals at and the loop ends. A missing
  // separator gives -1 and ends it too.
  while (at < filter.GetLength()) {
    const int nameEnd = filter.Find('|', at);
    if (nameEnd <= at) break;
    const int maskEnd = filter.Find('|', nameEnd + 1);
    const CString mask = maskEnd < 0 ? filter.Mid(nameEnd + 1) : filter.Mid(nameEnd + 1, maskEnd - nameEnd - 1);
    m_filters.push_back({filter.Mid(at, nameEnd - at), mask});
    if (maskEnd < 0) break;
    at = maskEnd + 1;
  }
}

CDirDialog::~CDirDialog() = default;

// Counts the options that take up a row at the bottom. Relayout places one row for each of these
// bits, so a new row needs a change in both methods.
int CDirDialog::RowCount() const {
  int rows = 0;
  for (WORD bit : {kShowPathRow, kShowFileTypes, kShowExtraRow, kShowFreeSpace1, kShowFreeSpace2})
    if (m_options & bit) ++rows;
  return rows;
}

// The order matters: the start folder may have to be created before ExistingStartFolder looks for
// it, and the row count has to be known before the template gets its height.
INT_PTR CDirDialog::DoModal() {
  if (m_options & kCreateStartFolder) CreateFolderPathFromString(m_path, true, nullptr);
  m_path = ExistingStartFolder(WithoutTrailingBackslash(m_path));
  if ((m_options & kShowExtraRow) && m_extraLabel.IsEmpty()) m_extraLabel = "EXTRA:";
  m_rowCount = RowCount();
  BuildTemplate();
  // The template lives in a member, so its bytes remain valid while the modal dialog uses them.
  InitModalIndirect(m_template.data(), m_pParentWnd);
  return CRVTessoDialog::DoModal();
}

// Creates all controls, including those whose rows are switched off, so later code can fetch them
// by id without a check. OnInitDialog hides the unwanted ones. The positions around y = 150 are
// provisional; Relayout moves those controls, but takes the button size, list top and left margin
// from here.
void CDirDialog::BuildTemplate() {
  // The buttons stand one above the other only when two or more rows give them the height. With
  // three rows the dialog is 24 + 120 + 7 + 3 * 18 = 205 units high.
  const int buttonLines = m_rowCount >= 2 && IsCancelShown() ? 2 : 1;
  const int lines = std::max(m_rowCount, buttonLines);
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
  d.cx = kDialogWidth;
  d.cy = static_cast<short>(kListTop + kListHeight + 7 + lines * kRowHeightDu);
  d.title = m_title.GetString();
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  // There is no LBS_SORT, so the list keeps the order FillList adds: parent, folders, files.
  const DWORD listStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                          ((m_options & kMultipleSelection) ? LBS_EXTENDEDSEL : 0);
  const short w = kDialogWidth - 14;
  d.items = {
      DirItem("Static", SS_LEFT, 7, 9, 40, 8, kDriveLabelId, "Look in:"),
      DirItem("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 7, w - 43, 120, kDriveComboId, ""),
      DirItem("ListBox", listStyle, 7, kListTop, w, kListHeight, kFolderListId, ""),
      DirItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 150, 150, 12, kPathFieldId, ""),
      DirItem("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 150, 150, 80, kFileTypesId, ""),
      DirItem("Static", SS_CENTER | SS_SUNKEN, 7, 150, 40, 10, kExtraLabelId, ""),
      DirItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 150, 100, 12, kExtraValueId, ""),
      DirItem("Static", SS_LEFT | SS_SUNKEN, 7, 150, 150, 10, kFreeSpace1Id, ""),
      DirItem("Static", SS_LEFT | SS_SUNKEN, 7, 150, 150, 10, kFreeSpace2Id, ""),
      DirItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 200, 150, 50, 14, kOwnOkId, m_okText.GetString()),
      DirItem("Button", WS_TABSTOP, 200, 168, 50, 14, IDCANCEL, "Cancel"),
  };
  m_template = d.Build();
}

// The path field and the list have to be attached first, because navigation and layout work
// through them. The file type and the drives also come before NavigateTo, which reads the one and
// selects in the other.
BOOL CDirDialog::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  SetWindowText(m_title);
  m_pathField = std::make_unique<CDirEdit>(*this);
  m_pathField->SubclassDlgItem(kPathFieldId, this);
  m_folderList.SubclassDlgItem(kFolderListId, this);

  CRect list;
  GetDlgItem(kFolderListId)->GetWindowRect(&list);
  ScreenToClient(&list);
  // The list's left edge in pixels becomes the margin for the whole layout. Until it is known,
  // Relayout does nothing.
  m_listIndent = list.left;
  m_halfIndent = m_listIndent / 2;

  if (!m_driveLabel.IsEmpty()) SetDlgItemText(kDriveLabelId, m_driveLabel);
  if (m_options & kHideCancel) GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
  GetDlgItem(kPathFieldId)->ShowWindow((m_options & kShowPathRow) ? SW_SHOW : SW_HIDE);
  GetDlgItem(kFileTypesId)->ShowWindow((m_options & kShowFileTypes) ? SW_SHOW : SW_HIDE);
  GetDlgItem(kExtraLabelId)->ShowWindow((m_options & kShowExtraRow) ? SW_SHOW : SW_HIDE);
  GetDlgItem(kExtraValueId)->ShowWindow((m_options & kShowExtraRow) ? SW_SHOW : SW_HIDE);
  GetDlgItem(kFreeSpace1Id)->ShowWindow((m_options & kShowFreeSpace1) ? SW_SHOW : SW_HIDE);
  GetDlgItem(kFreeSpace2Id)->ShowWindow((m_options & kShowFreeSpace2) ? SW_SHOW : SW_HIDE);
  SetDlgItemText(kExtraLabelId, m_extraLabel);
  SetDlgItemText(kExtraValueId, m_extraValue);
  SetDlgItemText(kFreeSpace1Id, m_freeSpace1);
  SetDlgItemText(kFreeSpace2Id, m_freeSpace2);

  HWND types = GetDlgItem(kFileTypesId)->m_hWnd;
  for (const FilterEntry& entry : m_filters)
    ::SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.GetString()));
  ::SendMessage(types, CB_SETCURSEL, 0, 0);

  FillDrives();
  Relayout();
  // If the start folder cannot be opened, the dialog begins with the list of drives, which an
  // empty m_current selects.
  if (!NavigateTo(m_path)) {
    m_current.Empty();
    FillList();
    OnFolderChange();
  }
  if (m_options & kShowFreeSpace1) ShowFreeSpace(m_path);
  CenterWindow();
  ::SetFocus(GetDlgItem((m_options & kShowPathRow) ? kPathFieldId : kOwnOkId)->m_hWnd);
  // FALSE tells the dialog manager to leave the focus where it was just put.
  return FALSE;
}

// Lays the controls out from the bottom edge upwards and gives the list what is left. With a
// client height of 300, an OK button 23 high, a half indent of 5 and two lines, a row is 28 high,
// the first row starts at 244 and the list ends at 239.
void CDirDialog::Relayout() {
  CWnd* okButton = GetDlgItem(kOwnOkId);
  if (!okButton || m_listIndent <= 0) return;
  CRect client;
  GetClientRect(&client);
  CRect ok;
  okButton->GetWindowRect(&ok);
  const int okWidth = ok.Width(), okHeight = ok.Height();
  const int indent = m_listIndent;
  const int rowHeight = okHeight + m_halfIndent;
  const int buttonLines = m_rowCount >= 2 && IsCancelShown() ? 2 : 1;
  const int lines = std::max(m_rowCount, buttonLines);
  const int firstRow = client.bottom - lines * rowHeight;

  CRect list;
  GetDlgItem(kFolderListId)->GetWindowRect(&list);
  ScreenToClient(&list);
  GetDlgItem(kFolderListId)
      ->MoveWindow(indent, list.top, client.right - 2 * indent, std::max(0, firstRow - m_halfIndent - list.top));
  CRect combo;
  GetDlgItem(kDriveComboId)->GetWindowRect(&combo);
  ScreenToClient(&combo);
  CRect label;
  GetDlgItem(kDriveLabelId)->GetWindowRect(&label);
  ScreenToClient(&label);
  if (!m_driveLabel.IsEmpty()) {
    // The label as wide as its text, the drives right after it.
    CClientDC dc(this);
    CSize size;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, GetFont());
    ::GetTextExtentPoint32(dc.m_hDC, m_driveLabel, m_driveLabel.GetLength(), &size);
    ::SelectObject(dc.m_hDC, old);
    label.right = label.left + size.cx;
    GetDlgItem(kDriveLabelId)->MoveWindow(&label);
    combo.left = label.right + m_halfIndent;
  }
  GetDlgItem(kDriveComboId)->MoveWindow(combo.left, combo.top, client.right - indent - combo.left, combo.Height());

  const int right = client.right - indent - okWidth;
  int okLeft = right;
  // With several rows, or without Cancel, the buttons form one column at the right. Otherwise they
  // share the single line, OK to the left of Cancel, and okLeft moves so that the row beside them
  // becomes narrower.
  if (m_rowCount >= 2 || !IsCancelShown()) {
    okButton->MoveWindow(right, firstRow, okWidth, okHeight);
    if (IsCancelShown()) GetDlgItem(IDCANCEL)->MoveWindow(right, firstRow + rowHeight, okWidth, okHeight);
  } else {
    GetDlgItem(IDCANCEL)->MoveWindow(right, firstRow, okWidth, okHeight);
    okLeft = right - indent - okWidth;
    okButton->MoveWindow(okLeft, firstRow, okWidth, okHeight);
  }

  const int rowLeft = indent;
  // The rows end one indent before the OK button; the lower limit of 0 covers a window too narrow
  // for them.
  const int rowWidth = std::max(0, okLeft - indent - rowLeft);
  int top = firstRow;
  if (m_options & kShowPathRow) {
    GetDlgItem(kPathFieldId)->MoveWindow(rowLeft, top + 2, rowWidth, okHeight - 4);
    top += rowHeight;
  }
  if (m_options & kShowFileTypes) {
    // The height given to a drop-down combo box includes its opened list, hence the multiple of
    // the button height.
    GetDlgItem(kFileTypesId)->MoveWindow(rowLeft, top, rowWidth, okHeight * 6);
    top += rowHeight;
  }
  if (m_options & kShowExtraRow) {
    CClientDC dc(this);
    CSize size;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, GetFont());
    ::GetTextExtentPoint32(dc.m_hDC, m_extraLabel, m_extraLabel.GetLength(), &size);
    ::SelectObject(dc.m_hDC, old);
    // The label is as wide as its text plus 8 pixels but not wider than the row, so the value
    // field's width cannot go negative.
    const int labelWidth = std::min(rowWidth, static_cast<int>(size.cx) + 8);
    GetDlgItem(kExtraLabelId)->MoveWindow(rowLeft, top + 4, labelWidth, okHeight - 8);
    GetDlgItem(kExtraValueId)
        ->MoveWindow(rowLeft + labelWidth + 2, top + 2, std::max(0, rowWidth - labelWidth - 2), okHeight - 4);
    top += rowHeight;
  }
  for (auto [bit, id] : {std::pair{kShowFreeSpace1, kFreeSpace1Id}, std::pair{kShowFreeSpace2, kFreeSpace2Id}}) {
    if (!(m_options & bit)) continue;
    GetDlgItem(id)->MoveWindow(rowLeft, top + 4, rowWidth, okHeight - 8);
    top += rowHeight;
  }
}

// Saves the text of the extra field while its control still exists. It runs on WM_DESTROY, so
// m_extraValue is updated after Cancel as well.
void CDirDialog::DestroyRowControls() {
  if (m_options & kShowExtraRow) GetDlgItemText(kExtraValueId, m_extraValue);
}

void CDirDialog::FillDrives() {
  auto* drives = GetDlgItem(kDriveComboId);
  ::SendMessage(drives->m_hWnd, CB_RESETCONTENT, 0, 0);
  // Room for 26 drives of four characters each, such as "C:\" with its terminator, plus the end of
  // the list.
  char buffer[26 * 4 + 2] = {};
  const DWORD length = GetLogicalDriveStrings(sizeof buffer, buffer);
  // 0 means failure, and a value not below the buffer size is the size that would have been
  // needed; in both cases the buffer holds no usable list.
  if (length == 0 || length >= sizeof buffer) return;
  // The strings follow one another, each with its terminator, and an empty one ends the list.
  for (const char* drive = buffer; *drive; drive += strlen(drive) + 1)
    ::SendMessage(drives->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::ShownPath(drive).c_str()));
}

// Rebuilds the list for m_current and stores each entry's kind as item data, which OpenListEntry
// and CollectSelectedFolders rely on instead of the text. While m_filling is set,
// OnSelectionChange ignores notifications, so each way out has to clear it.
void CDirDialog::FillList() {
  auto* list = &m_folderList;
  m_filling = true;
  list->ResetContent();
  if (m_current.IsEmpty()) {
    char buffer[26 * 4 + 2] = {};
    const DWORD length = GetLogicalDriveStrings(sizeof buffer, buffer);
    if (length > 0 && length < sizeof buffer)
      for (const char* drive = buffer; *drive; drive += strlen(drive) + 1)
        list->SetItemData(list->AddString(platform::ShownPath(drive).c_str()), kDrive);
    m_filling = false;
    return;
  }
  // A drive root has no parent entry.
  if (!IsDriveRoot(m_current)) list->SetItemData(list->AddString(".."), kParent);
  for (const CString& name : SortedNames(m_current, true, CString()))
    list->SetItemData(list->AddString(name), kSubFolder);
  const int type = static_cast<int>(::SendMessage(GetDlgItem(kFileTypesId)->m_hWnd, CB_GETCURSEL, 0, 0));
  // The mask "." stands for folders only, so no files are listed for it.
  if (type >= 0 && type < static_cast<int>(m_filters.size()) && m_filters[type].mask != ".")
    for (const CString& name : SortedNames(m_current, false, m_filters[type].mask))
      list->SetItemData(list->AddString(name), kFile);
  m_filling = false;
}

// Opens a folder and brings the list, drive box and field in line with it. It returns false, with
// nothing changed, if the folder does not exist.
bool CDirDialog::NavigateTo(const CString& folder) {
  CString target = folder;
  if (target == "\\") target = m_current.IsEmpty() ? CString("C:\\") : RootOf(m_current);
  // "D:" alone would mean the current directory of that drive, so it is made "D:\".
  if (target.GetLength() == 2 && target[1] == ':') target += "\\";
  if (!IsExistingFolder(target)) return false;
  // m_current has to end in a backslash, since names and masks are appended to it without a
  // separator.
  RvOSAL::AddTrailingBackslash(target);
  m_current = target;
  FillList();
  const CString root = RootOf(m_current);
  ::SendMessage(GetDlgItem(kDriveComboId)->m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(platform::ShownPath(root.GetString()).c_str()));
  OnFolderChange();
  return true;
}

void CDirDialog::ShowInField(const CString& drivePath) {
  const std::string shown = platform::ShownPath(drivePath.GetString());
  m_pathField->SetWindowText(shown.c_str());
  // The caret position is counted in the shown text, whose length may differ from that of the
  // drive path.
  m_pathField->SetSel(static_cast<int>(shown.size()), static_cast<int>(shown.size()));
}

CString CDirDialog::FieldPath() const {
  CString text;
  m_pathField->GetWindowText(text);
  return platform::TypedDrivePath(text.GetString()).c_str();
}

// The old selection is dropped because its names belong to the folder just left.
void CDirDialog::OnFolderChange() {
  m_path = m_current;
  m_selection.RemoveAll();
  ShowInField(m_path);
  if (m_options & kFreeSpaceTemplates) ShowFreeSpace(m_path);
  if (m_options & kShowPathRow) m_pathField->SetFocus();
}

// Rebuilds m_selection from the list, with bare names and not full paths. Drives, the parent entry
// and files are left out, as are folders that have disappeared since the list was filled. While
// the drives are listed the result is empty.
void CDirDialog::CollectSelectedFolders() {
  m_selection.RemoveAll();
  auto* list = &m_folderList;
  if (!list || m_current.IsEmpty()) return;
  const int count = list->GetCount();
  for (int i = 0; i < count; ++i) {
    if (list->GetSel(i) <= 0 || list->GetItemData(i) != kSubFolder) continue;
    CString name;
    list->GetText(i, name);
    if (IsExistingFolder(m_current + name)) m_selection.InsertSorted(name);
  }
}

// Shows the first selected subfolder behind the current path, or the path alone if none is
// selected. m_path itself does not change until a folder is opened.
void CDirDialog::OnSelectionChange() {
  if (m_filling) return;
  CollectSelectedFolders();
  CString shown = m_path;
  if (m_selection.GetSize() > 0) {
    // The first selected in the list's order, which is the sorted order.
    shown += m_selection.GetAt(0);
  }
  if (m_options & kFreeSpaceTemplates) ShowFreeSpace(shown);
  if (m_options & kShowPathRow) m_pathField->SetWindowText(platform::ShownPath(shown.GetString()).c_str());
}

void CDirDialog::OpenListEntry() {
  auto* list = &m_folderList;
  // Goes by the caret and not the selection, which works for single and multiple selection lists
  // alike.
  const int index = list->GetCaretIndex();
  if (index < 0 || index >= list->GetCount()) return;
  CString name;
  list->GetText(index, name);
  switch (list->GetItemData(index)) {
    case kDrive:
      NavigateTo(platform::TypedDrivePath(name.GetString()).c_str());
      break;
    // From "C:\Music\Rock\" the trailing backslash is removed, the last one left is at 8, and the
    // first nine characters, "C:\Music\", are opened.
    case kParent: {
      CString parent = m_current;
      RvOSAL::RemoveTrailingBackslash(parent);
      const int last = parent.ReverseFind('\\');
      if (last >= 0) NavigateTo(parent.Left(last + 1));
      break;
    }
    case kSubFolder:
      NavigateTo(m_current + name);
      break;
    // Files are listed for information only; opening one does nothing.
    default:
      break;
  }
}

// Without kFreeSpaceTemplates the given text is already the finished line. With it, the text is a
// format for the free bytes, and "--" appears when there is no folder or the query fails.
CString CDirDialog::FreeSpaceLine(const CString& format, const CString& folder) const {
  if (!(m_options & kFreeSpaceTemplates)) return format;
  if (folder.IsEmpty()) return "--";
  // This is the space available to the calling user, which quotas can make smaller than the free
  // space of the volume.
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceEx(folder, &available, nullptr, nullptr)) return "--";
  return FreeSpaceText(format, available.QuadPart, m_options);
}

// The second line is written only if the first is shown too.
void CDirDialog::ShowFreeSpace(const CString& folder) {
  if (!(m_options & kShowFreeSpace1)) return;
  SetDlgItemText(kFreeSpace1Id, FreeSpaceLine(m_freeSpace1, folder));
  if (m_options & kShowFreeSpace2) SetDlgItemText(kFreeSpace2Id, FreeSpaceLine(m_freeSpace2, folder));
}

// Opens a folder while the user is still typing. NavigateTo rewrites the field and moves the
// caret, so the selection is read beforehand. If the field then names another folder than the
// typed text, the text and selection are put back; otherwise the caret goes to the end.
void CDirDialog::NavigateTyped(const CString& typed) {
  int start = 0, end = 0;
  m_pathField->GetSel(start, end);
  NavigateTo(typed);
  if (!typed.IsEmpty() && typed.Left(1) != "." && !SameFolderText(FieldPath(), typed)) {
    m_pathField->SetWindowText(platform::ShownPath(typed.GetString()).c_str());
    m_pathField->SetSel(start, end);
  } else {
    const int length = m_pathField->GetWindowTextLength();
    m_pathField->SetSel(length, length);
  }
}

// Follows the typing: a lone backslash, the root of a valid drive or an existing folder with a
// trailing backslash is opened at once. Other text is at most completed.
void CDirDialog::OnPathEdited(bool backspace, bool mayComplete) {
  const CString text = FieldPath();
  if (text == "\\" || (IsDriveRoot(text) && IsValidDrive(text)) || (text.Right(1) == "\\" && IsExistingFolder(text))) {
    NavigateTyped(text);
    return;
  }
  int start = 0, end = 0;
  m_pathField->GetSel(start, end);
  // Completion is offered only with the caret at the end and nothing selected. After a backspace
  // it would bring back at once what the user has just deleted.
  if (!mayComplete || backspace || end != m_pathField->GetWindowTextLength() || start != end) return;
  Completion completion;
  if (!CompleteTypedFolder(text, completion)) return;
  // The completion's places are counted in the field's Linux form.
  const auto shownLength = [](const CString& drive) {
    return static_cast<int>(platform::ShownPath(drive.GetString()).size());
  };
  m_pathField->SetWindowText(platform::ShownPath(completion.text.GetString()).c_str());
  m_pathField->SetSel(shownLength(completion.text.Left(completion.selStart)),
                      shownLength(completion.text.Left(completion.selEnd)));
}

// The focus goes back to the field after the message, so the path can be corrected right away.
void CDirDialog::ShowError(const CString& text) {
  InfoMessageBox(text, 0, MB_OK, -1, this, nullptr);
  m_pathField->SetFocus();
}

void CDirDialog::ShowCreationError(const CString& folder) {
  UINT id = kCannotCreateOther;
  const char* fallback = "The folder could not be created.";
  // The drive type of the folder's root only chooses the wording; a type not listed gets the
  // general text.
  switch (GetDriveType(RootOf(folder))) {
    case DRIVE_REMOVABLE:
      id = kCannotCreateRemovable, fallback = "The folder could not be created. Is the medium write-protected?";
      break;
    case DRIVE_CDROM:
      id = kCannotCreateCdRom, fallback = "No folder can be created on a CD-ROM.";
      break;
    case DRIVE_REMOTE:
      id = kCannotCreateRemote, fallback = "The folder could not be created on the network drive.";
      break;
    default:
      break;
  }
  InfoMessageBox(folder + "\n" + DirText(id, fallback), 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
}

// True only if the user agreed and the folder was made. A refusal is silent and a failure has
// already been reported, so callers need no message of their own.
bool CDirDialog::CreateTyped(const CString& folder) {
  CString question;
  question.Format(DirText(kAskCreateText, "The folder %s does not exist. Should it be created now?"),
                  folder.GetString());
  if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return false;
  if (CreateFolderPathFromString(folder, true, nullptr)) return true;
  ShowCreationError(folder);
  return false;
}

// Opens the typed folder without closing the dialog, after offering to create a missing one.
// Verdicts not named here fall through to NavigateTo, which decides by whether the folder exists.
void CDirDialog::OnPathEnter() {
  const CString text = WithoutTrailingBackslash(FieldPath());
  switch (CheckEnteredFolder(text)) {
    case Verdict::kAskCreate:
      if (!CreateTyped(text)) return;
      break;
    case Verdict::kInvalidDrive:
      ShowError(text + "\n" + DirText(kInvalidDriveText, "Drive is not valid."));
      return;
    default:
      break;
  }
  if (!NavigateTo(text)) return;
  // The field gets a trailing backslash, so the user can go on typing the next folder name.
  CString opened = FieldPath();
  RvOSAL::AddTrailingBackslash(opened);
  ShowInField(opened);
  m_pathField->SetFocus();
}

// Checks the typed path and closes the dialog only if it is accepted or has just been created.
// Each refusal returns with the focus in the field.
void CDirDialog::OnOwnOk() {
  const CString text = FieldPath();
  switch (CheckTypedFolder(text)) {
    case Verdict::kNotValidFolder:
      ShowError(text + "\n" + DirText(kNotValidFolderText, "This is not a valid folder."));
      return;
    case Verdict::kInvalidDrive:
      ShowError(text + "\n" + DirText(kInvalidDriveText, "Drive is not valid."));
      return;
    case Verdict::kIsFile:
      ShowError("\n" + DirText(kIsFileText, "The selected entry is a file and not a folder."));
      return;
    case Verdict::kAskCreate:
      if (!CreateTyped(WithoutTrailingBackslash(text))) {
        m_pathField->SetFocus();
        return;
      }
      break;
    case Verdict::kAccept:
      break;
  }
  CollectSelectedFolders();
  // NavigateTo clears m_selection through OnFolderChange, so the selection is collected and copied
  // first and put back afterwards.
  const CStringArrayEx selection(m_selection);
  if (!text.IsEmpty()) NavigateTo(WithoutTrailingBackslash(text));
  m_selection.RemoveAll();
  m_selection.Append(selection);
  // The result comes from m_current and not from the typed text, so it has the form NavigateTo
  // gives it, with the trailing backslash.
  m_path = m_current;
  EndDialog(IDOK);
}

BOOL CDirDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // The OK button has an id of its own, which lets the code tell a click on it from IDOK, handled
  // below as the Enter key.
  if (id == kOwnOkId && code == BN_CLICKED) {
    OnOwnOk();
    return TRUE;
  }
  if (id == IDOK) {
    // Enter: the focused list opens its entry, anything else is the OK button.
    if (::GetFocus() == GetDlgItem(kFolderListId)->m_hWnd) {
      auto* list = &m_folderList;
      int selected = 0;
      for (int i = 0; i < list->GetCount(); ++i) selected += list->GetSel(i) > 0;
      // With several entries selected, Enter confirms them all instead of opening the one at the
      // caret.
      if (selected <= 1) {
        OpenListEntry();
        return TRUE;
      }
    }
    OnOwnOk();
    return TRUE;
  }
  if (id == kFolderListId && code == LBN_SELCHANGE) {
    OnSelectionChange();
    return TRUE;
  }
  if (id == kFolderListId && code == LBN_DBLCLK) {
    OpenListEntry();
    return TRUE;
  }
  if (id == kDriveComboId && code == CBN_SELCHANGE) {
    const int index = static_cast<int>(::SendMessage(GetDlgItem(kDriveComboId)->m_hWnd, CB_GETCURSEL, 0, 0));
    char drive[MAX_PATH] = {};
    // CB_GETLBTEXT copies without a limit, so the length is checked first; being less than the
    // buffer size leaves room for the terminator.
    if (index >= 0 && ::SendMessage(GetDlgItem(kDriveComboId)->m_hWnd, CB_GETLBTEXTLEN, index, 0) <
                          static_cast<LRESULT>(sizeof drive)) {
      ::SendMessage(GetDlgItem(kDriveComboId)->m_hWnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(drive));
      NavigateTo(platform::TypedDrivePath(drive).c_str());
    }
    return TRUE;
  }
  if (id == kFileTypesId && code == CBN_SELCHANGE) {
    // Only the list depends on the file type, so the folder and the field stay as they are.
    FillList();
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

LRESULT CDirDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // On WM_DESTROY the child windows still exist, so this is the last moment to read the extra
  // field and detach the two subclassed controls from their objects.
  if (message == WM_DESTROY) {
    DestroyRowControls();
    if (m_pathField && m_pathField->m_hWnd) m_pathField->UnsubclassWindow();
    if (m_folderList.m_hWnd) m_folderList.UnsubclassWindow();
  }
  const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
  // Sizing messages can arrive before OnInitDialog has created m_pathField, and those are passed
  // over. The layout follows the base class, so it sees the new size.
  if (message == WM_SIZE && m_pathField) Relayout();
  return result;
}
