#pragma once
// The program's menu bar (template 1495, layout "Dialogs\MainMenu.ini"):
// its named buttons, the commands it passes on to the main window, and the
// application mode, which decides the visible buttons and the layout set.
#include <string>

#include "app/mode/IAppModeMgr.h"
#include "ui/menus/CRV_MainMenu.h"

class CTessoMainMenu : public CRV_MainMenu, public IAppModeMgr {
 public:
  static constexpr UINT kTemplateId = 1495;
  static constexpr UINT kWizardButton = 5326;
  // The main window's command that shows the task wizard.
  static constexpr UINT kHelpWizardCommand = 2851;
  static constexpr UINT kAskOnlineButton = 32696;
  // Commands passed on to the parent window.
  static constexpr UINT kCloseCommand = 1485;
  static constexpr UINT kFirstForwarded = 3780;
  static constexpr UINT kLastForwarded = 3799;

  CTessoMainMenu();
  ~CTessoMainMenu() override;

  // Modeless, as the main window's child or owned window.
  BOOL CreateBar(CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\MainMenu.ini"; }
  void RegisterControls() override;
  std::string GetLayoutFolder() override;
  int GetSubmenuCount() override { return 16; }
  void ShowButtonMenu(CRV_UniButton* button) override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;

 private:
  bool m_listening = false;
};
