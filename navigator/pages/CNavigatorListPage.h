#pragma once
// A navigator page that shows one browser list box, declared in the page's
// layout as a named control. The layout's designer asks the page for the
// control, tells it where the control goes and asks it to drop the control;
// the page makes the list box, gives it a window there, applies the
// control's view template and configures it.

#include <string>

#include "navigator/pages/CNavigatorContent.h"
#include "ui/dialogs/CNavigatorMenuItemDlg.h"

class CTessoBaseListbox;

class CNavigatorListPage : public CNavigatorMenuItemDlg, public CNavigatorContent {
 public:
  struct ViewOptions {
    int first, second, third;
  };

  CNavigatorListPage(UINT dialogId, int listId, const char* controlName, ViewOptions view);

  UINT GetDialogId() const override { return m_dialogId; }
  void RegisterControls() override;

  void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                             CWnd** control) override;
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;

  // The expand buttons take skin image list 1 (the check boxes) when there
  // is one; the information dialog's category list uses it too.
  static void UseSkinExpandIcons(CTessoBaseListbox& list);

 protected:
  // A new list box for the designer's request; null for a page that made
  // its list box when it was made.
  virtual CTessoBaseListbox* MakeList() = 0;
  // Once the list box has its window and its view template.
  virtual void ConfigureListbox(CTessoBaseListbox& list) = 0;
  // Whether the page answers the designer's request to drop the control.
  virtual bool DropsOnDesignerRequest() const { return false; }
  // Gives the list box the skin's list background ("LISTBOX_<id>", else
  // the explorer's).
  void ApplySkinBackground(CTessoBaseListbox& list) const;

 private:
  UINT m_dialogId;
  const char* m_controlName;
  ViewOptions m_view;
};

// A page of the common layout "LISTBOX" whose list box is made on the
// designer's request.
template <class ListClass, int ListId>
class CNavigatorMenuItemDlgImpl : public CNavigatorListPage {
 public:
  static constexpr UINT kDialogId = 32525;
  CNavigatorMenuItemDlgImpl() : CNavigatorListPage(kDialogId, ListId, "LISTBOX", ViewOptions{1, 1, 0}) {}

 protected:
  CTessoBaseListbox* MakeList() override { return new ListClass; }
};
