#include "mainwnd/window/CListArea.h"

#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/IMainListFactory.h"
#include "playback/player/IPictureView.h"
#include "platform/mfc/CPaintDC.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

namespace {

constexpr int kListAreaExplorerListId = CTessoMain::kExplorerList;

LPCSTR AreaClass() {
  static const LPCSTR name = AfxRegisterWndClass(0);
  return name;
}

// The list shows through its control window; the box itself is invisible.
CWnd* VisiblePart(CRV_RVTLCBaseListbox* list) {
  if (!list) return nullptr;
  CWnd* control = list->GetControlWindow();
  return control ? control : list;
}

}  // namespace

CListArea::CListArea() = default;

CListArea::~CListArea() {
  if (m_panel)
    if (IPictureView* view = GetPictureView()) view->DestroyPanel();
  Clear();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CListArea::Create(CWnd* parent, UINT id) {
  m_commandTarget = parent;
  return CreateEx(0, AreaClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 1, 1}, parent, id);
}

// The browser's lists are counted by reference (their background work
// holds them): the area gives its reference back instead of deleting.
void CListArea::Dispose(std::unique_ptr<CRV_RVTLCBaseListbox>& list) {
  if (!list) return;
  if (list->GetSafeHwnd()) list->DestroyWindow();
  if (auto* counted = dynamic_cast<CTessoBaseListbox*>(list.get())) {
    list.release();
    counted->Release();
    return;
  }
  list.reset();
}

void CListArea::Clear() {
  for (auto& [id, list] : m_lists) Dispose(list);
  m_lists.clear();
  m_current = 0;
}

CRV_RVTLCBaseListbox* CListArea::GetList(int listId) const {
  const auto found = m_lists.find(listId);
  if (found == m_lists.end() || !found->second || !found->second->GetSafeHwnd()) return nullptr;
  return found->second.get();
}

CRV_RVTLCBaseListbox* CListArea::ShowList(int listId, int mode, bool force) {
  CRV_RVTLCBaseListbox* list = GetList(listId);
  if (!list || force) {
    IMainListFactory* factory = GetMainListFactory();
    std::unique_ptr<CRV_RVTLCBaseListbox> made = factory ? factory->CreateList(listId, mode, this) : nullptr;
    if (!made || !made->GetSafeHwnd()) return list;
    Dispose(m_lists[listId]);
    list = made.get();
    m_lists[listId] = std::move(made);
  }
  if (m_current && m_current != listId) {
    if (CWnd* old = VisiblePart(GetList(m_current))) old->ShowWindow(SW_HIDE);
  }
  m_current = listId;
  PlaceCurrent();
  if (CWnd* shown = VisiblePart(list)) shown->ShowWindow(SW_SHOW);
  return list;
}

void CListArea::PlaceCurrent() {
  CWnd* shown = VisiblePart(GetList(m_current));
  if (!shown || !GetSafeHwnd()) return;
  const RECT place = ListRect();
  shown->MoveWindow(&place, TRUE);
}

void CListArea::EnablePicturePanel() {
  IPictureView* view = GetPictureView();
  m_panel = view && GetSafeHwnd() && view->CreatePanel(this);
}

RECT CListArea::ListRect() {
  RECT client{};
  GetClientRect(&client);
  if (m_panel)
    if (IPictureView* view = GetPictureView())
      client.top = view->LayoutPanel(client, m_current == kListAreaExplorerListId ? GetList(m_current) : nullptr);
  return client;
}

CWnd* CListArea::GetCommandTarget() {
  if (m_commandTarget && m_commandTarget->GetSafeHwnd()) return m_commandTarget;
  CWnd* parent = GetParent();
  return parent && parent->GetSafeHwnd() ? parent : nullptr;
}

LRESULT CListArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      PlaceCurrent();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case CTessoBaseListbox::kViewTypeChangedMessage:
      PlaceCurrent();
      return 0;
    case WM_COMMAND:
      // The lists pass the menu commands they do not carry out themselves
      // on to the main window, through the frame around this area; of
      // their controls' notifications only a new selection goes on, which
      // the window's list buttons follow.
      if (CWnd* target = GetCommandTarget();
          target && (!lParam || HIWORD(static_cast<DWORD>(wParam)) == CRV_RVTLCBaseListbox::kSelectionChanged))
        return target->SendMessage(message, wParam, lParam);
      break;
    case WM_PAINT: {
      // Visible only while no list covers the area.
      CPaintDC dc(this);
      RECT client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, m_background);
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
