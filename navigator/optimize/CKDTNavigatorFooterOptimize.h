#pragma once
// The strip at the bottom of the photo navigator: reset all, fix (write)
// the effects, save them, and apply them to other photos. The buttons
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
                                    public IAppModeMgr,
                                    public IFullscreenWndMouseMove {
 public:
  static constexpr UINT kDialogId = 32542;
  static constexpr UINT kResetAll = 5326, kFixEffects = 5328, kApplyAll = 5330, kSaveEffects = 5329;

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
  void OnAppModeChanged(CAppModeMgr*, eAppMode) override { UpdateButtons(); }

 private:
  CListenerAccu<IKDTNaviFooterOptiListener> m_listeners;
  CListenerAccu<IOptimizationDlg> m_escape;
  bool m_listeningToModes = false;
};
