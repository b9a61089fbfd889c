#pragma once
// The sheet inside an assistant panel that stacks the topics one after the
// other with a fixed spacing, grows to their total extent and is scrolled
// (or dragged, rolling on with inertia) inside the panel's view. It always
// covers the view: it cannot be moved past either end.

#include <vector>

#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantTopicInfo.h"

class CRV_AssistantTopic;

class CRV_AssistantSheet : public CRV_AssistantBase {
 public:
  explicit CRV_AssistantSheet(CRV_AssistantOptions* options);
  ~CRV_AssistantSheet() override;

  CRV_AssistantWnd* GetOwner() const { return m_owner; }
  CRV_AssistantWnd* SetOwner(CRV_AssistantWnd* owner);

  // Null when a listener refused the topic.
  CRV_AssistantTopic* AddTopic(const CRV_AssistantTopicInfo& info);
  // Leaves a gap: the host relays the panel out afterwards.
  bool RemoveTopic(int index);
  int GetTopicCount() const { return static_cast<int>(m_topics.size()); }
  // Null when out of range or when the topic there carries another index.
  CRV_AssistantTopic* GetTopic(int index) const;
  int GetTotalExtent() const;
  // What the view leaves free for `topic` beside the others (at least its
  // closed extent), along the stacking direction of `out`.
  void GetFreeExtent(const CRV_AssistantTopic* topic, SIZE* out);
  void RefreshColors();
  void OnViewResized(bool immediate);
  void FitToTopics();
  void PositionTopics(CRV_AssistantTopic* from, bool immediate);
  void RefreshFillTopic(bool immediate);
  void Relayout(CRV_AssistantTopic* from, bool immediate);
  void RenumberTopics();
  bool OnTopicOpening(CRV_AssistantTopic* topic, bool immediate);
  bool OnTopicClosing(CRV_AssistantTopic* topic, bool immediate);
  void OnTopicOpened(CRV_AssistantTopic* topic);
  void OnTopicClosed(CRV_AssistantTopic* topic);
  // The topic behind the reporting one follows it.
  void OnTopicSizing(CRV_AssistantTopic* topic, int w, int h, bool done);
  void OnTopicMoving(CRV_AssistantTopic* topic, int x, int y, bool done);
  void Resize(int w, int h, bool notify);
  void EnableToolTips(bool enable);

  // ---- motion ------------------------------------------------------------------
  void RequestAnimation(CRV_AssistantBase* part);
  bool ScrollTo(POINT point, bool notify);
  void StepInertia(DWORD now);
  POINT GetInertiaTarget() const { return m_inertiaTarget; }

  void UpdateVeils() override;
  void OnAnimationTimer(UINT_PTR id, DWORD now) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Row() const;
  int Spacing() const;
  RECT WindowRectInParent() const;
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnMouseMove(POINT client);

  CRV_AssistantWnd* m_owner = nullptr;
  std::vector<CRV_AssistantTopic*> m_topics;  // owned, in list order
  POINT m_inertiaTarget{0, 0};
  double m_inertiaVelocity = 0;
};
