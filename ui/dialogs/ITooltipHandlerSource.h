#pragma once
// A window that lends the shortcut handler serving it to the control tips
// of itself and of the dialogs inside it, without passing them its keys:
// the main window handles its keys on its own, yet its tips and those of
// its panels show its shortcuts.
class IDialogKeyHandler;

class ITooltipHandlerSource {
 public:
  virtual ~ITooltipHandlerSource() = default;
  // Null while it has none.
  virtual IDialogKeyHandler* GetTooltipHandler() = 0;
};
