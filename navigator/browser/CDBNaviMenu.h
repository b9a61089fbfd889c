#pragma once
// The topic menu of the database side of the browser: which topic shows
// which browser list, which topic to open to bring a list to the front,
// and where the title buttons sit (the skin's "MenuPlacement").

#include "navigator/menu/CNavigatorMenu.h"

class CRV_RVTLCBaseListbox;

class CDBNaviMenu : public CNavigatorMenu {
 public:
  static constexpr int kFolderTopic = 100, kPhotoFoldersTopic = 25, kCalendarTopic = 21, kCategoryTopic = 20,
                       kDatabaseTopic = 22, kAlbumsTopic = 23, kFileInfoTopic = 24, kPreviewTopic = 26;

  explicit CDBNaviMenu(CWnd* notify);

  CString GetStateSection() const override { return "DBMenu"; }
  void GetButtonRect(RECT& rect) override;

  virtual CRV_RVTLCBaseListbox* GetListbox(int listId);
  // Opens the topic that shows the list and answers GetListbox.
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag);
  virtual CWnd* GetPreviewWindow() { return nullptr; }
  // The topic that shows `listId` for a request of `kind`; 0 for none.
  int TopicForList(int listId, int kind) const;

 protected:
  CRV_RVTLCBaseListbox* ListOfTopic(int topicId, int listId) const;
  CRV_RVTLCBaseListbox* ListOfFirstOpenTopic(int listId) const;
};
