#pragma once
// What a topic of the navigator's menu is to the menu: it adds its topic
// to the panel, styles the topic's title button from the skin, answers the
// panel's open and close questions and keeps the topic's open state.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CNavigatorMenu;
class CRV_AssistantTopic;
class CRV_RVTLCBaseListbox;
class CWnd;

class CNavigatorMenuItemBase {
 public:
  explicit CNavigatorMenuItemBase(CNavigatorMenu& menu) : m_menu(menu) {}
  virtual ~CNavigatorMenuItemBase();

  virtual bool CreateTopic(const CString& title, bool open, bool fills, int topicId, int sheetHeight, int helpId);
  virtual bool CreateTopicFromString(UINT titleId, bool open, bool fills, int topicId, int sheetHeight, int helpId);
  virtual bool MayOpen() { return true; }
  virtual void OnOpened() {}
  virtual bool MayClose() { return true; }
  virtual void OnClosed() {}
  virtual int GetOpenHeight();
  virtual int GetClosedHeight();
  // "expanded<position>" of `section` in the user's settings.
  virtual void RestoreState(const CString& section, int position);
  virtual void StoreState(const CString& section, int position);
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) = 0;
  virtual CRV_RVTLCBaseListbox* GetListboxEx(int listId, int, int) = 0;
  virtual CWnd* GetWindow() = 0;

  CRV_AssistantTopic* GetTopic() const { return m_topic; }
  // Forgets the topic once the panel has let it go.
  void DropTopic() { m_topic = nullptr; }
  bool IsOpen() const;
  int GetTopicId() const;
  void Open(bool immediate);
  void Close(bool immediate);
  CNavigatorMenu& GetOwnerMenu() const { return m_menu; }

 private:
  void StyleTitleButton();

  CNavigatorMenu& m_menu;
  CRV_AssistantTopic* m_topic = nullptr;
};
