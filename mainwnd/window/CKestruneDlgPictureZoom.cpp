// The photo tab's picture tools: fit, 1:1 and the zoom steps of the
// picture the engine shows above the explorer's strip, the steps to the
// previous and next photo and delete.

#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "app/mode/IMainWindowHost.h"
#include "playback/player/IPictureView.h"
#include "mainwnd/window/PictureZoomStep.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Zooms, fits and steps the photo shown above the explorer's strip, with each tool reached through
// a command or a direct call. Fit and 1:1 first pass RequireFilmstrip, which may ask the user to
// change the view, while ZoomShownPicture declines silently outside the strip. Stepping tries the
// database list's picture sequence first and falls back to the explorer or album list. The picture
// view is fetched anew for each action and may be null.
CTessoBaseListbox* StripList(CKestruneDlg& window) {
  return dynamic_cast<CTessoBaseListbox*>(window.GetListbox(CTessoMain::kExplorerList));
}

bool ShowsStrip(CKestruneDlg& window) {
  CTessoBaseListbox* explorer = StripList(window);
  return explorer && explorer->GetViewType() == CTessoBaseListbox::kStrip;
}

}  // namespace

void CKestruneDlg::RegisterPictureZoomCommands() {
  m_commands.Add(kFitPictureCommand, [this](UINT) { FitShownPicture(); });
  m_commands.Add(kActualSizeCommand, [this](UINT) { ShowPictureAtActualSize(); });
  // The buttons name 5997 "Prev" and 5996 "Next"; each steps that way.
  m_commands.Add(kNextPhotoCommand, [this](UINT) { StepPhoto(false); });
  m_commands.Add(kPreviousPhotoCommand, [this](UINT) { StepPhoto(true); });
  // With the database list active, for example, the explorer list becomes active before the delete
  // command goes out.
  m_commands.Add(kDeletePhotosCommand, [this](UINT) {
    EnsureBrowserListActive();
    OnExplorerCommand(kDeleteFilesCommand);
  });
  m_commands.Add(kStretchSmallCommand, [this](UINT) { ToggleStretchSmallPictures(); });
  m_commands.AddRange(kFirstCropAspectCommand, kLastCropAspectCommand, [](UINT command) {
    if (IPictureView* view = GetPictureView()) view->SelectCropAspect(command);
  });
}

// Flips the stored setting, then tells the view. A missing setting reads as 1, so the first toggle
// writes 0. The choice is stored even when there is no view to apply it to.
void CKestruneDlg::ToggleStretchSmallPictures() {
  IMainWindowHost* host = GetMainWindowHost();
  if (!host) return;
  const bool on = host->GetSettingInt("Video", "StretchSmallImages", 1) == 0;
  host->WriteSettingInt("Video", "StretchSmallImages", on ? 1 : 0);
  if (IPictureView* view = GetPictureView()) view->SetStretchSmallPictures(on);
}

void CKestruneDlg::StepPhoto(bool previous) {
  // A picture of the database list steps within its own sequence.
  if (CTessoMain* controller = CTessoMain::GetInstance();
      controller && controller->GetActiveListId() == CTessoMain::kDatabaseList && StepDatabasePictures(previous))
    return;
  // Reached from the database list too, when its selected row is not the picture on show; the step
  // then moves to the explorer list. At either end of the sequence StepDatabasePictures returns
  // true, so nothing falls through to here.
  EnsureBrowserListActive();
  StepActiveList(previous);
  // In the strip the photo stepped to shows above it at once.
  if (ShowsStrip(*this)) OpenSelectedItem(GetActiveListIdOrExplorer(), 0);
}

void CKestruneDlg::EnsureBrowserListActive() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller) return;
  const int active = controller->GetActiveListId();
  if (active != CTessoMain::kExplorerList && active != CTessoMain::kAlbumList)
    controller->SetActiveListId(CTessoMain::kExplorerList);
}

// Returns true only when the strip is really showing, so callers can go on to the picture view.
// Without an explorer list it fails before asking.
bool CKestruneDlg::RequireFilmstrip(UINT messageId, const char* question) {
  if (!StripList(*this)) return false;
  if (ShowsStrip(*this)) return true;
  // A remembered "yes" answers at once, without a box.
  if (InfoMessageBox(question, messageId, MB_YESNO | MB_ICONQUESTION, IDYES, this, nullptr) != IDYES) return false;
  SwitchView(CTessoBaseListbox::kStrip);
  // Asked again because the switch may not have taken effect.
  return ShowsStrip(*this);
}

void CKestruneDlg::FitShownPicture() {
  const CString question = ProgramText(kFitNeedsStripText, "The fit function is only available in the filmstrip "
                                                           "view.\n\nDo you wish to change to this view now?");
  if (!RequireFilmstrip(kFitNeedsStripText, question)) return;
  if (IPictureView* view = GetPictureView()) view->FitPicture();
}

void CKestruneDlg::ShowPictureAtActualSize() {
  const CString question = ProgramText(kActualSizeNeedsStripText, "The 1:1 function is only available in the "
                                                                  "filmstrip view.\n\nDo you wish to change to this "
                                                                  "view now?");
  if (!RequireFilmstrip(kActualSizeNeedsStripText, question)) return;
  // A factor of 1.0 is 1:1. The window hears of the new zoom only if the view accepted it.
  if (IPictureView* view = GetPictureView(); view && view->SetPictureZoom(1.0)) OnPictureZoomChanged(1.0);
}

// Returns true only if the zoom changed hands with the view; the new factor is reckoned from the
// view's current one, so repeated calls build on each other.
bool CKestruneDlg::ZoomShownPicture(int steps) {
  IPictureView* view = GetPictureView();
  if (!view || !ShowsStrip(*this) || view->GetShownPicture().empty()) return false;
  const double factor = picturezoom_step::Step(view->GetPictureZoom(), steps);
  if (!view->SetPictureZoom(factor)) return false;
  OnPictureZoomChanged(factor);
  return true;
}
