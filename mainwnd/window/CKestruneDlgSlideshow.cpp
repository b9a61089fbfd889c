// The main window's slideshow commands: the controller's slideshow player
// starts over the active list and stops again; the options dialog sets how
// the list's pictures show.

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CPlaylistBox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "playback/player/IPictureView.h"
#include "playback/player/ISlideshowOptions.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "platform/kernel/Errors.h"

void CKestruneDlg::OnStartSlideshow() {
  ++MainWindowCounters::Instance().slideShow;
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  const int active = controller ? controller->GetActiveListId() : 0;
  if (player && active == CTessoMain::kExplorerList) {
    auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(CTessoMain::kExplorerList));
    if (explorer && explorer->IsDatabaseView()) {
      // A database result has no folder to play on from: its own sounds
      // become the explorer's playlist, unless songs of it still play.
      if (!GetRunningSlideshow() && controller->AreSetupsEmpty()) {
        int focus = -1;
        controller->FillExplorerPlaylist(CollectExplorerSounds(nullptr, focus));
      }
      player->TogglePresentation(CTessoMain::kExplorerList, TRUE);
      return;
    }
  }
  // The albums tab presents the album being put together, as the album
  // list itself does.
  if (player && (active == CTessoMain::kAlbumList || active == static_cast<int>(CPlaylistBox::kOtherDropList))) {
    player->TogglePresentation(CTessoMain::kAlbumList, TRUE);
    return;
  }
  ToggleSlideshow(true, false, true, false);
}

int CKestruneDlg::ToggleSlideshow(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item) {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerSlideshowPlayer* slideshow = controller ? controller->GetSlideshowPlayer() : nullptr;
  if (!slideshow) {
    OutputDebugString("main window: no slideshow player\n");
    return 0;
  }
  const bool wasRunning = slideshow->IsRunning();
  const int result = wasRunning ? slideshow->Stop()
                                : slideshow->Start(showMessage, fromGivenOnly, tryOtherList, item, nullptr);
  // Started over the thumbnails alone, the slides would go to no window
  // anyone sees: they show where an opened photo shows.
  if (!wasRunning && slideshow->IsRunning()) RevealSlides();
  // The outputs draw the first slide, or the picture under the last one,
  // whole.
  if (IPictureView* view = GetPictureView()) view->RequestFullUpdate();
  return result;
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
