// The main window's slideshow commands: the controller's slideshow player
// starts over the active list and stops again.

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/kernel/Errors.h"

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
