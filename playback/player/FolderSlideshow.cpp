/*
 * Carries a folder slideshow from its dialog to the screen by way of the process-wide slide
 * defaults. Ask fills the dialog from those defaults and hands the choice back without storing it.
 * Start stores it through TakeSettings before it shows anything, because pictures without settings
 * of their own take the defaults.
 */
#include "playback/player/FolderSlideshow.h"

#include <algorithm>
#include <climits>

#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/service/IPlaybackWindow.h"
#include "playback/player/CSlideShowDlg.h"
#include "playback/playlist/CSlideshowParameter.h"

namespace folder_slideshow {

bool Ask(FolderSlideshow& values, CWnd* parent) {
  const CSlideshowParameter& defaults = CSlideshowParameter::Default();
  CSlideShowDlg::Values shown = values;
  shown.wholeFolder = true;
  // Whole seconds only: a default of 2.5 s opens as 2.
  shown.seconds =
      static_cast<int>(std::clamp<int64_t>(defaults.DurationInSamples / CSlideshowParameter::kSamplesPerSecond, 0, INT_MAX));
  shown.keepProportions = defaults.KeepProportions != 0;
  shown.fade = defaults.FadeTime > 0;
  shown.fadeMs = defaults.FadeTime;
  if (!parent) parent = playback::GetWindowOwner();
  CSlideShowDlg dialog(shown, false, parent);
  // On cancel `values` stays untouched, since the dialog got a copy.
  if (dialog.DoModal() != IDOK) return false;
  values = dialog.GetValues();
  return true;
}

void TakeSettings(const FolderSlideshow& values) {
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  // In 64 bits: a long display time overflows 32-bit samples.
  defaults.DurationInSamples = static_cast<int64_t>(values.seconds) * CSlideshowParameter::kSamplesPerSecond;
  // No fade is stored as time 0, so the next Ask shows the fade off with 0 ms.
  defaults.FadeTime = values.fade ? values.fadeMs : 0;
  defaults.KeepProportions = values.keepProportions ? 1 : 0;
  CSlideshowParameter::StoreDefault();
}

void Start(const FolderSlideshow& values, const std::vector<std::string>& pictures) {
  IPlaybackWindow* window = playback::GetWindow();
  IPlaybackController* controller = playback::GetController();
  if (pictures.empty() || !window || !window->GetHandle() || !controller) return;
  TakeSettings(values);
  const std::string& first = pictures.front();
  // The explorer shows the folder with the first picture selected.
  if (!window->ShowPathInExplorer(first.c_str())) return;
  // Must precede the slideshow's Start, which searches the active list.
  controller->SetActiveListId(IPlaybackController::kExplorerList);
  if (!values.wholeFolder) {
    controller->OpenPicture(first.c_str(), IPlaybackController::kExplorerList, "");
    return;
  }
  IControllerSlideshowPlayer* slideshow = controller->GetSlideshowPlayer();
  if (!slideshow) return;
  // A slideshow of another list gives way to the chosen folder's.
  if (slideshow->IsRunning()) slideshow->Stop();
  // Start returns at once while a slideshow runs, hence the stop before it. If the list lacks the
  // first picture, its selected or else its topmost one begins.
  slideshow->Start(true, false, false, false, first.c_str());
}

}  // namespace folder_slideshow
