#pragma once
// The strip at the bottom of the photo navigator: reset all, fix (write)
// the effects, save them, apply them to other photos, and bring back the
// original kept before the photo was first rewritten. The buttons
// become events of its listeners (the photo-edit command hub); which ones
// show follows the editing mode and the application mode.

#include "app/mode/IAppModeMgr.h"
#include "engine/executor/PhotoFXListeners.h"
#include "engine/executor/PhotoFXRefreshListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/base/CNavigatorFooter.h"
#include "navigator/optimize/IOptimizationDlg.h"
#include "video/fullscreen/IFullscreenWndMouseMove.h"

class CKDTNavigatorFooterOptimize : public CNavigatorFooter,
                                    public IRefreshPhotoFX_DestructiveMode,
                                    public IRefreshPhotoFX_Undo,
                                    public IAppModeMgr,
                                    public IFullscreenWndMouseMove {
 public:
  static constexpr UINT kDialogId = 32542;
  static constexpr UINT kResetAll = 5326, kFixEffects = 5328, kApplyAll = 5330, kSaveEffects = 5329,
                        kRevertToOriginal = 35310;

  explicit CKDTNavigatorFooterOptimize(CWnd* parent = nullptr);
  ~CKDTNavigatorFooterOptimize() override;

  const char* GetIniFileName() const override { return "Dialogs\\KDTNaviFooterOptiDlg.ini"; }
  bool CloseOnEscape() const override { return false; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleKeyMessage(const MSG& message) override;
  BOOL PreTranslateMessage(MSG* message) override;

  void UpdateButtons();
  CListenerAccu<IKDTNaviFooterOptiListener>& GetListeners() { return m_listeners; }
  CListenerAccu<IOptimizationDlg>& GetEscapeListeners() { return m_escape; }

  void RefreshDestructiveMode(int) override { UpdateButtons(); }
  // The undo list changes with every edit, save and photo shown: the
  // revert button follows whether the photo on show has a kept original.
  void RefreshUndo(int, const char*, const char*, const char*, const char*) override { UpdateButtons(); }
  void RefreshRedo(int, const char*, const char*, const char*, const char*) override {}
  void RefreshBypass(int) override {}
  void OnAppModeChanged(CAppModeMgr*, eAppMode) override { UpdateButtons(); }

 private:
  CListenerAccu<IKDTNaviFooterOptiListener> m_listeners;
  CListenerAccu<IOptimizationDlg> m_escape;
  bool m_listeningToModes = false;
};
