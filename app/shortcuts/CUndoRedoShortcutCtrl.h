#pragma once
// The undo or redo button of the navigator's header optimiser (dialog
// 32520); its description is the undo or redo text of the current picture.
#include "app/shortcuts/CKeyCtrl.h"

// Implemented by the header optimiser.
class IUndoRedoTextSource {
 public:
  virtual ~IUndoRedoTextSource() = default;
  // The text the window shows for its undo or redo control.
  virtual CString GetUndoRedoText(int controlId) = 0;
};

class CUndoRedoShortcutCtrl : public CKeyCtrl {
 public:
  static constexpr int kDialogId = 32520;
  // "-- No restore possible --"
  static constexpr int kDescriptionId = 62793;

  explicit CUndoRedoShortcutCtrl(int controlId) : CKeyCtrl(controlId, kDialogId, kDescriptionId) {}
  bool GetDescription(CString& text, HWND window) const override;
};
