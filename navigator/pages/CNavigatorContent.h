#pragma once
// What a navigator page shows: one browser list box, found by its list id.
// The page holds exactly one reference to it.

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CTessoBaseListbox;

class CNavigatorContent {
 public:
  explicit CNavigatorContent(int listId) : m_listId(listId) {}
  virtual ~CNavigatorContent();
  CNavigatorContent(const CNavigatorContent&) = delete;
  CNavigatorContent& operator=(const CNavigatorContent&) = delete;

  // The list box for the page's own list id; null for any other id.
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId);
  virtual CRV_RVTLCBaseListbox* GetListboxEx(int listId, int, int) { return GetListbox(listId); }

  int GetListId() const { return m_listId; }
  CTessoBaseListbox* GetHeldList() const { return m_list; }

 protected:
  // Takes a reference to `list` and gives back the one held before.
  void HoldList(CTessoBaseListbox* list);
  void DropList() { HoldList(nullptr); }

 private:
  int m_listId;
  CTessoBaseListbox* m_list = nullptr;
};
