#include "mainwnd/window/CMainWindowDesignerHooks.h"

#include "app/menus/CTessoMainMenu.h"
#include "mainwnd/skin/SurfaceIni.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "platform/mfc/CWnd.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"

namespace {

void MoveTo(CWnd& window, const RECT& rect) {
  window.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

CMainWindowDesignerHooks::CMainWindowDesignerHooks(CWnd& window) : m_window(window) {}

CMainWindowDesignerHooks::~CMainWindowDesignerHooks() {
  DropMainMenu();
  DropScanIndicator();
}

void CMainWindowDesignerHooks::OnCreateUnknownObject(const CRV_Sender&, std::string name, const RECT&, bool,
                                                     CWnd** control) {
  if (!control || name != kMainMenuName) return;
  DropMainMenu();
  m_mainMenu = std::make_unique<CTessoMainMenu>();
  *control = m_mainMenu.get();
}

void CMainWindowDesignerHooks::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                                     const RECT& position, bool, CWnd** window, int* id,
                                                     CRVControlTemplateCacheEntry*) {
  if (name == kMainMenuName) {
    if (!m_mainMenu || !m_mainMenu->CreateBar(&m_window)) return;
    MoveTo(*m_mainMenu, position);
    m_mainMenu->CListenerAccu<IRV_MainMenu>::AddListener(this);
    if (window) *window = m_mainMenu.get();
    if (id) *id = static_cast<int>(CTessoMainMenu::kTemplateId);
    return;
  }
  if (name == CDBScanActivityCtrl::kSkinName) {
    DropScanIndicator();
    int controlId = id ? *id : -1;
    if (controlId <= 0)
      if (auto* designer = dynamic_cast<CRV_BeautyDialogDesigner*>(&m_window))
        controlId = designer->GetFreeControlId(&m_window, name.c_str());
    if (controlId <= 0) return;
    m_scanIndicator = CreateScanActivityControl(&m_window, static_cast<UINT>(controlId), GetMainSkinPath(), position);
    if (!m_scanIndicator) return;
    SetScanActivityControl(m_scanIndicator.get());
    if (window) *window = m_scanIndicator.get();
    if (id) *id = controlId;
  }
}

void CMainWindowDesignerHooks::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  if (name == kMainMenuName) DropMainMenu();
  if (name == CDBScanActivityCtrl::kSkinName) DropScanIndicator();
}

void CMainWindowDesignerHooks::OnFillMenu(CRV_MainMenu*, UINT, CRV_Menu*, CRV_Menu*) {}

void CMainWindowDesignerHooks::OnMenuCommand(CRV_MainMenu*, UINT, UINT command) {
  if (m_window.GetSafeHwnd()) m_window.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CMainWindowDesignerHooks::DropMainMenu() {
  if (!m_mainMenu) return;
  m_mainMenu->CListenerAccu<IRV_MainMenu>::RemoveListener(this);
  if (m_mainMenu->GetSafeHwnd()) m_mainMenu->DestroyWindow();
  m_mainMenu.reset();
}

void CMainWindowDesignerHooks::DropScanIndicator() {
  if (!m_scanIndicator) return;
  if (GetScanActivityControl() == m_scanIndicator.get()) SetScanActivityControl(nullptr);
  if (m_scanIndicator->GetSafeHwnd()) m_scanIndicator->DestroyWindow();
  m_scanIndicator.reset();
}
