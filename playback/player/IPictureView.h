#pragma once
// The picture view of the main window's list area: the document panel with
// the preview above the explorer list, and the engine that draws into it.
// The video output's folder registers it at start; without it a photo
// opened from the list is not shown and the list keeps the whole area.

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;
class CRV_RVTLCBaseListbox;

// How a slideshow shows its picture.
struct SlideLook {
  // Blended in from the picture before over `fadeMs` by crossfade
  // `crossfadeId` (0: one picked at random).
  bool fade = false;
  int fadeMs = 0;
  int crossfadeId = 0;
  bool keepProportions = true;
};

class IPictureView {
 public:
  virtual ~IPictureView();
  // Makes the panel as a child of `area`; false when it cannot be made.
  virtual bool CreatePanel(CWnd* area) = 0;
  virtual void DestroyPanel() = 0;
  // Lays the panel out in `client` of the area for the shown list and
  // returns the top of the list's place. A list in its strip view keeps the
  // preview above it; any other view hides it and gets the whole area.
  virtual int LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox* list) = 0;
  // Whether the engine runs, so that a picture can be shown at all.
  virtual bool IsEngineReady() = 0;
  // Whether the file reads as a picture the engine can show.
  virtual bool CanShowPicture(const char* path) = 0;
  // The engine shows `path` in the preview; `next` (may be empty) is loaded
  // ahead.
  virtual bool ShowPicture(const char* path, const char* next) = 0;
  // The same as a slide of a slideshow.
  virtual bool ShowSlide(const char* path, const char* next, const SlideLook& look) {
    (void)look;
    return ShowPicture(path, next);
  }
  // A line over the preview for `milliseconds`; false while it is hidden.
  virtual bool ShowOnScreenText(const char* text, UINT milliseconds) = 0;
  // The shown picture fitted into the preview again; false without an
  // engine.
  virtual bool FitPicture() { return false; }
  // The shown picture at `factor` times its pixel size (1.0: one screen
  // pixel per picture pixel); false without an engine.
  virtual bool SetPictureZoom(double factor) {
    (void)factor;
    return false;
  }
  // The factor of a zoomed picture, 0 while it is fitted to the preview.
  virtual double GetPictureZoom() { return 0; }
  // The shown picture zoomed until its height (else its width) fills the
  // preview; false without an engine.
  virtual bool FitPictureAlong(bool height) {
    (void)height;
    return false;
  }
  // The shown picture one zoom step larger (`in`) or smaller; false
  // without an engine.
  virtual bool StepPictureZoom(bool in) {
    (void)in;
    return false;
  }
  // The crop aspect preset of command `command` (35141-35150) holds the
  // crop frames drawn over the picture; false without an engine or for
  // another command.
  virtual bool SelectCropAspect(UINT command) {
    (void)command;
    return false;
  }
  // Pictures smaller than the preview are enlarged to fit it (the
  // program's "Stretch small pictures"), or shown at their own size; the
  // shown picture follows at once. False without an engine.
  virtual bool SetStretchSmallPictures(bool on) {
    (void)on;
    return false;
  }

  // The photo the engine shows (drive form), empty when it shows none.
  virtual std::string GetShownPicture() { return {}; }
  // Whether the shown photo holds edits made while it is shown that are not
  // in its file yet.
  virtual bool HasShownEdits() { return false; }
  // The shown photo's edits go into its file, or are dropped with its edit
  // file; true when done.
  virtual bool FinaliseShownPicture() { return false; }
  virtual bool DiscardShownEdits() { return false; }
  // A copy of the shown photo with its edits, under a name the user picks;
  // true when it was written.
  virtual bool SaveShownPictureAs() { return false; }
  // Whether a window shows the engine's pictures now.
  virtual bool IsOutputShown() { return false; }
  // Before a clip plays in the view: the loaded-ahead pictures go, the
  // edit mode returns to normal and every output window is repainted.
  virtual bool PrepareForVideo() { return false; }
  // The engine redraws every output whole at its next frame; false without
  // an engine.
  virtual bool RequestFullUpdate() { return false; }
  // The panel's preview window; null without a panel.
  virtual HWND GetPreviewWindow() { return nullptr; }
};

// Null until registered; not owned.
IPictureView* GetPictureView();
void SetPictureView(IPictureView* view);
