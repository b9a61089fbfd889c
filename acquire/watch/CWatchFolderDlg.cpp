/*
 * Lets the user edit the list of watched folders. m_list holds the folders, and the list box is
 * refilled from it after each successful change. OnCommand sends the two buttons to OnAdd and
 * OnRemove, and OnOK applies the list together with the flags of the last scan. The rest of the
 * program opens the dialog through the object registered at the end.
 */
#include "acquire/watch/CWatchFolderDlg.h"

#include "files/manager/IDatabaseHandler.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/window/IWatchFolderDialog.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;
using D = CWatchFolderDlg;

constexpr UINT kWatchFolderSelectFolderText = 33282;
constexpr UINT kWatchFolderFreeSpaceText = 33310;
constexpr UINT kCoveredText = 62824;
// The folder picker with its path field and a free-space line in MB.
constexpr DWORD kFolderPickerFlags = 129;

}  // namespace

CWatchFolderDlg::CWatchFolderDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("WatchFolder");
}

BOOL CWatchFolderDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Comes before Fill so that the database is open by the time the list is read; without a handler
  // this step is skipped.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  m_list.Fill();
  ShowList();
  return TRUE;
}

// Rebuilds all rows in the order of m_list.Folders(), because OnRemove uses the selected row as
// the index into m_list. The list box must therefore not sort, and the selection is lost on each
// refill.
void CWatchFolderDlg::ShowList() {
  SendDlgItemMessage(kList, LB_RESETCONTENT);
  for (const std::string& folder : m_list.Folders())
    SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.c_str()));
}

void CWatchFolderDlg::AddFolder(const std::string& folder) {
  if (folder.empty()) return;
  // A refused folder is reported as already covered, and the shown list stays as it is.
  if (!m_list.Add(folder)) {
    CString text;
    text.Format(ProgramText(kCoveredText, "The folder \"%s\" including all folders is already being monitored."),
                folder.c_str());
    InfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return;
  }
  ShowList();
}

void CWatchFolderDlg::OnAdd() {
  CDirDialog picker(nullptr, nullptr, kFolderPickerFlags, this);
  picker.SetTitle(ProgramText(kWatchFolderSelectFolderText, "Select a folder..."));
  picker.SetFreeSpaceFormat(ProgramText(kWatchFolderFreeSpaceText, "Free hard disk space") + " %d MB");
  if (picker.DoModal() == IDOK) AddFolder(picker.GetPath().GetString());
}

void CWatchFolderDlg::OnRemove() {
  const int selected = static_cast<int>(SendDlgItemMessage(kList, LB_GETCURSEL));
  // LB_GETCURSEL gives -1 when no row is selected.
  if (selected < 0) return;
  m_list.Remove(selected);
  ShowList();
}

BOOL CWatchFolderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kAdd:
        OnAdd();
        return TRUE;
      case kRemove:
        OnRemove();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CWatchFolderDlg::OnOK() {
  auto& options = LastScanFlagsSetting();
  // Loaded first so that Apply gets the stored flags and not an older value held in memory.
  options.Load();
  // This is the one place that calls Apply, so closing the dialog with Cancel skips it.
  m_list.Apply(static_cast<unsigned int>(options.GetValue()));
  CTessoDlg::OnOK();
}

namespace {

class WatchFolderDialog : public IWatchFolderDialog {
 public:
  void Run(CWnd* parent) override {
    CWatchFolderDlg dialog(parent);
    // The result is not needed, since OnOK has already applied the list.
    dialog.DoModal();
  }
};

}  // namespace

void RegisterWatchFolderDialog() {
  // Static, so that the registered pointer outlives this call.
  static WatchFolderDialog dialog;
  SetWatchFolderDialog(&dialog);
}
