#pragma once
// The header toolbars above the navigator's pages: skinned strips whose
// buttons are named controls of their layout, each button's id the command
// it sends. A toolbar that works on its page learns the page once, when
// its topic item is made.

#include <initializer_list>

#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/base/CNavigatorHeader.h"
#include "navigator/pages/INaviContentConnector.h"

struct NavigatorToolbarButton {
  const char* name;
  UINT id;
};

template <class Listener>
class CKDTNavigatorHeader : public CNavigatorHeader, public CListenerAccu<Listener> {
 public:
  explicit CKDTNavigatorHeader(UINT dialogId, CWnd* parent = nullptr) : CNavigatorHeader(dialogId, parent) {}
  ~CKDTNavigatorHeader() override { CListenerAccu<Listener>::RemoveAllListeners(); }

 protected:
  void RegisterButtons(std::initializer_list<NavigatorToolbarButton> buttons) {
    for (const NavigatorToolbarButton& button : buttons)
      RegisterControl(button.name, static_cast<int>(button.id), nullptr, this);
  }
  // The button's window rectangle in screen coordinates; false when the
  // toolbar has no such button window.
  bool GetButtonRect(UINT id, RECT& rect) {
    CWnd* button = GetSafeHwnd() ? GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!button || !button->GetSafeHwnd()) return false;
    button->GetWindowRect(&rect);
    return true;
  }
};

// A toolbar that works on the list box of one page class.
template <class Listener, class Page>
class CConnectedNavigatorHeader : public CKDTNavigatorHeader<Listener>, public INaviContentConnector {
 public:
  static constexpr UINT kMenuButton = 5296;
  using CKDTNavigatorHeader<Listener>::CKDTNavigatorHeader;

  // A page of another class leaves the toolbar without one.
  void Connect(CWnd* page) override { m_page = dynamic_cast<Page*>(page); }
  Page* GetConnectedPage() const { return m_page; }
  // The page's list box, null without a page or list box.
  CTessoBaseListbox* GetPageList() const {
    return m_page ? dynamic_cast<CTessoBaseListbox*>(m_page->GetListbox(m_page->GetListId())) : nullptr;
  }

 protected:
  // The list box's own context menu at the menu button's lower-left corner.
  void ShowListMenu() {
    RECT r{};
    if (!this->GetButtonRect(kMenuButton, r)) return;
    if (CTessoBaseListbox* list = GetPageList()) list->ShowContextMenu(r.left, r.bottom, this, 1);
  }

 private:
  Page* m_page = nullptr;
};
