#pragma once
// The assistant side panel: a child window showing a column (or a row) of
// topics, each a button strip over a content area that hosts a window of
// the host. Hosts derive from it and from CRV_AssistantWndListener to steer
// it through its eleven events.

#include <set>

#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantCreateInfo.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"
#include "skin/core/assistant/CRV_AssistantScrollWnd.h"
#include "skin/core/assistant/CRV_AssistantSheet.h"
#include "skin/core/assistant/CRV_AssistantTopicInfo.h"
#include "skin/core/assistant/CRV_AssistantWndListenerAccu.h"

class CCmdTarget;
class CRV_AssistantTopic;
class CRV_AssistantVeil;

class CRV_AssistantWnd : public CRV_AssistantBase, public CRV_AssistantWndListenerAccu {
 public:
  CRV_AssistantWnd();
  ~CRV_AssistantWnd() override;

  using CWnd::Create;
  bool Create(const CRV_AssistantCreateInfo& info);
  CRV_AssistantTopic* AddTopic(const CRV_AssistantTopicInfo& info);
  bool AddTopics(int count);
  bool RemoveTopic(CRV_AssistantTopic* topic);
  int GetTopicCount() const { return m_sheet.GetTopicCount(); }
  CRV_AssistantTopic* GetTopic(int index) const { return m_sheet.GetTopic(index); }
  CRV_AssistantTopic* FindTopic(int id) const;
  // Where the topics end as they stand now (mid-motion too), along the
  // stacking direction in the panel's client coordinates: the far edge of
  // the last topic, 0 without topics.
  int GetTopicsEnd();
  void RefreshColors();
  void Relayout(bool immediate);
  void RelayoutAfterResize(bool immediate);
  BOOL EnableToolTips(CCmdTarget* handler, BOOL enable);

  CRV_AssistantOptions& GetOptionRecord() { return m_record; }
  CRV_AssistantSheet& GetSheet() { return m_sheet; }
  CRV_AssistantScrollWnd& GetScrollWnd() { return m_viewport; }

  void OnSheetMoved(POINT position);
  void RegisterVeil(CRV_AssistantVeil* veil);
  void UnregisterVeil(CRV_AssistantVeil* veil);
  bool HasVeil(CRV_AssistantVeil* veil) const { return m_veils.count(veil) != 0; }
  BOOL ForwardToolTipRequest(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
  void LayoutScrollWnd();

  void UpdateVeils() override;
  bool GetContentRect(RECT* rect) override;
  void ModifyStyle(DWORD style, DWORD add, DWORD remove) override;
  bool SetContentOrigin(POINT origin) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CRV_AssistantScrollWnd* GetBarViewport() const override;
  void OnBarsSwitched() override { RelayoutAfterResize(true); }

 private:
  bool Skinned() const;

  // Declared in this order so that the viewport and the sheet go before the
  // record they read.
  CRV_AssistantOptions m_record;
  CRV_AssistantSheet m_sheet;
  CRV_AssistantScrollWnd m_viewport;
  std::set<CRV_AssistantVeil*> m_veils;
  CCmdTarget* m_toolTipHandler = nullptr;
};
