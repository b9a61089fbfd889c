#pragma once
// The run-time design mode every skinned dialog carries. While it is on,
// the dialog shows frames with corner handles around its client area and
// every control its designer knows, and the designer info window shows the
// selected control's properties; the changes typed there arrive here and
// are applied to the live windows at once. Other windows read the on/off
// flag (a popup stays open, text input reports the focus while it is on).
// Saving the edited layout is the designer's WriteDesign.
// A skin author reaches the mode from the keyboard of any skinned dialog:
// Ctrl+Shift+F12 turns it on and off, and Ctrl+Shift+S, while it is on,
// writes the edited layout back into the dialog's file in the skin folder.

#include <memory>

#include "platform/base/WinTypes.h"
#include "skin/core/dialogs/tagsRVBDDChangeRequest.h"

class CDC;
class CRVDCLayer;
class CRV_BeautyDialogDesigner;
class CRV_BeautyDialogDesignerInfo;
class CWnd;

class CRV_BeautyDialogDesignerMode {
 public:
  // The message box a changed general controls file shows.
  static constexpr const char* kControlsChangedMessage =
      "The dialog characteristics have been updated successfully. Please, save changes and restart dialog for "
      "verification.";
  // What the info window says when the design could not be written back.
  static constexpr const char* kNotWrittenMessage =
      "The design could not be written: the dialog's file in the skin folder cannot be replaced.";

  CRV_BeautyDialogDesignerMode();
  virtual ~CRV_BeautyDialogDesignerMode();
  CRV_BeautyDialogDesignerMode(const CRV_BeautyDialogDesignerMode&) = delete;
  CRV_BeautyDialogDesignerMode& operator=(const CRV_BeautyDialogDesignerMode&) = delete;

  // The previous state.
  bool SetDesignerMode(bool on);
  bool IsDesignerModeOn() const { return m_on; }
  const RECT& GetHandleSizes() const { return m_handleSizes; }
  bool OpenInfoDialog();
  // One of the author's keys above, pressed with Ctrl and Shift held: true
  // when it was taken.
  bool OnDesignerKey(UINT key);
  // Writes the design back (the old file stays beside it under a dated
  // name) and says in the info window where it went, or that it could not.
  bool SaveDesign();
  // The info window goes once the message that led here has been handled:
  // it may be its own Exit button's.
  void CloseInfoDialog();
  CRV_BeautyDialogDesignerInfo* GetInfoDialog() const { return m_info.get(); }

  // True when something changed (then the overlay is redrawn).
  bool HandleChangeRequest(const tagsRVBDDChangeRequest* request, DWORD applyTo);
  bool ApplyControlChanges(int index);
  bool ApplyDialogChanges();
  // The first entry with a window and the selected bit; -1 when none.
  bool FindSelectedControl(int* index);
  // The first entry from *position on with a window and the marked bit.
  bool FindMarkedControl(int* position);
  bool SelectControl(int index, bool select, bool keepMarks);
  void Refresh(bool redraw);
  void DrawOverlay(CDC* dc, const RECT& client);
  bool CreateOverlay(CDC* dc, const RECT& client);
  bool ReleaseOverlay();

 private:
  CRV_BeautyDialogDesigner* Designer();
  CWnd* DialogWindow();
  bool EntryHasWindow(int index);
  // The control class of a template of the loaded sets; empty when there is none.
  bool FindTemplateClass(const std::string& name, std::string* className);

  bool m_on = false;
  RECT m_handleSizes{5, 5, 5, 5};
  std::unique_ptr<CRVDCLayer> m_overlay;  // the clean picture of the client area while editing
  std::unique_ptr<CRV_BeautyDialogDesignerInfo> m_info;
};
