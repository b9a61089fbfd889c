#include "navigator/pages/CNavigatorListPage.h"

#include <string>

#include "app/skinlists/CSkinImageListMgr.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "app/skin/SurfaceIni.h"
#include "platform/user/User.h"
#include "platform/mfc/CImageList.h"
#include "skin/core/templates/TreeListViewTemplate.h"
#include "skin/treelist/CRV_RVTLCView.h"

CNavigatorListPage::CNavigatorListPage(UINT dialogId, int listId, const char* controlName, ViewOptions view)
    : CNavigatorMenuItemDlg(dialogId, nullptr),
      CNavigatorContent(listId),
      m_dialogId(dialogId),
      m_controlName(controlName),
      m_view(view) {}

void CNavigatorListPage::RegisterControls() { RegisterControl(m_controlName, GetListId(), nullptr, this); }

void CNavigatorListPage::OnCreateUnknownObject(const CRV_Sender&, std::string name, const RECT&, bool,
                                               CWnd** control) {
  if (!control || name != m_controlName) return;
  if (CTessoBaseListbox* made = MakeList()) HoldList(made);
  *control = GetHeldList();
}

void CNavigatorListPage::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name,
                                               const std::string& templateName, const RECT& position, bool,
                                               CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile) {
  CTessoBaseListbox* list = GetHeldList();
  if (name != m_controlName || !list) return;
  if (list->CreateWithView(this, static_cast<UINT>(GetListId()), position, m_view.first, m_view.second,
                           m_view.third) != 0)
    return;
  // Made hidden, as for the list area; on a page it shows with the page.
  // The box only carries the page's placement to its tree control, which
  // lies beneath it: clicks and the wheel pass through it to the control.
  list->ModifyStyleEx(0, WS_EX_TRANSPARENT);
  list->ShowWindow(SW_SHOW);
  if (window) *window = list;
  if (id) *id = GetListId();
  if (!ApplyTreeListViewTemplate(list, templateFile, templateName.c_str())) return;
  ConfigureListbox(*list);
  ApplySkinBackground(*list);
}

void CNavigatorListPage::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  CTessoBaseListbox* list = GetHeldList();
  if (!DropsOnDesignerRequest() || name != m_controlName || !list) return;
  list->SaveListState(nullptr, nullptr);
  if (list->GetSafeHwnd()) list->DestroyWindow();
  DropList();
}

void CNavigatorListPage::ApplySkinBackground(CTessoBaseListbox& list) const {
  const std::string section = "LISTBOX_" + std::to_string(GetListId());
  list.SetBackgroundColour(GetSurfaceColor(
      section.c_str(), "BackgroundColor", GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(255, 255, 255))));
}

void CNavigatorListPage::UseSkinExpandIcons(CTessoBaseListbox& list) {
  CRV_RVTLCView* view = list.GetView();
  if (!view) return;
  HIMAGELIST icons = CSkinImageListMgr::GetInstance()->GetImageList(1);
  if (!icons) return;
  CImageList* wrapped = CImageList::FromHandle(icons);
  view->SetExpandButtonIcons(true, wrapped);
}
