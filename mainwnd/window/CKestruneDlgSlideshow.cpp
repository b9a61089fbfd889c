// The main window's slideshow commands: the controller's slideshow player
// starts over the active list and stops again; the options dialog sets how
// the list's pictures show.

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/ISlideshowOptions.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "platform/kernel/Errors.h"

void CKestruneDlg::OnStartSlideshow() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (player && controller->GetActiveListId() == CTessoMain::kAlbumList) {
    player->TogglePresentation(CTessoMain::kAlbumList, TRUE);
    return;
  }
  ToggleSlideshow();
}

void CKestruneDlg::ToggleSlideshow() {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerSlideshowPlayer* slideshow = controller ? controller->GetSlideshowPlayer() : nullptr;
  if (!slideshow) {
    OutputDebugString("main window: no slideshow player\n");
    return;
  }
  if (slideshow->IsRunning())
    slideshow->Stop();
  else
    slideshow->Start(true, false, true, false, nullptr);
}

IControllerSlideshowPlayer* CKestruneDlg::GetRunningSlideshow() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  IControllerSlideshowPlayer* slideshow = controller ? controller->GetSlideshowPlayer() : nullptr;
  return slideshow && slideshow->IsRunning() ? slideshow : nullptr;
}

namespace {
constexpr INT64 kSlideshowSamplesPerSecond = 44100;
IControllerSlideshowPlayer* SlideshowSecondsPlayer() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetSlideshowPlayer() : nullptr;
}
}  // namespace

int CKestruneDlg::GetSlideshowSeconds() {
  IControllerSlideshowPlayer* slideshow = SlideshowSecondsPlayer();
  return slideshow ? static_cast<int>(slideshow->GetDefaultDuration() / kSlideshowSamplesPerSecond) : 0;
}

void CKestruneDlg::SetSlideshowSeconds(int seconds, int flag) {
  if (seconds <= 0) return;
  if (IControllerSlideshowPlayer* slideshow = SlideshowSecondsPlayer())
    slideshow->SetDefaultDuration(seconds * kSlideshowSamplesPerSecond, flag != 0);
}

void CKestruneDlg::StartSlideshowDialog() {
  if (m_slideshowDialogOpen) return;
  ISlideshowOptions* options = GetSlideshowOptions();
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  if (!options || !controller) return;
  int listId = controller->GetActiveListId();
  CWnd* list = controller->GetListbox(listId);
  if (!list || !list->GetSafeHwnd()) {
    ActivateNextList();
    listId = controller->GetActiveListId();
    list = controller->GetListbox(listId);
  }
  if (!list || !list->GetSafeHwnd()) return;
  // The slideshow starts again with the new settings.
  const bool wasRunning = GetRunningSlideshow() != nullptr;
  if (wasRunning) ToggleSlideshow();
  m_slideshowDialogOpen = true;
  options->Run(listId, list);
  m_slideshowDialogOpen = false;
  if (wasRunning && !GetRunningSlideshow()) ToggleSlideshow();
}
