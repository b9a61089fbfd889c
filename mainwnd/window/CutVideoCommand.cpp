// "Cut video..." (32621) of the file lists' menus and the main window.

#include <string>

#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "video/edit/IVideoEditDialog.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr DWORD kWindowsMediaVideo = 17;

}  // namespace

void CutVideoOfActiveList(CWnd* mainWindow) {
  auto* window = dynamic_cast<CKestruneDlg*>(mainWindow);
  IVideoEditDialog* dialog = GetVideoEditDialog();
  if (!window || !dialog) return;
  CFileInfoArray selection;
  window->CollectActiveSelection(selection);
  CFileInfo* chosen = selection.GetCount() > 0 ? selection.GetAt(0) : nullptr;
  if (!chosen || !chosen->GetPath() || chosen->GetMediaClass() != MediaClassVideo) return;
  // The file's own facts, with the markers the database keeps for it.
  CFileInfo record;
  // The dialog holds a reference while it runs; this one keeps its release
  // from freeing a record that lives here.
  record.AddRef();
  CTavikQZ* files = GetTavikQZ();
  CFileInfo* file = chosen;
  if (files && files->GetFileInfo(chosen->GetPath(), &record, FALSE, nullptr, FALSE, FALSE) == 1) file = &record;
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->StopSetup(0, true);
  const int result = dialog->Run(file, window);
  // An edited file's changed path reaches the lists through the tag
  // writer's change notice, which makes its tile again.
  if (result == IVideoEditDialog::kCannotOpen) {
    const char* name = file->GetDisplayName() && *file->GetDisplayName() ? file->GetDisplayName() : file->GetPath();
    std::string text = std::string("Cannot edit the film '") + name + "'.";
    if (file->GetType() == kWindowsMediaVideo) text += "\n\nNOTE: WMV files cannot be edited.";
    InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONEXCLAMATION, IDOK, window, nullptr);
  }
}
