#pragma once
// The strip at the top of the photo navigator while a photo is optimised:
// close, full screen, the bypass check, the non-destructive switch, undo
// and redo with the text of the last action, and the edit presets. Its
// buttons become events of its listeners (the photo-edit command hub); the
// hub reports undo, redo and bypass back. Close goes on to the navigator
// that holds the strip.

#include <string>

#include "app/mode/IAppModeMgr.h"
#include "engine/executor/PhotoFXListeners.h"
#include "engine/executor/PhotoFXRefreshListeners.h"
#include "engine/presets/CJPXPresetList.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/base/CNavigatorHeader.h"
#include "navigator/optimize/IOptimizationDlg.h"
#include "video/fullscreen/IFullscreenWndMouseMove.h"

class CRV_ComboBox;

class CKDTNavigatorHeaderOptimizer : public CNavigatorHeader,
                                     public IRefreshPhotoFX_Undo,
                                     public IRefreshPhotoFX_DestructiveMode,
                                     public IAppModeMgr,
                                     public IFullscreenWndMouseMove {
 public:
  static constexpr UINT kDialogId = 32520;
  static constexpr UINT kHelp = 5334, kMinimize = 6181, kFullscreen = 6080, kClose = 5312, kBypass = 5333,
                        kBypassText = 5335, kPresets = 6135, kNonDestructive = 6440, kUndoText = 5336, kUndo = 5337,
                        kRedo = 5338;
  // The presets combo's own entries, before the presets from 11 on.
  enum PresetEntry { kChoosePreset = 0, kSavePreset = 1, kManagePresets = 2, kDashedLine = 3, kLastOwnEntry = 10 };
  static constexpr UINT kNoUndoText = 62777, kEffectsActiveText = 62931, kNotOneNameText = 62168,
                        kNoRedoText = 62793, kUndoActionText = 10104, kRedoActionText = 10103;

  explicit CKDTNavigatorHeaderOptimizer(CWnd* parent = nullptr);
  ~CKDTNavigatorHeaderOptimizer() override;

  const char* GetIniFileName() const override { return "Dialogs\\KDTNaviHeaderOpDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleKeyMessage(const MSG& message) override;
  BOOL PreTranslateMessage(MSG* message) override;
  // Undo and redo name the action they would take back or repeat.
  CString GetControlActionText(UINT controlId) const override;

  // The non-destructive switch and the bypass check after the application
  // mode or the editing mode.
  void UpdateModeControls();
  // The presets folder's presets after the combo's own four entries.
  void FillPresets();
  // What the entry of `data` does (the presets combo's choice).
  void OnPresetChosen(int data);
  // The name dialog until a plain file name is confirmed (and, for an
  // existing preset, the overwrite accepted); false when cancelled.
  bool SavePreset();
  // The preset file a typed name stands for, empty when the name is not
  // one plain file name.
  static std::string PresetPathOf(const std::string& folder, const std::string& name);

  CListenerAccu<IKDTNaviHdrOptiListener>& GetListeners() { return m_listeners; }
  CListenerAccu<IOptimizationDlg>& GetEscapeListeners() { return m_escape; }
  int GetUndoCount() const { return m_undoCount; }
  int GetRedoCount() const { return m_redoCount; }
  CJPXPresetList& GetPresetList() { return m_presets; }

  void RefreshUndo(int count, const char* text, const char* action, const char* second, const char* detail) override;
  void RefreshRedo(int count, const char* text, const char* action, const char* second, const char* detail) override;
  void RefreshBypass(int on) override;
  void RefreshDestructiveMode(int on) override;
  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;

 protected:
  // Asks for the preset's name (false: cancelled) and whether an existing
  // one is overwritten; the tests answer in their place.
  virtual bool AskPresetName(std::string& name);
  virtual bool AskOverwrite();
  virtual void TellNotOneName();
  // Opens a folder in the desktop's file manager.
  virtual void OpenFolder(const std::string& folder);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_ComboBox* Presets() const;
  template <typename F>
  void Notify(F&& call) {
    m_listeners.ForEachLocked([&](IKDTNaviHdrOptiListener* listener) { call(*listener); });
  }

  CListenerAccu<IKDTNaviHdrOptiListener> m_listeners;
  CListenerAccu<IOptimizationDlg> m_escape;
  CJPXPresetList m_presets;
  std::string m_undoText, m_redoText;
  int m_undoCount = 0, m_redoCount = 0;
  bool m_listeningToModes = false;
};
