#include "fileinfo/info/CFileInfoDialogRunner.h"

#include "browser/lists/CFilesListbox.h"
#include "fileinfo/info/CFileInfoDlgEx.h"

CFileInfoDialogRunner::CFileInfoDialogRunner() = default;
CFileInfoDialogRunner::~CFileInfoDialogRunner() = default;

int CFileInfoDialogRunner::ShowFile(CFilesListbox* list, CFileInfo* record, CFileInfoArray* selection) {
  // The dialog belongs to the list's top-level window, which it disables
  // and dims while it runs; owned by the list itself it would lie under
  // that dimming.
  CWnd* owner = list ? list->GetTopLevelParent() : nullptr;
  if (!owner) owner = list;
  // Centred on that window as every dialog opens: placed at the list's
  // top-right corner it covered the list's own photos, its corner lying
  // where the list happened to end.
  if (!m_dialog) m_dialog = std::make_unique<CFileInfoDlgEx>(owner);
  return m_dialog->ShowFile(record, owner, selection);
}

int CFileInfoDialogRunner::ApplyToFile(CFileInfo* record, int command) {
  return m_dialog ? m_dialog->ApplyToFile(record, command) : 0;
}

void CFileInfoDialogRunner::Close() { m_dialog.reset(); }

void RegisterFileInfoDialog(CFileInfoDialogRunner* runner) { SetFileInfoDialog(runner); }
