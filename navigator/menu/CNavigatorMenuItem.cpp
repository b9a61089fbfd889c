/*
 * Hosts two child dialogs, a header and a page, in one window that serves as the content of a menu
 * topic. CreateTopic makes the window and lets the base class add the topic; EnsureDialogs makes
 * the dialogs' windows, at once for a closed topic and through MayOpen for an open one. Closing
 * hides the dialogs but keeps them. WM_SIZE leads to Layout, and other messages may be forwarded
 * to the menu, which is held by reference and so must outlive the item.
 */
#include "navigator/menu/CNavigatorMenuItem.h"

#include "navigator/base/CNavigatorElement.h"
#include "navigator/menu/CNavigatorMenu.h"
#include "navigator/pages/CNavigatorContent.h"
#include "navigator/pages/INaviContentConnector.h"
#include "platform/mfc/CDialog.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"

namespace {

int WindowHeight(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return 0;
  RECT r{};
  window->GetWindowRect(&r);
  return r.bottom - r.top;
}

// The window goes while the dialog object is still whole, so its own overrides still see the
// closing messages.
void DestroyDialog(std::unique_ptr<CDialog>& dialog) {
  if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
  dialog.reset();
}

}  // namespace

CNavigatorMenuItem::CNavigatorMenuItem(CNavigatorMenu& menu, CDialog* header, UINT headerId, CDialog* page,
                                       UINT pageId)
    : CNavigatorMenuItemBase(menu), m_header(header), m_page(page), m_headerId(headerId), m_pageId(pageId) {
  // The two are joined before either has a window; a header that is no connector, or a missing
  // page, leaves them apart.
  if (auto* connector = dynamic_cast<INaviContentConnector*>(header); connector && page) connector->Connect(page);
}

// The dialogs go before their parent window, which would otherwise destroy their windows itself.
// With both pointers null, a late Layout finds nothing to move.
CNavigatorMenuItem::~CNavigatorMenuItem() {
  DestroyDialog(m_header);
  DestroyDialog(m_page);
  if (GetSafeHwnd()) DestroyWindow();
}

// The item window is made first and the dialogs as its children, which
// gives the same windows as making them apart and moving them in.
bool CNavigatorMenuItem::CreateTopic(const CString& title, bool open, bool fills, int topicId, int sheetHeight,
                                     int helpId) {
  if (!GetSafeHwnd()) {
    CWnd* parent = GetOwnerMenu().GetNotifyWindow();
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, 0)) return false;
    // A topic that starts closed knows its dialogs' sizes at once.
    if (!open) EnsureDialogs();
    // Measured before the resize below, whose WM_SIZE makes Layout shorten the page by the
    // header's height. For an open topic the page has no window yet, so this is 0 and sheetHeight
    // stays as passed.
    const int pageHeight = WindowHeight(m_page.get());
    // The page's real height replaces the caller's, 100 becoming 240 for a page 240 high, but -1
    // is passed on unchanged.
    if (sheetHeight != -1 && pageHeight > 0) sheetHeight = pageHeight;
    if (pageHeight > 0) SetWindowPos(nullptr, 0, 0, 0, pageHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  if (!CNavigatorMenuItemBase::CreateTopic(title, open, fills, topicId, sheetHeight, helpId)) return false;
  if (open) MayOpen();
  return true;
}

// A dialog whose creation fails keeps a null handle and is tried again on the next call. The
// item's own window must exist first, as it is the parent.
bool CNavigatorMenuItem::EnsureDialogs() {
  bool made = false;
  if (m_header && !m_header->GetSafeHwnd() && GetSafeHwnd()) made |= m_header->Create(m_headerId, this) != FALSE;
  if (m_header && m_header->GetSafeHwnd()) m_header->ShowWindow(SW_SHOW);
  if (m_page && !m_page->GetSafeHwnd() && GetSafeHwnd()) made |= m_page->Create(m_pageId, this) != FALSE;
  return made;
}

bool CNavigatorMenuItem::MayOpen() {
  // New dialogs need placing once; after that WM_SIZE keeps them in place. A failed creation does
  // not stop the topic from opening.
  if (EnsureDialogs()) Layout();
  for (CDialog* dialog : {m_header.get(), m_page.get()})
    if (dialog && dialog->GetSafeHwnd()) dialog->ShowWindow(SW_SHOW);
  return true;
}

void CNavigatorMenuItem::OnClosed() {
  for (CDialog* dialog : {m_header.get(), m_page.get()})
    if (dialog && dialog->GetSafeHwnd()) dialog->ShowWindow(SW_HIDE);
}

// An open topic is simply measured. For a closed one the dialogs' heights are added: 24 for the
// topic, 200 for the page and 30 for the header give 254. A dialog without a window counts as 0.
int CNavigatorMenuItem::GetOpenHeight() {
  CRV_AssistantTopic* topic = GetTopic();
  if (!topic || !topic->GetSafeHwnd()) return 0;
  RECT client{};
  topic->GetClientRect(&client);
  const int height = client.bottom - client.top;
  if (topic->IsOpen()) return height;
  return height + WindowHeight(m_page.get()) + WindowHeight(m_header.get());
}

CRV_RVTLCBaseListbox* CNavigatorMenuItem::GetListbox(int listId) {
  if (!IsOpen()) return nullptr;
  auto* content = dynamic_cast<CNavigatorContent*>(m_page.get());
  return content ? content->GetListbox(listId) : nullptr;
}

// The header keeps its height and takes the full width, and the page gets the rest: in a client
// area of 300 by 400, a header 28 high leaves the page 372, starting at 28.
void CNavigatorMenuItem::Layout() {
  if (!GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  int headerHeight = 0;
  if (m_header && m_header->GetSafeHwnd()) {
    RECT own{};
    m_header->GetClientRect(&own);
    headerHeight = own.bottom - own.top;
    m_header->MoveWindow(client.left, client.top, width, headerHeight, TRUE);
  }
  if (m_page && m_page->GetSafeHwnd())
    m_page->MoveWindow(client.left, client.top + headerHeight, width, client.bottom - client.top - headerHeight, TRUE);
}

LRESULT CNavigatorMenuItem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) ModifyStyle(0, WS_CLIPCHILDREN);
  if (message == WM_SIZE) {
    // The base class handles the new size first; sizes are the item's own matter and are not
    // forwarded.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    Layout();
    return result;
  }
  CNavigatorMenu& menu = GetOwnerMenu();
  // Only a menu that can be seen passes its topics' commands on.
  CWnd* target = menu.GetSafeHwnd() && menu.IsWindowVisible() ? &menu : nullptr;
  LRESULT result = 0;
  if (target && ForwardNavigatorMessage(target, message, wParam, lParam, &result)) return result;
  return CWnd::WindowProc(message, wParam, lParam);
}
