#include "navigator/browser/CExplorerSourceNavi.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "navigator/browser/CDBNaviElement.h"
#include "navigator/menu/CNavigatorMenuItemBase.h"

namespace {
constexpr int kExplorerSourceNaviAllTopicsKind = 7;
constexpr UINT kLinkActionMessage = 0x9025;

bool IsDatabaseSideList(int listId) {
  return listId == 2954 || listId == 2956 || listId == 2957 || listId == 2959 || listId == 2963 || listId == 2966;
}
}  // namespace

CExplorerSourceNavi::CExplorerSourceNavi(int mode) : CTrueNavigator(nullptr), m_mode(mode) {}

CExplorerSourceNavi::~CExplorerSourceNavi() {
  if (m_database) m_database->DestroyElement();
}

CDBNaviElement* CExplorerSourceNavi::GetDatabaseElement() {
  if (m_mode != kDatabaseMode) return nullptr;
  if (!m_database && GetSafeHwnd()) {
    m_database = std::make_unique<CDBNaviElement>(*this);
    m_database->CreateIn(*this);
    m_database->GetTopicMenu().LoadTopicStates();
  }
  return m_database.get();
}

bool CExplorerSourceNavi::GetElement(int elementId, INavigatorElement*& element) {
  switch (elementId) {
    case 2957:
    case 2959:
    case 2966:
    case 34266:
    case kDatabaseElement:
      element = GetDatabaseElement();
      return true;
    case 0:
      element = nullptr;
      return true;
    default:
      return false;
  }
}

void CExplorerSourceNavi::HideElement(INavigatorElement* element) {
  if (element) element->Hide();
}

CRV_RVTLCBaseListbox* CExplorerSourceNavi::ActivateList(int listId, int kind, int flag) {
  if (kind == kExplorerSourceNaviAllTopicsKind) {
    SwitchElement(kDatabaseElement);
    if (INavigatorElement* element = GetCurrentElement()) element->ActivateList(listId, kind, flag);
    return GetListbox(listId);
  }
  if (flag == 0)
    if (CRV_RVTLCBaseListbox* list = GetListbox(listId)) return list;
  if (!IsDatabaseSideList(listId)) return nullptr;
  if (m_mode == kDatabaseMode) SwitchElement(kDatabaseElement);
  if (INavigatorElement* element = GetCurrentElement()) element->ActivateList(listId, kind, flag);
  return GetListbox(listId);
}

bool CExplorerSourceNavi::GetOpenTopicListId(int& listId) {
  if (m_mode == kFolderMode) {
    listId = 2957;
    return true;
  }
  if (m_mode == kDatabaseMode && m_database) return m_database->GetOpenTopicListId(listId);
  return false;
}

BOOL CExplorerSourceNavi::StoreState() {
  if (m_database) m_database->GetTopicMenu().SaveTopicStates();
  return CTrueNavigator::StoreState();
}

bool CExplorerSourceNavi::IsPreviewTopicOpen() const {
  if (!m_database) return false;
  CNavigatorMenuItemBase* item = m_database->GetTopicMenu().FindItem(CDBNaviMenu::kPreviewTopic);
  return item && item->IsOpen();
}

CWnd* CExplorerSourceNavi::GetPreviewWindow() const {
  return m_database ? m_database->GetTopicMenu().GetPreviewWindow() : nullptr;
}

LRESULT CExplorerSourceNavi::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLinkActionMessage) {
    CKestruneDlg* window = CKestruneDlg::GetMainDlg();
    return window && window->GetSafeHwnd() ? window->SendMessage(message, wParam, lParam) : 0;
  }
  return CTrueNavigator::WindowProc(message, wParam, lParam);
}
