#include "navigator/browser/CDBNaviMenu.h"

#include "app/skin/SurfaceIni.h"
#include "navigator/menu/CNavigatorMenuItemBase.h"

namespace {
constexpr int kAllTopicsKind = 7;
}

CDBNaviMenu::CDBNaviMenu(CWnd* notify) : CNavigatorMenu(notify) { SetStateSection("DBMenu"); }

void CDBNaviMenu::GetButtonRect(RECT& rect) {
  int values[4] = {0, 0, 1, 1};
  GetSurfaceInts("Navigator", "MenuPlacement", values);
  rect = RECT{values[0], values[1], values[2], values[3]};
}

CRV_RVTLCBaseListbox* CDBNaviMenu::ListOfTopic(int topicId, int listId) const {
  CNavigatorMenuItemBase* item = FindItem(topicId);
  return item ? item->GetListbox(listId) : nullptr;
}

CRV_RVTLCBaseListbox* CDBNaviMenu::ListOfFirstOpenTopic(int listId) const {
  for (CNavigatorMenuItemBase* item : GetItems())
    if (item->IsOpen()) return item->GetListbox(listId);
  return nullptr;
}

CRV_RVTLCBaseListbox* CDBNaviMenu::GetListbox(int listId) {
  switch (listId) {
    case 2954:
      return ListOfFirstOpenTopic(listId);
    case 2956:
      return ListOfTopic(kCategoryTopic, listId);
    case 2957:
      return ListOfTopic(kFolderTopic, listId);
    // The albums list is shown by the albums topic.
    case 2963:
      return ListOfTopic(kAlbumsTopic, listId);
    default:
      return nullptr;
  }
}

// Requests that name no topic of this menu open nothing: opening a topic
// the menu lacks would close all the others.
int CDBNaviMenu::TopicForList(int listId, int kind) const {
  if (listId == 2957) return kFolderTopic;
  if (kind == kAllTopicsKind) return 0;
  if (listId == 2954) {
    if (kind == 0) return kDatabaseTopic;
    if (kind == 2 || kind == 3) return kAlbumsTopic;
    return 0;
  }
  if (listId == 2956) return kCategoryTopic;
  if (listId == 2963) return kAlbumsTopic;
  return 0;
}

CRV_RVTLCBaseListbox* CDBNaviMenu::ActivateList(int listId, int kind, int) {
  const int topic = TopicForList(listId, kind);
  if (topic && FindItem(topic)) OpenTopic(topic, false);
  return GetListbox(listId);
}
