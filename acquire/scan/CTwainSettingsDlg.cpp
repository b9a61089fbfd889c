/*
 * Lets the user set the name, folder and format of a scanned page and builds the full path from
 * them. OnInitDialog fills the controls and proposes a free name, OnCommand keeps m_folder and
 * m_format in step with the controls, and OnOK checks the result before the dialog closes. The
 * getters for the path and the automatic choice hold the user's answer only after OK.
 */
#include "acquire/scan/CTwainSettingsDlg.h"

#include "acquire/import/ImportNames.h"
#include "acquire/scan/ScanNames.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kSelectFolderText = 33282;
constexpr UINT kFreeSpaceText = 33310;

}  // namespace

CTwainSettingsDlg::CTwainSettingsDlg(std::string folder, std::vector<std::string> formats,
                                     std::vector<std::string> extensions, std::string lastFormat, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_folder(WithTrailingBackslash(std::move(folder))),
      m_formats(std::move(formats)),
      m_extensions(std::move(extensions)),
      m_lastFormat(std::move(lastFormat)) {
  SetHelpName("TWAIN_Settings");
}

BOOL CTwainSettingsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kFolder, m_folder.c_str());
  m_format = 0;
  for (size_t i = 0; i < m_formats.size(); ++i) {
    SendDlgItemMessage(kFormat, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_formats[i].c_str()));
    // Without a match the first format stays selected. The combo box must not sort its rows, since
    // its index is used for m_formats and m_extensions alike.
    if (m_formats[i] == m_lastFormat) m_format = static_cast<int>(i);
  }
  SendDlgItemMessage(kFormat, CB_SETCURSEL, m_format);
  MakeFreshName();
  return TRUE;
}

// Called once, when the dialog opens, so a name the user has typed is not replaced when the folder
// or format changes; OnOK tests the final path for an existing file.
void CTwainSettingsDlg::MakeFreshName() {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::string extension = m_format < static_cast<int>(m_extensions.size()) ? m_extensions[m_format] : "";
  SetDlgItemText(kName, FreshScanName(m_folder, extension, today).c_str());
}

BOOL CTwainSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kFormat && HIWORD(wParam) == CBN_SELCHANGE) {
    const int chosen = static_cast<int>(SendDlgItemMessage(kFormat, CB_GETCURSEL));
    // CB_GETCURSEL gives -1 when nothing is selected; the previous format then stays.
    if (chosen >= 0 && chosen < static_cast<int>(m_formats.size())) {
      m_format = chosen;
      m_lastFormat = m_formats[static_cast<size_t>(chosen)];
    }
    return TRUE;
  }
  if (LOWORD(wParam) == kBrowse) {
    CDirDialog picker(m_folder.c_str(), nullptr, 0, this);
    picker.SetTitle(ProgramText(kSelectFolderText, "Select a folder..."));
    picker.SetFreeSpaceFormat(ProgramText(kFreeSpaceText, "Free hard disk space") + " %d MB");
    if (picker.DoModal() == IDOK) {
      // The trailing backslash is needed because OnOK joins folder, name and extension directly.
      m_folder = WithTrailingBackslash(picker.GetPath().GetString());
      SetDlgItemText(kFolder, m_folder.c_str());
    }
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CTwainSettingsDlg::OnOK() {
  CString typed;
  GetDlgItemText(kName, typed);
  // Separators become underscores, so "a\b" is saved as "a_b" in the shown folder and not as "b"
  // in a subfolder.
  const std::string name = CleanScanName(typed.GetString());
  // Returning without the base class's OnOK leaves the dialog open, here and after a refused
  // overwrite.
  if (name.empty()) return;
  const std::string extension = m_format < static_cast<int>(m_extensions.size()) ? m_extensions[m_format] : "";
  const std::string path = m_folder + name + extension;
  if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    CString question;
    question.Format("The \"%s\" file already exists.\nDo you want to overwrite it?", path.c_str());
    if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return;
  }
  // Reached only with a free path or a confirmed overwrite, which is why SavePage replaces an
  // existing file without asking again.
  m_path = path;
  m_automatic = IsDlgButtonChecked(kAutomatic) == BST_CHECKED;
  CTessoDlg::OnOK();
}
