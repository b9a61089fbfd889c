#pragma once
// The program's dialog base: a skinned dialog whose controls come from a
// layout file of the current skin, with an optional skin background, skinned
// caption buttons, keyboard shortcuts through the handler that serves it,
// help by dialog id, control tooltips, fading in and out through
// layered-window alpha, the list of modal dialogs open above the main
// window, and a place remembered across runs.

#include <list>

#include "foundation/config/ICRMHelp.h"
#include "foundation/settings/CRegBOOL.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/render/tagsRVBBorderStyle.h"
#include "ui/dialogs/CTessoFade.h"
#include "ui/dialogs/CTransparentWnd.h"
#include "ui/dialogs/CWindowPosAndState.h"

class CRV_ComboBox;
class CRV_DIB;
class CRV_Edit;
class CRV_Fader;
class CRV_PeakMeterCtrl;
class CRV_Static;
class CRV_UniButton;
class CTessoToolTip;
class IDialogKeyHandler;

class CRVTessoDialog : public CRV_BeautyDialog, public ICRMHelp {
 public:
  // The images a dialog may name: the background and three more.
  static constexpr int kSkinImageCount = 4;

  CRVTessoDialog(UINT templateId, CWnd* parent);
  ~CRVTessoDialog() override;

  INT_PTR DoModal() override;
  // The modal dialog opened last, null when none runs.
  static CRVTessoDialog* GetTopModalDlg();
  // With `includeParents`, also true when a parent window is such a dialog
  // running modally.
  bool IsInModalLoop(bool includeParents) const;
  bool WantsMainWindowDarkened() const { return m_darkenMainWindow; }

  BOOL OnInitDialog() override;
  // Derived dialogs that handle WM_DESTROY call this.
  void OnDestroy();

  // False (nothing happens) while fading is off for this dialog or for all.
  bool FadeIn(UINT ms) { return StartFade(ms, true); }
  bool FadeOutAndEnd(UINT ms, int result);
  void OnOK() override;
  void OnCancel() override;

  virtual UINT GetDialogId() const { return m_templateId; }
  // The layout file below the skin sub-folder ("Dialogs\\Name.ini"); null
  // for a dialog without one.
  virtual const char* GetIniFileName() const { return nullptr; }
  virtual const char* GetSkinSubfolder() const { return "RVGUI\\"; }
  // Registers the symbolic names of the controls the layout file places;
  // called before the layout is loaded.
  virtual void RegisterControls() {}
  // Called at the end of OnInitDialog and at the start of OnDestroy.
  virtual bool OnInitSkinDialog() { return true; }
  virtual bool OnExitSkinDialog() { return true; }

  // Skin images by file name (a rooted path is used as it stands); null
  // for none.
  virtual const char* GetBackgroundImageName() const { return nullptr; }
  virtual const char* GetExtraImageName1() const { return nullptr; }
  virtual const char* GetExtraImageName2() const { return nullptr; }
  virtual const char* GetExtraImageName3() const { return nullptr; }
  // Where the skin's "Surface.ini" describes the part of the background
  // image to use and its stretch borders; null for none.
  virtual const char* GetBackgroundSection() const { return nullptr; }
  virtual const char* GetBackgroundRectKey() const { return nullptr; }
  virtual const char* GetBackgroundStretchKey() const { return nullptr; }
  virtual const char* GetBackgroundCenterColorKey() const { return nullptr; }
  virtual bool SizeToBackground() const { return false; }
  // The image loaded for `index` (0 the background), null when none.
  CRV_DIB* GetSkinImage(int index) const;

  // The help topic F1 opens: the dialog id in the dialogs' help range, 0
  // while the dialog offers no help.
  UINT GetHelpTopic() const;
  virtual BOOL OnHelp();
  virtual bool CloseOnEscape() const { return true; }

  // The handler whose shortcuts this dialog receives: its own, none for a
  // modal dialog without one, else its parent's, else the main window's.
  virtual IDialogKeyHandler* GetKeyboardHandler();
  // Shows the program's tooltip for the tool of a TTN_NEEDTEXT request;
  // FALSE: the standard tooltip text stays empty.
  virtual BOOL ShowControlTooltip(UINT id, NMHDR* notification, LRESULT* result);
  // What a control of this dialog does now, for its tooltip in place of
  // the shortcut table's text; empty for the table's text.
  virtual CString GetControlActionText(UINT controlId) const {
    (void)controlId;
    return CString();
  }
  CTessoToolTip* GetToolTip() const { return m_toolTip; }

  virtual void GetWindowStateKey(CString& section, CString& key) const;
  // From the skin's "surface.ini" and the user settings.
  void LoadWindowState();
  virtual void LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings);
  bool SaveWindowState();
  virtual bool SaveWindowState(CRVIniFile& userSettings);
  // Moves the window to the remembered place; a maximised or minimised
  // window is shown so again.
  void RestoreWindowPlacement();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;
  // Non-zero when the key message is dealt with and goes no further:
  // a shortcut consumed it, or Escape is swallowed while the dialog must
  // not close on it.
  virtual LRESULT HandleKeyMessage(const MSG& message);
  // While text is typed, keys are the text's, not shortcuts.
  virtual bool IsTextInputFocused() const;

  // Dialog items of the skinned classes; null or 0 for a missing item or
  // one of another class.
  CRV_Static* GetStaticItem(int id) const;
  CRV_ComboBox* GetComboBoxItem(int id) const;
  CRV_Edit* GetEditItem(int id) const;
  CRV_UniButton* GetUniButtonItem(int id) const;
  CRV_PeakMeterCtrl* GetPeakMeterCtrl(int id) const;
  CRV_Fader* GetFaderItem(int id) const;
  int CheckUniButtonItem(int id, BOOL check, BOOL redraw);
  int IsUniButtonItemChecked(int id) const;
  virtual long GetFaderValue(int id) const;
  // Clamped to the fader's range; ignored while the user drags it unless
  // `force`.
  virtual void SetFaderValue(int id, long value, bool notify, bool force);

  // The skinned caption buttons (maximise, restore, minimise).
  void OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  // Every skinned button the layout creates draws the program's border,
  // whatever its template says.
  void OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                            const std::string& name) override;
  const tagsRVBBorderStyle& GetButtonBorderStyle() const { return m_buttonBorderStyle; }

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
  void LoadSkinImages();
  void ApplySkinBackground();
  void FindCaptionButtons();
  void OnSized(UINT type);
  bool OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);

  UINT m_templateId;
  tagsRVBBorderStyle m_buttonBorderStyle;
  bool m_helpEnabled = false;
  bool m_inModalLoop = false;
  CTessoFade m_fade;
  CTransparentWnd m_transparency;
  UINT_PTR m_fadeTimer = 0;
  int m_endResult = IDCANCEL;
  CRV_DIB* m_skinImages[kSkinImageCount] = {};
  CTessoToolTip* m_toolTip = nullptr;
  IDialogKeyHandler* m_keyHandler = nullptr;
  CWnd* m_captionMaximize = nullptr;
  CWnd* m_captionRestore = nullptr;
  CWnd* m_captionMinimize = nullptr;
  bool m_cursorShown = false;
};

// "RVTessoDialog"/"AllowAnimation": false switches all fading off.
CRegBOOL& DialogAnimationSetting();

// The border every skinned button of the program's dialogs draws; dialogs
// copy it when they are made.
tagsRVBBorderStyle& DefaultButtonBorderStyle();

// The current skin folder with `relative` appended as a sub-folder; the
// skin folder itself for null.
CString GetSkinFilePath(const char* relative);
