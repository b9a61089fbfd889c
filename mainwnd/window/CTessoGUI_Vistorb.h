#pragma once
// The main window the application makes: the general main window with the
// photo manager's dialog layout and buttons, its list area and the
// application mode's easy-mode button.

#include "app/mode/IAppModeMgr.h"
#include "mainwnd/window/CKestruneDlg.h"

class CTessoGUI_Vistorb : public CKestruneDlg, public IAppModeMgr {
 public:
  static constexpr UINT kTemplateId = 32619;
  static constexpr UINT kMainMenuDialogId = 1533;
  // Control ids of the layout's buttons.
  static constexpr int kExportButton = 35019;
  static constexpr int kCameraWindow = 34240;
  static constexpr int kPrintButton = 32617;
  static constexpr int kBurnButton = 32616;
  static constexpr int kSlideshowButton = 34085;
  static constexpr int kOnlineButton = 32619;
  static constexpr int kOnlinePrintButton = 35062;
  static constexpr int kEasyModeButton = 35297;

  explicit CTessoGUI_Vistorb(CWnd* parent = nullptr);
  ~CTessoGUI_Vistorb() override;

  BOOL OnInitDialog() override;
  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\MainDlg.ini"; }
  void RegisterControls() override;
  UINT GetMainMenuDialogId() const override { return kMainMenuDialogId; }

  void SetAlbumMode(bool on) override;
  bool IsAlbumMode() const override;
  void CreateListboxes() override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int mode, bool force) override;
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  CRV_RVTLCBaseListbox* GetExplorerList() override;
  void ActivateNextList() override;
  void UpdateSlideshowButton() override;

  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;

 protected:
  void OnDestroyWindow() override;

 private:
  bool m_listeningToModes = false;
};

// The process-wide album-mode flag.
bool IsAlbumModeOn();
