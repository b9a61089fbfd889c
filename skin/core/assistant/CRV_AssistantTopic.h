#pragma once
// One topic of an assistant panel: a button strip with a content area
// under it. Releasing the button opens or closes the topic; while it grows
// or shrinks, the topic behind it follows (see CRV_AssistantSheet), and with
// the motion options on, both are animated on the panel's timer.

#include "platform/base/CString.h"
#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantContent.h"
#include "skin/core/assistant/CRV_AssistantTopicInfo.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

class CRV_AssistantButton;
class CRV_AssistantSheet;

class CRV_AssistantTopic : public CRV_AssistantBase, public CRV_UniButtonListener {
 public:
  explicit CRV_AssistantTopic(CRV_AssistantOptions* options);
  ~CRV_AssistantTopic() override;

  int GetId() const { return m_id; }
  int SetId(int id);
  int GetIndex() const { return m_index; }
  int SetIndex(int index);
  int GetButtonId() const { return m_buttonId; }
  int SetButtonId(int id);
  CRV_AssistantSheet* GetSheet() const { return m_sheet; }
  CRV_AssistantSheet* SetSheet(CRV_AssistantSheet* sheet);
  CRV_AssistantButton* GetButton() const { return m_button; }
  CRV_AssistantContent& GetContent() { return m_content; }
  const CString& GetText() const { return m_caption; }

  // The closed extent: the margin area that holds the button.
  int GetButtonExtent() const { return m_closedExtent; }
  int GetOpenExtent() const { return m_openExtent; }
  // The extent along the stacking direction of (w, h); both return the
  // previous extent.
  int SetOpenExtent(int w, int h);
  int SetButtonExtent(int w, int h);
  // The extent the topic stacks with: closed or open.
  int GetTargetExtent() const { return IsOpen() ? m_openExtent : m_closedExtent; }

  bool IsOpen() const { return !(GetFlags() & RVASSISTPART_COLLAPSED); }
  bool Open(bool immediate);
  bool Close(bool immediate);
  // A refused change sets the button's check state back.
  bool Toggle(bool immediate);
  bool RefreshFill(bool immediate);
  bool ExpandToOpenExtent(bool immediate);
  bool CollapseToButtonExtent(bool immediate);
  bool LayoutForSize(int w, int h);
  void SetText(const char* text);
  bool AttachContentWindow(CWnd* window);
  void RefreshColors();
  void FitToSheet();
  bool CreateTopic(const CRV_AssistantTopicInfo& info, const RECT& rect, CWnd* parent, bool toolTips);

  // ---- motion ------------------------------------------------------------------
  bool ResizeTo(int w, int h, bool immediate, bool notify);
  bool MoveTo(POINT point, bool immediate, bool notify);
  bool NotifySizing(int w, int h, bool done, bool notify);
  bool NotifyMoving(int x, int y, bool done, bool notify);
  void StepResize(DWORD now);
  void StepFade(DWORD now);
  void StepMove(DWORD now);
  POINT GetMoveTarget() const { return m_moveTarget; }

  void UpdateVeils() override { m_content.UpdateVeil(); }
  bool Animate(DWORD now) override;
  void ApplyTargetRect(UINT flags) override;

  void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Row() const;
  int Extent(int w, int h) const { return Row() ? w : h; }
  void ApplyInfo(const CRV_AssistantTopicInfo& info);
  void CreateButtonObject();
  void CreateButtonWindow(const RECT& rect);
  void SetButtonCheck(bool check);

  CRV_AssistantSheet* m_sheet = nullptr;
  int m_index = -1;
  int m_id = -1;
  int m_buttonId = -1;
  CRV_AssistantButton* m_button = nullptr;  // owned, also when a listener made it
  CRV_AssistantContent m_content;
  CString m_caption;
  int m_openExtent = 0;
  int m_closedExtent = 0;
  // Resizing.
  SIZE m_startSize{0, 0};
  SIZE m_targetSize{0, 0};
  DWORD m_resizeStart = 0;
  // Moving on the spring.
  POINT m_moveTarget{0, 0};
  double m_remainder = 0;
  double m_velocity = 0;
  double m_acceleration = 0;
};
