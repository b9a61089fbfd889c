/*
 * Runs the dialog that finds a replacement for a file that could not be opened. The members hold
 * one candidate path, its file name and the offset of that name. OK starts disabled and is enabled
 * once a path has been taken, either from another drive, from a recent folder or by hand. The path
 * line is written through a window message, so it changes while drives are being tried. Folders
 * picked by hand go into lists shared by later dialogs, and these feed the combo box that the
 * automatic search falls back on.
 */
#include "fileinfo/search/CFileSearchDlg.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"
#include "video/avi/AviErrors.h"

namespace {

using Dlg = CFileSearchDlg;
using lumira::user::ResourceTable;

constexpr UINT kTitleText = 12016, kFileNotFoundText = 12142;

CString FolderOfPath(const CString& path) {
  const int cut = path.ReverseFind('\\');
  return cut >= 0 ? path.Left(cut + 1) : CString();
}

// The three lists: video, "other media" and everything else.
int ListOf(int kinds) {
  // Compares whole values instead of testing bits, so a combination such as 3 (audio and video)
  // lands in list 2, as audio alone does.
  if (kinds == Dlg::kVideo) return 0;
  if (kinds == Dlg::kOther) return 1;
  return 2;
}

}  // namespace

std::vector<CString>& CFileSearchDlg::RecentFolders(int kinds) {
  static std::vector<CString> lists[3];
  return lists[ListOf(kinds)];
}

// Removes an entry that differs at most in case before inserting, so a reused folder moves to the
// head instead of appearing twice. The list may grow past the kept number here; FillHistory cuts
// it.
void CFileSearchDlg::RememberFolder(int kinds, const CString& folder) {
  std::vector<CString>& list = RecentFolders(kinds);
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->CompareNoCase(folder) == 0) {
      list.erase(it);
      break;
    }
  list.insert(list.begin(), folder);
}

CFileSearchDlg::CFileSearchDlg(const char* path, int nameOffset, const char* baseFolder, int kinds, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_path(path ? path : ""), m_nameOffset(nameOffset),
      m_baseFolder(baseFolder ? baseFolder : ""), m_kinds(kinds) {
  SetHelpName("Search_File");
  m_name = PathFindFileName(m_path);
}

BOOL CFileSearchDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  CString title;
  title.Format(ProgramText(kTitleText, "Find files: %s").GetString(), m_name.GetString());
  SetWindowText(title);
  SetDlgItemText(kMissingPath, m_path);
  EnableOk(false);
  FillHistory();
  return TRUE;
}

// Cuts the shared list itself, even without a window. The first entry becomes the selection;
// CB_SETCURSEL sends no CBN_SELCHANGE, so filling the box does not trigger TakeSelectedPath.
void CFileSearchDlg::FillHistory() {
  std::vector<CString>& list = RecentFolders(m_kinds);
  if (list.size() > static_cast<size_t>(kKeptFolders)) list.resize(kKeptFolders);
  if (!m_hWnd) return;
  SendDlgItemMessage(kPossiblePaths, CB_RESETCONTENT, 0, 0);
  for (const CString& folder : list)
    SendDlgItemMessage(kPossiblePaths, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.GetString()));
  if (!list.empty()) SendDlgItemMessage(kPossiblePaths, CB_SETCURSEL, 0, 0);
}

void CFileSearchDlg::EnableOk(bool enable) {
  if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::EnableWindow(ok, enable ? TRUE : FALSE);
}

// Expects a path that ends with m_name, since the offset is the difference of the lengths:
// "E:\a\b.jpg" has 10 characters and "b.jpg" has 5, so the offset is 5.
void CFileSearchDlg::SetPath(const CString& path) {
  m_path = path;
  m_nameOffset = m_path.GetLength() - m_name.GetLength();
}

// The text pointer is used during the call and not kept, so a sender can pass a local string as
// long as it uses SendMessage, which returns after the text is set. Null clears the line.
LRESULT CFileSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSetPathTextMessage) {
    SetDlgItemText(kLoadPath, lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

BOOL CFileSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kPossiblePaths && code == CBN_SELCHANGE) {
    TakeSelectedPath();
    return TRUE;
  }
  if (code == BN_CLICKED || (code == 0 && lParam == 0)) {
    switch (id) {
      case kAutomatic:
        OnAutomatic();
        return TRUE;
      case kManually:
        OnManually();
        return TRUE;
      case kSkip:
      case kSkipAll:
        // The control id doubles as the dialog's result, which lets the caller tell the two skip
        // buttons apart.
        EndDialog(id);
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CFileSearchDlg::OnAutomatic() {
  FillHistory();
  CString candidate = m_baseFolder;
  if (!candidate.IsEmpty() && candidate[candidate.GetLength() - 1] != '\\') candidate += '\\';
  candidate += m_name;
  // The same place on every other drive of the machine.
  char drives[27 * 4 + 1] = {};
  const DWORD length = GetLogicalDriveStrings(sizeof drives - 1, drives);
  bool found = false;
  for (const char* root = drives; length && length < sizeof drives && *root && !found; root += 4) {
    const UINT type = GetDriveType(root);
    if (type != DRIVE_FIXED && type != DRIVE_CDROM && type != DRIVE_REMOVABLE) continue;
    if (candidate.GetLength() < 2 || candidate[1] != ':') break;
    CString tried = candidate;
    tried.SetAt(0, root[0]);
    SendMessage(kSetPathTextMessage, 0, reinterpret_cast<LPARAM>(tried.GetString()));
    if (PathFileExists(tried) && !PathIsDirectory(tried)) {
      SetPath(tried);
      EnableOk(true);
      found = true;
    }
  }
  if (found) return;
  TakeSelectedPath();
}

void CFileSearchDlg::TakeSelectedPath() {
  const LRESULT index = SendDlgItemMessage(kPossiblePaths, CB_GETCURSEL, 0, 0);
  if (index < 0) {
    ShowMessage(ProgramText(kFileNotFoundText, "File not found."), MB_OK | MB_ICONINFORMATION);
    SendMessage(kSetPathTextMessage, 0, 0);
    return;
  }
  char folder[MAX_PATH] = {};
  const LRESULT length = SendDlgItemMessage(kPossiblePaths, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // The length does not count the closing null, so it has to stay below the buffer size; a longer
  // entry is not taken.
  if (length <= 0 || length >= static_cast<LRESULT>(sizeof folder)) return;
  SendDlgItemMessage(kPossiblePaths, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(folder));
  CString path = folder;
  SendMessage(kSetPathTextMessage, 0, reinterpret_cast<LPARAM>(path.GetString()));
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
  SetPath(path + m_name);
  EnableOk(true);
}

// Each add writes a name and its masks, both closed by a bar, and the extra bar at the end closes
// the list as CFileDialog expects: "All files|*.*||". The flags are tested in order, so audio wins
// when several are set.
CString CFileSearchDlg::BuildFilter(int kinds, CString& title, CString& defaultExtension) {
  CString filter;
  const auto add = [&filter](UINT nameId, const char* name, const char* masks) {
    filter += ProgramText(nameId, name);
    filter += '|';
    filter += masks;
    filter += '|';
  };
  if (kinds & kAudio) {
    add(12076, "All supported audio formats", "*.WAV; *.MP3; *.WMA; *.CDA;*.RVS");
    add(12084, "WAVE audio files (*.wav)", "*.WAV");
    add(12061, "MPEG MP3 audio files (*.MP3)", "*.MP3");
    add(12062, "CD audio tracks (*.CDA)", "*.CDA");
    add(12145, "Windows Media Streaming files (*.wma)", "*.WMA");
    title = ProgramText(12152, "Open multimedia file");
    defaultExtension = "WAV";
  } else if (kinds & kVideo) {
    add(12153, "Videos (*.avi, *.mpg, *.rvv)", "*.AVI;*.RVV;*.MPG");
    title = ProgramText(12154, "Load video file");
    defaultExtension = "AVI";
  } else {
    add(12155, "Bitmap files (*.JPG)", "*.JPG");
    title = ProgramText(12154, "Load video file");
    defaultExtension = "JPG";
  }
  add(12063, "All files", "*.*");
  filter += '|';
  return filter;
}

bool CFileSearchDlg::ChooseFile(const CString& filter, const CString& title, const CString& defaultExtension,
                                CString& chosen) {
  CFileDialog dialog(TRUE, defaultExtension, m_name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
  // The structure borrows the characters of the title and of the folder below, so both strings
  // must stay unchanged until DoModal returns.
  dialog.m_ofn.lpstrTitle = title.GetString();
  if (!m_baseFolder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = m_baseFolder.GetString();
  if (dialog.DoModal() != IDOK) return false;
  chosen = dialog.GetPathName();
  return true;
}

bool CFileSearchDlg::CanUseFile(const CString& path, CString& reason) {
  if (!PathFileExists(path) || PathIsDirectory(path)) {
    reason = "it does not exist";
    return false;
  }
  // A video is judged by the video check, which shows its own reason.
  if (CString(PathFindExtension(path)).CompareNoCase(".avi") == 0) {
    // The check has three outcomes: positive accepts the file, negative gets a reason here, and
    // zero refuses with the reason left empty, so that OnManually shows no second message.
    const int check = CheckAviFile(path);
    if (check < 0) reason = "it cannot be read";
    return check > 0;
  }
  CTavikQZ* files = GetTavikQZ();
  auto* record = new CFileInfo();
  // Holds the record for the length of the read. Its data is dropped, since just the success
  // counts; without a files object the read counts as failed.
  record->AddRef();
  const int read = files ? files->ReadFileInfoFromDisk(CTessoPath(path), record, TRUE, nullptr, nullptr) : 0;
  record->Release();
  if (!read) reason = "its content could not be read as a media file";
  return read != 0;
}

// Asks again until a usable file is chosen or the user cancels. Path, name and offset are set
// directly instead of through SetPath, because the chosen file may have another name than the
// missing one.
void CFileSearchDlg::OnManually() {
  CString title, extension;
  const CString filter = BuildFilter(m_kinds, title, extension);
  for (;;) {
    CString chosen;
    if (!ChooseFile(filter, title, extension, chosen)) {
      EnableOk(false);
      return;
    }
    CString reason;
    if (CanUseFile(chosen, reason)) {
      m_path = chosen;
      m_name = PathFindFileName(chosen);
      m_nameOffset = m_path.GetLength() - m_name.GetLength();
      EnableOk(true);
      SendMessage(kSetPathTextMessage, 0, reinterpret_cast<LPARAM>(m_path.GetString()));
      const CString folder = FolderOfPath(m_path);
      RememberFolder(m_kinds, folder);
      SendDlgItemMessage(kPossiblePaths, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(folder.GetString()));
      SendDlgItemMessage(kPossiblePaths, CB_SETCURSEL, 0, 0);
      return;
    }
    if (reason.IsEmpty()) continue;
    CString text;
    text.Format("The file \"%s\" cannot be opened: %s.", chosen.GetString(), reason.GetString());
    ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CFileSearchDlg::ShowMessage(const CString& text, UINT flags) { InfoMessageBox(text, 0, flags, IDOK, this, nullptr); }
