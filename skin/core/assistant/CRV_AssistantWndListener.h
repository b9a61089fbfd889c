#pragma once
// What an assistant panel tells its host. Hosts may make the panel's scroll
// bars and topic buttons themselves, and may refuse to add, remove, open or
// close a topic. The default bodies create nothing and allow everything.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CRV_AssistantButton;
class CRV_AssistantOptions;
class CRV_AssistantScrollBar;
class CRV_AssistantTopic;
class CRV_Sender;
class CWnd;
struct CRV_AssistantTopicInfo;

class CRV_AssistantWndListener : public virtual CRV_Listener {
 public:
  ~CRV_AssistantWndListener() override;

  // True when the listener created the bar's window (orientation 0
  // horizontal, 1 vertical).
  virtual BOOL OnCreateScrollBar(const CRV_Sender& sender, CRV_AssistantScrollBar* bar, const RECT& rect,
                                 CWnd* parent, int orientation, int id);
  // A button object of the host's own class, or null for the standard one.
  // The topic deletes it.
  virtual CRV_AssistantButton* OnCreateTopicButton(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                                   CRV_AssistantOptions* options);
  // True when the listener created the button's window.
  virtual BOOL OnCreateTopicButtonWindow(const CRV_Sender& sender, CRV_AssistantButton* button, const RECT& rect,
                                         CWnd* parent, int id);
  virtual BOOL OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate);
  virtual void OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual BOOL OnTopicClosing(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate);
  virtual void OnTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual BOOL OnTopicAdding(const CRV_Sender& sender, const CRV_AssistantTopicInfo& info);
  virtual void OnTopicAdded(const CRV_Sender& sender, CRV_AssistantTopic* topic, const CRV_AssistantTopicInfo& info);
  virtual BOOL OnTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual void OnTopicRemoved(const CRV_Sender& sender, int id, int formerIndex);
};
