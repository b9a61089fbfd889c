#include "fileinfo/info/CFileInfoDialogRunner.h"

#include "browser/lists/CFilesListbox.h"
#include "fileinfo/info/CFileInfoDlgEx.h"
#include "platform/user/Monitors.h"
#include "platform/user/User.h"

CFileInfoDialogRunner::CFileInfoDialogRunner() = default;
CFileInfoDialogRunner::~CFileInfoDialogRunner() = default;

int CFileInfoDialogRunner::ShowFile(CFilesListbox* list, CFileInfo* record, CFileInfoArray* selection) {
  // The dialog belongs to the list's top-level window, which it disables
  // and dims while it runs; owned by the list itself it would lie under
  // that dimming.
  CWnd* owner = list ? list->GetTopLevelParent() : nullptr;
  if (!owner) owner = list;
  if (!m_dialog) {
    m_dialog = std::make_unique<CFileInfoDlgEx>(owner);
    // Beside the list: its top-left corner at the list's top-right corner,
    // kept on the work area of the list's monitor.
    HWND view = list ? list->GetSafeHwnd() : nullptr;
    RECT rect{};
    if (view && ::GetWindowRect(view, &rect)) {
      m_dialog->SetStartPosition(rect.right, rect.top);
      m_dialog->SetWorkArea(lumira::user::WorkAreaOfWindow(view));
    }
  }
  return m_dialog->ShowFile(record, owner, selection);
}

int CFileInfoDialogRunner::ApplyToFile(CFileInfo* record, int command) {
  return m_dialog ? m_dialog->ApplyToFile(record, command) : 0;
}

void CFileInfoDialogRunner::Close() { m_dialog.reset(); }

void RegisterFileInfoDialog(CFileInfoDialogRunner* runner) { SetFileInfoDialog(runner); }
