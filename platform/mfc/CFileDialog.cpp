/*
 * Runs a modal open or save dialog from a template built in memory. DoModal builds it,
 * OnInitDialog fills the controls and picks the start folder, and from then on OnCommand and OnOK
 * lead either to NavigateTo, which changes folder, or to AcceptTyped, which checks a name and
 * closes the dialog. The list and the look-in box are both refilled from m_current, which is kept
 * in drive form with a trailing backslash so that names can be appended directly.
 */
#include "platform/mfc/CFileDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/files/Wildcard.h"
#include "platform/mfc/FileDialogStart.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"

namespace {

// What a row of the list stands for (its item data).
enum EntryKind : DWORD_PTR { kFolder = 0, kParent = 1, kFile = 2 };

constexpr int kThumbnailRowHeight = 48;

// INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
// as a folder.
bool IsFolderPath(const CString& path) {
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A missing path fails here as well as in IsFolderPath, so "not a folder" does not mean "a file".
bool IsFilePath(const CString& path) {
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString WithBackslash(CString folder) {
  // Empty stays empty; a lone backslash would mean the root of a drive.
  if (!folder.IsEmpty() && folder.Right(1) != "\\") folder += "\\";
  return folder;
}

// The root of a drive-form path with its backslash: "C:\" or "\\server\share\".
CString RootOf(const CString& path) {
  if (path.GetLength() >= 2 && path[1] == ':') return path.Left(2) + "\\";
  if (path.Left(2) == "\\\\") {
    const int server = path.Find('\\', 2);
    const int share = server < 0 ? -1 : path.Find('\\', server + 1);
    return share < 0 ? WithBackslash(path) : path.Left(share + 1);
  }
  // A relative path has no root; Resolve and ExistingPartOf test for this empty result.
  return CString();
}

// `typed` against `folder`: absolute drive forms and Linux paths (also
// "~/...") stand on their own, a leading backslash starts at the folder's
// root; "." and ".." are resolved and never climb above the root.
CString Shown(const CString& path) { return platform::ShownPath(path.GetString()).c_str(); }

// "..\b.jpg" against "C:\Photos\2020\" is joined, split into Photos, 2020, "..", b.jpg below the
// root "C:\", and comes out as "C:\Photos\b.jpg". A trailing backslash is lost unless the result
// is the bare root, so callers that need one add it again.
CString Resolve(CString typed, const CString& folder) {
  typed.Trim();
  typed.Trim('"');
  const std::string linuxTyped = platform::ExpandHomeFolder(typed.GetString());
  // Must come before the slashes are replaced: "/home/x" would turn into "\home\x" and be taken as
  // a path from the folder's root.
  if (!linuxTyped.empty() && linuxTyped[0] == '/') typed = platform::ToDrivePath(linuxTyped).c_str();
  typed.Replace('/', '\\');
  CString whole;
  if ((typed.GetLength() >= 2 && typed[1] == ':') || typed.Left(2) == "\\\\")
    whole = typed;
  else if (typed.Left(1) == "\\")
    whole = RootOf(folder) + typed.Mid(1);
  else
    whole = WithBackslash(folder) + typed;
  const CString root = RootOf(whole);
  if (root.IsEmpty()) return whole;
  std::vector<CString> parts;
  CString rest = whole.Mid(root.GetLength());
  int at = 0;
  // The last part has no backslash after it, so its end is the text's length; end + 1 then passes
  // that length and stops the loop. Doubled backslashes give empty parts, which are skipped.
  while (at <= rest.GetLength()) {
    int end = rest.Find('\\', at);
    if (end < 0) end = rest.GetLength();
    const CString part = rest.Mid(at, end - at);
    if (part == "..") {
      // With nothing left to drop, ".." is ignored, so "C:\..\a" becomes "C:\a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.IsEmpty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  CString result = root;
  for (size_t i = 0; i < parts.size(); ++i) result += (i ? "\\" : "") + parts[i];
  return result;
}

// Keeps the final backslash: "C:\a\b.jpg" gives "C:\a\", and "C:\a\" gives itself.
CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

// A folder of the caller's that is gone, or not made yet (a library that
// the first save makes), opens at what is left of it; never at the bare
// root of its drive, which says nothing of what the caller meant. Empty
// when nothing below the root is left.
CString ExistingPartOf(CString folder) {
  const CString root = RootOf(folder);
  if (root.IsEmpty()) return CString();
  // With only "C:\Photos" present, "C:\Photos\New\x" is tried, then "C:\Photos\New\", then
  // "C:\Photos\", which is returned.
  while (folder.GetLength() > root.GetLength()) {
    if (IsFolderPath(folder)) return folder;
    while (folder.GetLength() > root.GetLength() && folder.Right(1) == "\\") folder = folder.Left(folder.GetLength() - 1);
    // The trailing backslashes had to go first: FolderOf returns a path ending in one unchanged,
    // and the loop would never end.
    folder = FolderOf(folder);
  }
  return CString();
}

// Masks are trimmed, so "*.jpg; *.jpeg" works. Empty masks are skipped, and an empty list
// therefore matches no file.
bool MatchesAny(const CString& name, const CString& masks) {
  int at = 0;
  while (at <= masks.GetLength()) {
    int end = masks.Find(';', at);
    if (end < 0) end = masks.GetLength();
    CString mask = masks.Mid(at, end - at);
    mask.Trim();
    if (!mask.IsEmpty() && platform::MatchesMask(name.GetString(), mask.GetString())) return true;
    at = end + 1;
  }
  return false;
}

std::vector<CString> DriveRoots() {
  std::vector<CString> drives;
  // Each of 26 drives takes four bytes, as "C:\" and its null, and one more null ends the list.
  char buffer[26 * 4 + 2] = {};
  const DWORD length = GetLogicalDriveStrings(sizeof buffer, buffer);
  // Zero is a failure, and a length that does not fit means the buffer was not filled; both give
  // no drives.
  if (length == 0 || length >= sizeof buffer) return drives;
  // The strings lie end to end, each with its null, up to an empty one.
  for (const char* drive = buffer; *drive; drive += strlen(drive) + 1) drives.emplace_back(drive);
  return drives;
}

// Positions and sizes are in dialog units, which scale with the dialog's font, not in pixels.
lumira::user::DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy,
                                         int id, const char* title) {
  lumira::user::DialogItemDescription item;
  item.className = className;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.id = static_cast<DWORD>(id);
  item.title = title;
  return item;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : m_open(openFileDialog),
      m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_initialName(fileName ? fileName : "") {
  m_pParentWnd = parent;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = flags | OFN_EXPLORER;
  m_ofn.lpstrFile = m_file;
  m_ofn.nMaxFile = sizeof m_file;
  // Without a default extension this stays null, and DefaultExtension then gives nothing, not even
  // the extension of the chosen type.
  m_ofn.lpstrDefExt = defaultExtension && *defaultExtension ? m_defaultExtension.GetString() : nullptr;
  // Only a copy for the caller's view of m_ofn; OnInitDialog reads the start name from
  // m_initialName.
  lstrcpyn(m_file, m_initialName, sizeof m_file);
  // Pairs of name and masks up to the empty entry that ends the list.
  const CString text(filter ? filter : "");
  int at = 0;
  while (at < text.GetLength()) {
    const int nameEnd = text.Find('|', at);
    // Ends the list both when no bar is left (-1) and when the name is empty: in "JPEG|*.jpg||"
    // the second round starts on the last bar, so nameEnd equals at.
    if (nameEnd <= at) break;
    const int masksEnd = text.Find('|', nameEnd + 1);
    // The last masks count even without a closing bar.
    const CString masks = masksEnd < 0 ? text.Mid(nameEnd + 1) : text.Mid(nameEnd + 1, masksEnd - nameEnd - 1);
    m_filters.push_back({text.Mid(at, nameEnd - at), masks});
    if (masksEnd < 0) break;
    at = masksEnd + 1;
  }
}

CFileDialog::~CFileDialog() = default;

CString CFileDialog::GetFileName() const {
  const int slash = m_pathName.ReverseFind('\\');
  return m_pathName.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

// Only the last dot splits the name: "a.tar.gz" has the title "a.tar" and the extension "gz".
CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

INT_PTR CFileDialog::DoModal() {
  // Set before BuildTemplate, which takes the caption from it. The title is also the key under
  // which the last folder is remembered.
  m_title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(m_open ? "Open" : "Save As");
  // Clears an earlier run's choice, so a cancelled dialog leaves GetPathName empty.
  m_pathName.Empty();
  BuildTemplate();
  InitModalIndirect(m_template.data(), m_pParentWnd);
  const INT_PTR result = CDialog::DoModal();
  // The copy is cut to nMaxFile - 1 characters; GetPathName still has the whole path.
  if (result == IDOK && m_ofn.lpstrFile && m_ofn.nMaxFile > 0)
    lstrcpyn(m_ofn.lpstrFile, m_pathName, static_cast<int>(m_ofn.nMaxFile));
  return result;
}

void CFileDialog::BuildTemplate() {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 300;
  d.cy = 190;
  d.title = m_title.GetString();
  d.pointSize = 8;
  d.face = "MS Shell Dlg";
  // The order of the items is the tab order: look-in box, list, name, default button, type,
  // Cancel.
  d.items = {
      Item("Static", SS_LEFT, 7, 9, 48, 8, kLookInLabelId, "Look in:"),
      Item("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 7, 233, 150, kLookInId, ""),
      Item("ListBox", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 24, 286, 120,
           kFileListId, ""),
      Item("Static", SS_LEFT, 7, 152, 50, 8, kNameLabelId, "File name:"),
      Item("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 150, 170, 12, kNameId, ""),
      Item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 240, 149, 53, 14, IDOK, m_open ? "Open" : "Save"),
      Item("Static", SS_LEFT, 7, 170, 50, 8, kTypeLabelId, "Files of type:"),
      Item("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 168, 170, 100, kTypeId, ""),
      Item("Button", WS_TABSTOP, 240, 167, 53, 14, IDCANCEL, "Cancel"),
  };
  m_template = d.Build();
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  // Routes the list's messages through CFileView; WindowProc undoes this when the dialog is
  // destroyed.
  m_view.SubclassDlgItem(kFileListId, this);

  HWND types = ::GetDlgItem(m_hWnd, kTypeId);
  for (const FilterEntry& entry : m_filters)
    ::SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.GetString()));
  // The caller's index is 1-based and the box's 0-based: 2 selects row 1, while 0 or a number past
  // the end selects row 0. The selection must stand before NavigateTo, because FillList reads its
  // masks from it.
  const DWORD index = m_ofn.nFilterIndex > 0 ? m_ofn.nFilterIndex - 1 : 0;
  ::SendMessage(types, CB_SETCURSEL, index < m_filters.size() ? index : 0, 0);

  // The start: the given folder (or what is left of it), else the folder of
  // the given name, else where this dialog was last left, else the
  // desktop's folder of its kind.
  CString name = m_initialName;
  CString start = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
  if (name.Find('\\') >= 0 || name.Left(1) == "/") {
    const CString whole = Resolve(name, start.IsEmpty() ? CString("C:\\") : start);
    // A given folder that exists wins over the name's own. With none given, "C:\Photos\a.jpg"
    // starts in "C:\Photos\", and the field shows just "a.jpg".
    if (start.IsEmpty() || !IsFolderPath(start)) start = FolderOf(whole);
    name = whole.Mid(whole.ReverseFind('\\') + 1);
  }
  // May leave start empty, which sends it on to the remembered folder below.
  if (!start.IsEmpty() && !IsFolderPath(start)) start = ExistingPartOf(start);
  if (start.IsEmpty()) {
    std::vector<std::string> masks;
    for (const FilterEntry& entry : m_filters)
      for (const std::string_view mask : platform::SplitElements(entry.masks.GetString(), ";"))
        masks.emplace_back(mask);
    start = platform::FileDialogStartFolder(m_title.GetString(), masks).c_str();
  }
  if (!NavigateTo(start)) NavigateTo("C:\\");
  SetDlgItemText(kNameId, name);
  CWnd* field = GetDlgItem(kNameId);
  ::SetFocus(field->m_hWnd);
  // Selects the whole name, so that typing replaces it.
  field->SendMessage(EM_SETSEL, 0, -1);
  OnInitDone();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

// m_current changes only after the target proves to be a folder, so a failed call leaves the list
// and the look-in box as they were. Relative names start from the current folder.
bool CFileDialog::NavigateTo(const CString& folder) {
  const CString target = WithBackslash(Resolve(folder, m_current.IsEmpty() ? CString("C:\\") : m_current));
  if (!IsFolderPath(target)) return false;
  m_current = target;
  FillList();
  FillLookIn();
  return true;
}

void CFileDialog::FillLookIn() {
  HWND lookIn = ::GetDlgItem(m_hWnd, kLookInId);
  ::SendMessage(lookIn, CB_RESETCONTENT, 0, 0);
  // The current folder's chain from its root, then the other drives.
  const CString root = RootOf(m_current);
  std::vector<CString> chain{root};
  // For "C:\a\b\" the search starts after the root and adds "C:\a\" and "C:\a\b\".
  for (int at = root.GetLength(); (at = m_current.Find('\\', at)) >= 0; ++at) chain.push_back(m_current.Left(at + 1));
  chain.erase(std::unique(chain.begin(), chain.end()), chain.end());
  // Shown in Linux form; a chosen entry is turned back on the way in.
  const auto add = [lookIn](const CString& folder) {
    const std::string shown = platform::ShownPath(folder.GetString());
    ::SendMessage(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  };
  // The chain goes in before the drives and the box does not sort, so row chain.size() - 1 is the
  // current folder.
  for (const CString& folder : chain) add(folder);
  ::SendMessage(lookIn, CB_SETCURSEL, chain.size() - 1, 0);
  // The current root is skipped because it already heads the chain.
  for (const CString& drive : DriveRoots())
    if (drive.CompareNoCase(root) != 0) add(drive);
}

CString CFileDialog::CurrentMasks() const {
  // A mask typed into the name field overrides the type box until another type is chosen.
  if (!m_typedMask.IsEmpty()) return m_typedMask;
  const int type = static_cast<int>(::SendDlgItemMessage(m_hWnd, kTypeId, CB_GETCURSEL, 0, 0));
  // An empty type box reports -1, which ends in the "*.*" below.
  if (type >= 0 && type < static_cast<int>(m_filters.size())) return m_filters[static_cast<size_t>(type)].masks;
  return "*.*";
}

void CFileDialog::FillList() {
  m_view.ResetContent();
  // At the root there is nothing to go up to, so the row is left out.
  if (m_current.CompareNoCase(RootOf(m_current)) != 0) m_view.SetItemData(m_view.AddString(".."), kParent);
  std::vector<CString> folders, files;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(m_current + "*", &data);
  if (find != INVALID_HANDLE_VALUE) {
    const CString masks = CurrentMasks();
    do {
      const CString name(data.cFileName);
      // In a do-while loop, continue still evaluates the condition, so the search moves on to the
      // next entry.
      if (name == "." || name == ".." || (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
      // Folders are listed whatever the masks say; otherwise "*.jpg" would leave no way down.
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        folders.push_back(name);
      else if (MatchesAny(name, masks))
        files.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
  }
  auto byName = [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  // The list has no LBS_SORT, so rows stay in the order added. The "/" marks a folder, and Resolve
  // turns it into a backslash when the row is opened.
  for (const CString& name : folders) m_view.SetItemData(m_view.AddString(name + "/"), kFolder);
  for (const CString& name : files) m_view.SetItemData(m_view.AddString(name), kFile);
}

void CFileDialog::OpenListEntry(bool acceptFile) {
  const int index = m_view.GetCurSel();
  if (index < 0) return;
  CString text;
  // A copy is needed: NavigateTo empties the list while the name is still in use.
  m_view.GetText(index, text);
  switch (m_view.GetItemData(index)) {
    case kParent:
      // Resolve folds the "..": "C:\a\b\.." opens "C:\a\".
      NavigateTo(m_current + "..");
      break;
    case kFolder:
      NavigateTo(m_current + text);
      break;
    default:
      if (acceptFile) AcceptTyped(text);
      break;
  }
}

CString CFileDialog::DefaultExtension() const {
  if (!m_ofn.lpstrDefExt) return CString();
  // A type that names one extension gives it; otherwise the default one.
  const CString masks = CurrentMasks();
  // "*.jpg" gives "jpg"; "*.jpg;*.jpeg" and "*.*" name no single extension and fall through to the
  // default.
  if (masks.Left(2) == "*." && masks.Find(';') < 0 && !platform::HasWildcards(masks.Mid(2).GetString()))
    return masks.Mid(2);
  return m_ofn.lpstrDefExt;
}

bool CFileDialog::Ask(const CString& text) {
  // MB_DEFBUTTON2 makes No the default, so a stray Enter does not confirm.
  return ::MessageBox(m_hWnd, text, m_title, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CFileDialog::Tell(const CString& text) { ::MessageBox(m_hWnd, text, m_title, MB_OK | MB_ICONWARNING); }

// Takes text from the name field or a file row and tries it as a mask, then as a folder, then as a
// file. Every early return leaves the dialog open.
void CFileDialog::AcceptTyped(const CString& typed) {
  CString text = typed;
  text.Trim();
  if (text.IsEmpty()) return;
  // With no separator both searches give -1, and Mid(0) takes the whole text.
  CString lastPart = text.Mid(std::max(text.ReverseFind('\\'), text.ReverseFind('/')) + 1);
  if (platform::HasWildcards(lastPart.GetString())) {
    // A mask filters the list, in the folder it names.
    const CString folder = text.Left(text.GetLength() - lastPart.GetLength());
    if (!folder.IsEmpty() && !NavigateTo(folder)) return;
    m_typedMask = lastPart;
    // NavigateTo has filled the list with the earlier mask, so it is filled again now that the new
    // one is set.
    FillList();
    SetDlgItemText(kNameId, lastPart);
    return;
  }
  CString path = Resolve(text, m_current);
  if (IsFolderPath(path)) {
    NavigateTo(path);
    SetDlgItemText(kNameId, "");
    return;
  }
  const CString name = path.Mid(path.ReverseFind('\\') + 1);
  const CString extension = DefaultExtension();
  // "photo" becomes "photo.jpg" under an extension of "jpg", unless a file named just "photo"
  // exists. Any dot in the name stops this.
  if (name.Find('.') < 0 && !extension.IsEmpty() && !IsFilePath(path)) path += "." + extension;

  const CString folder = FolderOf(path);
  if (folder.IsEmpty() || !IsFolderPath(folder)) {
    Tell(Shown(path) + "\nPath does not exist.\nCheck the path and try again.");
    return;
  }
  // Tested only now, because the added extension may have changed which file is meant.
  const bool exists = IsFilePath(path);
  if (m_open) {
    if (!exists && (m_ofn.Flags & OFN_FILEMUSTEXIST)) {
      Tell(Shown(path) + "\nFile not found.\nCheck the file name and try again.");
      return;
    }
  } else if (exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
    if (!Ask(Shown(path) + " already exists.\nDo you want to replace it?")) return;
  }
  if (!exists && (m_ofn.Flags & OFN_CREATEPROMPT) &&
      !Ask(Shown(path) + "\nThis file does not exist.\nDo you want to create it?"))
    return;
  // Set before OnFileNameOK, so that an override can read the choice through GetPathName; a
  // refusal clears it again.
  m_pathName = path;
  if (OnFileNameOK()) {
    m_pathName.Empty();
    return;
  }
  platform::RememberFileDialogFolder(m_title.GetString(), FolderOf(path).GetString());
  EndDialog(IDOK);
}

void CFileDialog::OnOK() {
  // Enter in the list opens its folder or takes its file.
  if (::GetFocus() == m_view.m_hWnd && m_view.GetCurSel() >= 0) {
    OpenListEntry(true);
    return;
  }
  CString typed;
  GetDlgItemText(kNameId, typed);
  AcceptTyped(typed);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kFileListId && code == LBN_SELCHANGE) {
    const int index = m_view.GetCurSel();
    // Selecting a folder row leaves the name field alone, so a name typed for saving survives
    // browsing.
    if (index >= 0 && m_view.GetItemData(index) == kFile) {
      CString name;
      m_view.GetText(index, name);
      SetDlgItemText(kNameId, name);
    }
    return TRUE;
  }
  if (id == kFileListId && code == LBN_DBLCLK) {
    OpenListEntry(true);
    return TRUE;
  }
  if (id == kTypeId && code == CBN_SELCHANGE) {
    // Without this the typed mask would keep overriding the new type in CurrentMasks.
    m_typedMask.Empty();
    // Back to the 1-based form that callers read and OnInitDialog expects.
    m_ofn.nFilterIndex = static_cast<DWORD>(::SendDlgItemMessage(m_hWnd, kTypeId, CB_GETCURSEL, 0, 0) + 1);
    FillList();
    return TRUE;
  }
  // NavigateTo refills this box during its own notification; CB_SETCURSEL sends no CBN_SELCHANGE,
  // so that does not come back here.
  if (id == kLookInId && code == CBN_SELCHANGE) {
    HWND lookIn = ::GetDlgItem(m_hWnd, kLookInId);
    const int index = static_cast<int>(::SendMessage(lookIn, CB_GETCURSEL, 0, 0));
    const LRESULT length = index < 0 ? CB_ERR : ::SendMessage(lookIn, CB_GETLBTEXTLEN, index, 0);
    // CB_GETLBTEXT copies without a bound, so the length is checked first; it excludes the null,
    // hence "less than".
    if (length >= 0 && length < MAX_PATH) {
      char folder[MAX_PATH] = {};
      ::SendMessage(lookIn, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(folder));
      NavigateTo(platform::TypedDrivePath(folder).c_str());
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A parent gets WM_DESTROY before its children are destroyed, so the list's window still exists
  // and can get its own procedure back.
  if (message == WM_DESTROY && m_view.m_hWnd) m_view.UnsubclassWindow();
  return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CFileDialog::CFileView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kThumbnailViewCommand) {
    thumbnails = true;
    // The list has rows of one fixed height, so index 0 sets it for all of them.
    SendMessage(LB_SETITEMHEIGHT, 0, kThumbnailRowHeight);
    return 0;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
