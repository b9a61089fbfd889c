#include "audio/capture/CAudioCommentRecorder.h"

#include <algorithm>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CRecordAudioCommentsDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "platform/user/User.h"

namespace {

// Right of the list, aligned with its top, then kept on the screen.
void PlaceBeside(CWnd& dialog, CWnd* list) {
  RECT own{}, beside{};
  const RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  dialog.GetWindowRect(&own);
  if (!list || !list->GetSafeHwnd()) return;
  list->GetWindowRect(&beside);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  int left = beside.right;
  int top = beside.top;
  if (area.right > area.left) {
    left = std::min(left, static_cast<int>(area.right) - width);
    top = std::min(top, static_cast<int>(area.bottom) - height);
  }
  left = std::max(left, 0);
  top = std::max(top, 0);
  dialog.MoveWindow(left, top, width, height, TRUE);
}

}  // namespace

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
