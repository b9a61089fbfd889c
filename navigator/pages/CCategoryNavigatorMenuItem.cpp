/*
 * Joins the category page to its toolbar in the navigator. Toolbar clicks reach WindowProc, which
 * lets OnToolbarCommand run them on the category list. In return the list reports tool changes to
 * OnToolModeChanged, which sets the two tool buttons and the balloon. The item listens to the list
 * from CreateTopic until its destructor.
 */
#include "navigator/pages/CCategoryNavigatorMenuItem.h"

#include "browser/categories/CCategoryListbox.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/model/CFileInfo.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "navigator/pages/CCategoryDlg.h"
#include "platform/user/User.h"

void CKDTCategoryToolbarDlg::RegisterControls() {
  using Item = CCategoryNavigatorMenuItem;
  RegisterButtons({{"IDC_BTN_NEW", Item::kNewButton},
                   {"IDC_BTN_MENU", Item::kMenuButton},
                   {"IDC_BTN_DELETE", Item::kDeleteButton},
                   {"IDC_BTN_RENAME", Item::kRenameButton},
                   {"IDC_BTN_ASSIGN", Item::kAssignButton},
                   {"IDC_BTN_ERASE", Item::kRemoveButton}});
}

CCategoryNavigatorMenuItem::CCategoryNavigatorMenuItem(CNavigatorMenu& menu)
    : CNavigatorMenuItem(menu, new CKDTCategoryToolbarDlg, CKDTCategoryToolbarDlg::kDialogId, new CCategoryDlg,
                         CCategoryDlg::kDialogId) {}

CCategoryNavigatorMenuItem::~CCategoryNavigatorMenuItem() {
  // This body runs before the base class is destroyed, so the page can still be asked for its
  // list; the flag skips an item that never registered.
  if (m_listening)
    if (CCategoryListbox* list = GetCategoryList()) list->RemoveCategoryListener(this);
}

CCategoryListbox* CCategoryNavigatorMenuItem::GetCategoryList() const {
  auto* page = dynamic_cast<CCategoryDlg*>(GetPage());
  return page ? page->GetCategoryList() : nullptr;
}

bool CCategoryNavigatorMenuItem::CreateTopic(const CString& title, bool open, bool fills, int topicId,
                                             int sheetHeight, int helpId) {
  const bool made = CNavigatorMenuItem::CreateTopic(title, open, fills, topicId, sheetHeight, helpId);
  // The flag keeps a repeated CreateTopic from registering the same listener twice. If no list is
  // found, it stays false and a later call can try again.
  if (CCategoryListbox* list = GetCategoryList(); list && !m_listening) {
    list->AddCategoryListener(this);
    m_listening = true;
  }
  return made;
}

void CCategoryNavigatorMenuItem::OnClosed() {
  // The list's tool is ended before the base handles the closing.
  if (CCategoryListbox* list = GetCategoryList()) list->EndTool();
  CNavigatorMenuItem::OnClosed();
}

CWnd* CCategoryNavigatorMenuItem::ToolbarButton(UINT id) const {
  CDialog* toolbar = GetHeader();
  return toolbar && toolbar->GetSafeHwnd() ? toolbar->GetDlgItem(static_cast<int>(id)) : nullptr;
}

int CCategoryNavigatorMenuItem::OnToolModeChanged(int mode) {
  auto* toolbar = dynamic_cast<CRVTessoDialog*>(GetHeader());
  if (!toolbar || !toolbar->GetSafeHwnd()) return 0;
  // Mode 1 checks only the assign button and mode 2 only the remove button; any other mode, such
  // as 0, unchecks both.
  toolbar->CheckUniButtonItem(kAssignButton, mode == 1, TRUE);
  toolbar->CheckUniButtonItem(kRemoveButton, mode == 2, TRUE);
  m_balloon.OnToolModeChanged(mode, GetCategoryList(), ToolbarButton(kAssignButton), ToolbarButton(kRemoveButton));
  return 0;
}

bool CCategoryNavigatorMenuItem::GetNewCategorySource(CString& path) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!window) return false;
  auto* list = dynamic_cast<CTessoBaseListbox*>(window->GetListbox(2950));
  // The second list is tried only when the first is absent or of another type. If the first exists
  // but has nothing selected, the result is false and `path` stays untouched.
  if (!list) list = dynamic_cast<CTessoBaseListbox*>(window->GetListbox(2951));
  auto* item = list ? dynamic_cast<CYVTessoItem*>(list->GetFirstSelectedItem()) : nullptr;
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  if (!record) return false;
  path = record->GetPath();
  return true;
}

// True means the command is used up, even if the menu button itself is not found; false, for an
// unknown id or a missing list, lets WindowProc pass it to the base.
bool CCategoryNavigatorMenuItem::OnToolbarCommand(UINT command) {
  CCategoryListbox* list = GetCategoryList();
  if (!list) return false;
  switch (command) {
    case kMenuButton: {
      CWnd* button = ToolbarButton(kMenuButton);
      if (!button) return true;
      RECT r{};
      button->GetWindowRect(&r);
      // GetWindowRect gives screen coordinates, so the menu is placed at the button's lower left
      // corner: a button with left 40 and bottom 220 gives 40, 220.
      list->ShowContextMenu(r.left, r.bottom, nullptr, 0);
      return true;
    }
    case kNewButton:
      list->NewCategory();
      return true;
    case kDeleteButton:
      list->DeleteCaretItem();
      return true;
    case kRenameButton:
      list->EditSelected();
      return true;
    case kAssignButton:
      list->ToggleAssignTool();
      return true;
    case kRemoveButton:
      list->ToggleRemoveTool();
      return true;
    default:
      return false;
  }
}

LRESULT CCategoryNavigatorMenuItem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const UINT code = HIWORD(static_cast<DWORD>(wParam));
    // A notification from the list refreshes the balloon only while a tool is active, and still
    // goes on to the base class. A toolbar command that was handled stops here with 0.
    if (code == 1 && id == static_cast<UINT>(CCategoryDlg::kListId) && lParam) {
      CCategoryListbox* list = GetCategoryList();
      if (list && list->GetToolMode() != 0) m_balloon.Update(list);
    } else if (code == 0 && OnToolbarCommand(id)) {
      return 0;
    }
  }
  return CNavigatorMenuItem::WindowProc(message, wParam, lParam);
}
