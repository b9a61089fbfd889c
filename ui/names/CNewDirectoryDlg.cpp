/*
 * Extends the name prompt with a parent folder and creates the resulting folder before the dialog
 * may close. The data exchange moves name and parent between controls and members, and
 * GetNewFolderPath joins the members into one path. OnBrowse replaces the parent through a folder
 * picker, while OnOK reads the controls, creates the folder and hands over to the base class on
 * success.
 */
#include "ui/names/CNewDirectoryDlg.h"

#include <cstring>

#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/text/CopyBounded.h"
#include "foundation/text/ProgramText.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/CreateFolderPath.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kNewFolderText = 1099;

// The length test guards the look at the second character. "D:\New" and "\Temp" count as rooted,
// "Trip\Day1" does not and lands below the parent.
bool IsRooted(const CString& name) { return (name.GetLength() >= 2 && name[1] == ':') || name.Left(1) == "\\"; }

}  // namespace

CNewDirectoryDlg::CNewDirectoryDlg(const char* parentFolder, CWnd* parent)
    : CFilenameDlg("", parent, false, kTemplateId), m_parentFolder(parentFolder ? parentFolder : "") {
  // Runs after the base constructor and so replaces the help name set there.
  SetHelpName("NewDirectory");
  m_name = ProgramText(kNewFolderText, "New folder");
}

CNewDirectoryDlg::~CNewDirectoryDlg() {
  // m_browseIcon is this dialog's own copy, so it is destroyed here; the shared system icon it was
  // copied from must not be.
  if (m_browseIcon) DestroyIcon(m_browseIcon);
}

void CNewDirectoryDlg::RegisterControls() {
  CFilenameDlg::RegisterControls();
  RegisterControl("IDC_PATH_DESTINATION", kParentId, nullptr, nullptr);
  RegisterControl("IDC_BROWSE", kBrowseId, nullptr, nullptr);
  RegisterControl("IDC_DLG_FRAME", kFrameId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kParentLabelId, nullptr, nullptr);
}

void CNewDirectoryDlg::DoDataExchange(CDataExchange* dx) {
  CFilenameDlg::DoDataExchange(dx);
  DDX_Text(dx, kParentId, m_parentFolder);
}

BOOL CNewDirectoryDlg::OnInitDialog() {
  CFilenameDlg::OnInitDialog();
  // Made once and kept for a second opening, since a new copy each time would leak the previous
  // one.
  if (!m_browseIcon) m_browseIcon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
  if (CWnd* browse = GetDlgItem(kBrowseId))
    browse->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_browseIcon));
  return TRUE;
}

// Works on the members, so edits still in the controls count only after UpdateData(TRUE). Parent
// "C:\Photos" and name "Trip" give "C:\Photos\Trip"; the name "D:\New" ignores the parent, and an
// empty parent leaves the bare name.
std::string CNewDirectoryDlg::GetNewFolderPath() const {
  CString path;
  if (IsRooted(m_name) || m_parentFolder.IsEmpty()) {
    path = m_name;
  } else {
    path = m_parentFolder;
    RvOSAL::AddTrailingBackslash(path);
    path += m_name;
  }
  MakeValidPathText(path);
  return path.GetString();
}

void CNewDirectoryDlg::GetNewFolderPath(char* buffer, int size) const {
  if (!buffer || size <= 0) return;
  CopyBounded(buffer, GetNewFolderPath().c_str(), size);
}

void CNewDirectoryDlg::OnBrowse() {
  // Reads the typed name first, because the UpdateData(FALSE) at the end rewrites both fields from
  // the members and would otherwise undo the typing.
  UpdateData(TRUE);
  CString start = m_parentFolder;
  RvOSAL::RemoveTrailingBackslash(start);
  CDirDialog picker(start, nullptr, 0, this);
  picker.SetTitle(ProgramText(kNewFolderText, "New folder"));
  if (picker.DoModal() != IDOK) return;
  m_parentFolder = picker.GetPath();
  UpdateData(FALSE);
}

void CNewDirectoryDlg::OnOK() {
  UpdateData(TRUE);
  CString path = GetNewFolderPath().c_str();
  MakeValidPathText(path);
  // Reports its failure (the folder and the system's reason); the dialog
  // then stays open so that the user can change the name or the place.
  if (!CreateFolderPathFromString(path, false, nullptr)) return;
  // Reached only after the folder was made. The base reads the controls once more and leaves the
  // scheme alone, as this dialog asks for no scheme list.
  CFilenameDlg::OnOK();
}

BOOL CNewDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
    OnBrowse();
    return TRUE;
  }
  return CFilenameDlg::OnCommand(wParam, lParam);
}
