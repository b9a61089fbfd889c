/*
 * Steps a single recording dialog through a list of photos. Run keeps one CFileInfo copy whose
 * address the dialog is given, and each RunForFile pass returns a code that either moves to a
 * neighbouring photo by overwriting that copy or ends the loop and destroys the window.
 */
#include "audio/capture/CAudioCommentRecorder.h"

#include "app/core/CKestruneApp.h"
#include "audio/capture/CRecordAudioCommentsDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "platform/user/User.h"
#include "ui/dialogs/PlaceBeside.h"

void CAudioCommentRecorder::Run(const CFileInfoArray& photos, int first, CWnd* list,
                                const std::function<void(int)>& select) {
  if (first < 0 || first >= photos.GetCount()) return;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) app->GetCaptureEngine();
  int index = first;
  CFileInfo photo(*photos.GetAt(index));
  // Owned by the main window, like any dialog: a window owned by the list
  // itself would take no input while the list is disabled.
  CWnd* owner = list && list->GetSafeHwnd() ? CWnd::FromHandle(::GetAncestor(list->GetSafeHwnd(), GA_ROOT)) : nullptr;
  CRecordAudioCommentsDlg dialog(&photo, owner);
  if (!dialog.Create(CRecordAudioCommentsDlg::kTemplateId, owner)) return;
  PlaceBeside(dialog, list);
  dialog.ShowWindow(SW_SHOW);
  for (int result = dialog.RunForFile(&photo, list); result == 4509 || result == 4510;
       result = dialog.RunForFile(&photo, list)) {
    // 4510 steps forward, 4509 back. At either end the step falls outside the list, so index and
    // photo stay as they are and the dialog runs again for the same photo.
    const int next = result == 4510 ? index + 1 : index - 1;
    if (next >= 0 && next < photos.GetCount()) {
      index = next;
      if (select) select(index);
      photo.CopyFrom(*photos.GetAt(index));
    }
  }
  dialog.DestroyWindow();
}

void RegisterAudioCommentRecorder(bool on) {
  static CAudioCommentRecorder recorder;
  SetAudioCommentRecorder(on ? &recorder : nullptr);
}
