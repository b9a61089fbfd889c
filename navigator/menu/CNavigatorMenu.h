#pragma once
// The animated list of a navigator's topics: each topic is a title button
// over a header toolbar and a content page that slide open and shut. The
// sliding is the assistant panel's; the menu configures it from the skin,
// keeps one item per topic, opens, closes and steps through the topics and
// stores which are open under its state section.

#include <vector>

#include "foundation/settings/IRegistryListener.h"
#include "gfx/dib/CRV_DIB.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/assistant/CRV_AssistantWndListener.h"
#include "ui/clipping/CClippingChildWnd.h"

class CDialog;
class CNavigatorMenuItemBase;

class CNavigatorMenu : public CRV_AssistantWnd,
                       public CRV_AssistantWndListener,
                       public CClippingChildWnd,
                       public IRegistryListener {
 public:
  static constexpr int kCreateFlags = 31;
  static constexpr int kOptionFlags = 118;
  // The sliding, rolling and bouncing that "NoAnimation" switches off.
  static constexpr int kAnimationFlags = 0x10 | 0x04 | 0x20;

  explicit CNavigatorMenu(CWnd* notify);
  ~CNavigatorMenu() override;

  virtual CString GetStateSection() const { return m_stateSection; }
  virtual void SetStateSection(const CString& section) { m_stateSection = section; }
  virtual bool LoadTopicStates();
  virtual bool SaveTopicStates();
  virtual CString GetImageFolder() const { return "RVGUI\\"; }
  virtual CString GetNormalImageName() const { return "default.png"; }
  virtual CString GetPressedImageName() const { return "down.png"; }
  virtual CString GetDisabledImageName() const { return "disabled.png"; }
  virtual CString GetHighlightImageName() const { return "high.png"; }
  using CWnd::Create;
  virtual BOOL Create(const RECT& rect, CWnd* parent, BOOL visible);
  virtual BOOL FillMenu() = 0;
  virtual void RemoveAllTopics();
  virtual int GetTopicSpace();
  // Forward (non-zero) or backward; the walk wraps at the ends.
  virtual void OpenAdjacentTopic(int direction);
  virtual void ApplyAnimationSetting();
  virtual bool GetOpenTopicListId(int& listId) = 0;
  virtual void OpenTopic(int topicId, bool keepOthers);
  virtual void CloseTopic(int topicId);
  virtual int GetCreateFlags() const { return kCreateFlags; }
  virtual int GetOptionFlags() const { return kOptionFlags; }
  virtual void GetButtonRect(RECT& rect) = 0;

  // Adds a standard item for the dialogs (taken over; either may be null)
  // and its topic.
  BOOL AddTopic(CDialog* header, UINT headerId, CDialog* page, UINT pageId, UINT titleId, int topicId, bool fills,
                bool open, int helpId);
  CNavigatorMenuItemBase* FindItem(int topicId) const;
  const std::vector<CNavigatorMenuItemBase*>& GetItems() const { return m_items; }
  CWnd* GetNotifyWindow() const { return m_notify; }
  // The panel's topic for an item, through the menu's own listener.
  CRV_AssistantTopic* AddPanelTopic(const CRV_AssistantTopicInfo& info);

  // The menu listens to its own panel.
  CRV_AssistantButton* OnCreateTopicButton(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                           CRV_AssistantOptions* options) override;
  BOOL OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) override;
  void OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  BOOL OnTopicClosing(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) override;
  void OnTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  BOOL OnTopicAdding(const CRV_Sender&, const CRV_AssistantTopicInfo&) override { return TRUE; }
  void OnTopicAdded(const CRV_Sender& sender, CRV_AssistantTopic* topic, const CRV_AssistantTopicInfo& info) override;
  BOOL OnTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;

  void OnSettingChanged(CTessoDRBase&) override { ApplyAnimationSetting(); }
  void OnParentClip(CDC* dc, CWnd* parent) override { ExcludeChildFromClip(this, dc, parent); }

 protected:
  virtual void OnSize(UINT type, int width, int height);
  virtual void OnMove(int x, int y);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CNavigatorMenuItemBase* ItemOf(CRV_AssistantTopic* topic) const;

 private:
  CWnd* m_notify;
  CRV_DIB m_normal, m_pressed, m_disabled, m_highlight;
  std::vector<CNavigatorMenuItemBase*> m_items;
  CString m_stateSection;
  int m_topicSpace = -1;
  bool m_sizing = false;
};
