/*
 * Fills the menu bar's buttons from one table and lets the application mode decide which of them
 * show. On initialisation the bar joins the mode manager's listeners and applies the current mode
 * at once; later changes arrive through the same handler. Two buttons post a command to the parent
 * window instead of opening a menu, and a fixed set of command ids is posted on in the same way.
 */
#include "app/menus/CTessoMainMenu.h"

#include <algorithm>
#include <vector>

#include "app/mode/CAppModeMgr.h"
#include "app/startup/IApplicationCalls.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/layout/CRVLayoutManager.h"

namespace {

struct NamedButton {
  const char* name;
  UINT id;
  const char* caption;
};

constexpr NamedButton kButtons[] = {
    {"IDC_BTN_FILE", 6426, "&File"},
    {"IDC_BTN_EDIT", 6427, "&Edit"},
    {"IDC_BTN_DATABASE", 5323, "Data&base"},
    {"IDC_BTN_SECURITY", 5324, "S&ecurity"},
    {"IDC_BTN_WINDOWS", 5327, "&Window"},
    {"IDC_BTN_SERVICES", 5325, "Ser&vices"},
    {"IDC_BTN_WIZARD", CTessoMainMenu::kWizardButton, "Tasks"},
    {"IDC_BTN_HELP", 5334, "&Help"},
    {"ID_ONLINE_INFO_ASK_ONLINE", CTessoMainMenu::kAskOnlineButton, "Ask questions online"},
};

}  // namespace

CTessoMainMenu::CTessoMainMenu() : CRV_MainMenu(kTemplateId, nullptr) {}

CTessoMainMenu::~CTessoMainMenu() {
  // The flag keeps a bar that never got as far as OnInitDialog from leaving a list it did not
  // join; HasInstance covers a manager that has already ended.
  if (m_listening && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
}

BOOL CTessoMainMenu::CreateBar(CWnd* parent) { return Create(kTemplateId, parent); }

void CTessoMainMenu::RegisterControls() {
  for (const NamedButton& button : kButtons) RegisterControl(button.name, static_cast<int>(button.id), nullptr, this);
}

std::string CTessoMainMenu::GetLayoutFolder() { return ApplicationCalls().GetSkinFolderPath() + "RVGUI\\"; }

BOOL CTessoMainMenu::OnInitDialog() {
  const BOOL result = CRV_MainMenu::OnInitDialog();
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  modes->AddListener(this);
  m_listening = true;
  // SetMode tells listeners only about changes, so the mode already in force has to be applied by
  // hand here.
  OnAppModeChanged(modes, modes->GetMode());
  return result;
}

void CTessoMainMenu::ShowButtonMenu(CRV_UniButton* button) {
  if (!button) return;
  // The task wizard and the online questions belong to the main window,
  // which the bar reaches by their commands; neither has a menu.
  if (button->GetCommandId() == kWizardButton || button->GetCommandId() == kAskOnlineButton) {
    // The wizard button's id 5326 goes out as command 2851, while the online button's id 32696 is
    // itself the command.
    const UINT command = button->GetCommandId() == kWizardButton ? kHelpWizardCommand : kAskOnlineButton;
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, command, 0);
    return;
  }
  CRV_MainMenu::ShowButtonMenu(button);
}

LRESULT CTessoMainMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    // Both ends of the range count: 3780 and 3799 are posted on, 3800 is not. Posting lets this
    // handler return before the parent acts.
    if (id == kCloseCommand || (id >= kFirstForwarded && id <= kLastForwarded)) {
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
      return 0;
    }
    if (id == kAskOnlineButton) {
      ShowButtonMenu(FindButton(kAskOnlineButton));
      return 0;
    }
  }
  return CRV_MainMenu::WindowProc(message, wParam, lParam);
}

void CTessoMainMenu::OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) {
  if (!GetSafeHwnd() || !manager) return;
  // Painting is held back while buttons appear, vanish and move; the single redraw at the end
  // covers the bar and its children.
  SetRedraw(FALSE);
  std::vector<int> ids;
  // A missing or empty list leaves the buttons as they are instead of hiding them all.
  if (manager->GetModeIdList("MainMenu", ids) && !ids.empty()) {
    for (CRV_UniButton* button : m_buttons) {
      if (!button->GetSafeHwnd()) continue;
      const bool listed = std::find(ids.begin(), ids.end(), static_cast<int>(button->GetCommandId())) != ids.end();
      button->ShowWindow(listed ? SW_SHOW : SW_HIDE);
    }
  }
  if (CRVLayoutManager* layout = GetLayoutManager()) {
    layout->SetActiveLayoutSet(mode != eAppModeExpert ? 1 : 0);
    layout->Apply();
  }
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}
