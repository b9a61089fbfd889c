#pragma once
// The program's dialog base: a skinned dialog that may fade in and out
// through layered-window alpha, knows the modal dialogs open above the
// main window, and can remember its place across runs.

#include <list>

#include "foundation/settings/CRegBOOL.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "ui/dialogs/CTessoFade.h"
#include "ui/dialogs/CWindowPosAndState.h"

class CRVTessoDialog : public CRV_BeautyDialog {
 public:
  CRVTessoDialog(UINT templateId, CWnd* parent);
  ~CRVTessoDialog() override;

  INT_PTR DoModal() override;
  // The modal dialog opened last, null when none runs.
  static CRVTessoDialog* GetTopModalDlg();
  // With `includeParents`, also true when a parent window is such a dialog
  // running modally.
  bool IsInModalLoop(bool includeParents) const;
  bool WantsMainWindowDarkened() const { return m_darkenMainWindow; }

  // False (nothing happens) while fading is off for this dialog or for all.
  bool FadeIn(UINT ms) { return StartFade(ms, true); }
  bool FadeOutAndEnd(UINT ms, int result);
  void OnOK() override;
  void OnCancel() override;

  virtual UINT GetDialogId() const { return m_templateId; }
  // The help topic F1 opens: the dialog id in the dialogs' help range, 0
  // while the dialog offers no help.
  UINT GetHelpTopic() const;
  virtual bool CloseOnEscape() const { return true; }

  virtual void GetWindowStateKey(CString& section, CString& key) const;
  void LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings);
  bool SaveWindowState(CRVIniFile& userSettings);
  // Moves the window to the remembered place; a maximised or minimised
  // window is shown so again.
  void RestoreWindowPlacement();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;
  // Non-zero when the key message is dealt with and goes no further:
  // Escape is swallowed while the dialog must not close on it.
  virtual LRESULT HandleKeyMessage(const MSG& message);
  // While text is typed, keys are the text's, not shortcuts.
  virtual bool IsTextInputFocused() const;

 protected:
  virtual bool StartFade(UINT ms, bool fadeIn);
  virtual void OnFadeFinished(bool fadeIn);
  bool CanFade() const;
  void EnableDialogHelp(bool enable);

  bool m_fadingEnabled = false;
  bool m_darkenMainWindow = false;
  bool m_rememberWindowState = false;
  CWindowPosAndState m_windowState;

 private:
  void OnFadeTimer();

  UINT m_templateId;
  bool m_helpEnabled = false;
  bool m_inModalLoop = false;
  CTessoFade m_fade;
  UINT_PTR m_fadeTimer = 0;
  int m_endResult = IDCANCEL;
};

// "RVTessoDialog"/"AllowAnimation": false switches all fading off.
CRegBOOL& DialogAnimationSetting();
