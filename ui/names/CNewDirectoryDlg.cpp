#include "ui/names/CNewDirectoryDlg.h"

#include <cstring>

#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/text/CopyBounded.h"
#include "foundation/text/ProgramText.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/CreateFolderPath.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr UINT kNewFolderText = 1099;

DialogItemDescription NewDirectoryItem(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

void EnsureNewDirectoryTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CNewDirectoryDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 230, d.cy = 96;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      NewDirectoryItem("Static", SS_LEFT, 7, 7, 200, 8, CFilenameDlg::kPromptId, "New folder:"),
      NewDirectoryItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 216, 12, CFilenameDlg::kNameId, ""),
      NewDirectoryItem("Static", SS_LEFT, 7, 36, 200, 8, CNewDirectoryDlg::kParentLabelId, "Create in main folder:"),
      NewDirectoryItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 47, 194, 12, CNewDirectoryDlg::kParentId, ""),
      NewDirectoryItem("Button", WS_TABSTOP, 205, 46, 18, 14, CNewDirectoryDlg::kBrowseId, "..."),
      NewDirectoryItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 119, 75, 50, 14, IDOK, "OK"),
      NewDirectoryItem("Button", WS_TABSTOP, 173, 75, 50, 14, IDCANCEL, "Cancel"),
      TemplateItem("ComboBox", CBS_DROPDOWN | WS_VSCROLL, 7, 18, 216, 100, CFilenameDlg::kSchemeListId, ""),
      TemplateItem("Static", 0, 0, 67, 230, 1, CNewDirectoryDlg::kFrameId, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CNewDirectoryDlg::kTemplateId, d.Build());
}

bool IsRooted(const CString& name) { return (name.GetLength() >= 2 && name[1] == ':') || name.Left(1) == "\\"; }

}  // namespace

CNewDirectoryDlg::CNewDirectoryDlg(const char* parentFolder, CWnd* parent)
    : CFilenameDlg("", parent, false, kTemplateId), m_parentFolder(parentFolder ? parentFolder : "") {
  EnsureNewDirectoryTemplate();
  SetHelpName("NewDirectory");
  m_name = ProgramText(kNewFolderText, "New folder");
}

CNewDirectoryDlg::~CNewDirectoryDlg() {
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
  if (!m_browseIcon) m_browseIcon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
  if (CWnd* browse = GetDlgItem(kBrowseId))
    browse->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_browseIcon));
  return TRUE;
}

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
  CFilenameDlg::OnOK();
}

BOOL CNewDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
    OnBrowse();
    return TRUE;
  }
  return CFilenameDlg::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_names_CNewDirectoryDlg();
void DialogTemplateBuilder_ui_names_CNewDirectoryDlg() { EnsureNewDirectoryTemplate(); }
