#pragma once
// Fires the assistant panel's eleven events. Each event has its own busy
// bit (its mask bit): an event fired again from inside one of its own
// handlers answers its default at once without calling anyone.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_AssistantButton;
class CRV_AssistantOptions;
class CRV_AssistantScrollBar;
class CRV_AssistantTopic;
class CRV_Sender;
class CWnd;
struct CRV_AssistantTopicInfo;

class CRV_AssistantWndListenerAccu : public CRV_ListenerAccu {
 public:
  // Mask bits of the events (event n is 1 << (n - 1)).
  static constexpr DWORD EVENT_CREATESCROLLBAR = 0x001;
  static constexpr DWORD EVENT_CREATETOPICBUTTON = 0x002;
  static constexpr DWORD EVENT_CREATETOPICBUTTONWINDOW = 0x004;
  static constexpr DWORD EVENT_TOPICOPENING = 0x008;
  static constexpr DWORD EVENT_TOPICOPENED = 0x010;
  static constexpr DWORD EVENT_TOPICCLOSING = 0x020;
  static constexpr DWORD EVENT_TOPICCLOSED = 0x040;
  static constexpr DWORD EVENT_TOPICADDING = 0x080;
  static constexpr DWORD EVENT_TOPICADDED = 0x100;
  static constexpr DWORD EVENT_TOPICREMOVING = 0x200;
  static constexpr DWORD EVENT_TOPICREMOVED = 0x400;

  ~CRV_AssistantWndListenerAccu() override;

  // The creation events stop at the first listener that creates; the
  // vetoable ones at the first refusal.
  virtual BOOL FireCreateScrollBar(const CRV_Sender& sender, CRV_AssistantScrollBar* bar, const RECT& rect,
                                   CWnd* parent, int orientation, int id);
  virtual CRV_AssistantButton* FireCreateTopicButton(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                                     CRV_AssistantOptions* options);
  virtual BOOL FireCreateTopicButtonWindow(const CRV_Sender& sender, CRV_AssistantButton* button, const RECT& rect,
                                           CWnd* parent, int id);
  virtual BOOL FireTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate);
  virtual void FireTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual BOOL FireTopicClosing(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate);
  virtual void FireTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual BOOL FireTopicAdding(const CRV_Sender& sender, const CRV_AssistantTopicInfo& info);
  virtual void FireTopicAdded(const CRV_Sender& sender, CRV_AssistantTopic* topic, const CRV_AssistantTopicInfo& info);
  virtual BOOL FireTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic);
  virtual void FireTopicRemoved(const CRV_Sender& sender, int id, int formerIndex);

 private:
  DWORD m_busy = 0;
};
