#pragma once
// A topic's content area: the window inside the topic's content margins
// that holds the content sheet and the veil. The sheet stays flush with the
// area's far edge, so while a topic opens the page slides out from under
// the button strip while the veil fades it in.

#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantContentSheet.h"
#include "skin/core/assistant/CRV_AssistantVeil.h"

class CRV_AssistantContent : public CRV_AssistantBase {
 public:
  explicit CRV_AssistantContent(CRV_AssistantOptions* options);
  ~CRV_AssistantContent() override;

  // The topic whose client area the content area fills.
  CWnd* GetOwner() const { return m_owner; }
  void SetOwner(CWnd* owner) { m_owner = owner; }
  CRV_AssistantContentSheet& GetContentSheet() { return m_sheet; }
  CRV_AssistantVeil& GetVeil() { return m_veil; }

  void EnableFollowSize(bool follow) { m_sheet.EnableFollowSize(follow); }
  bool AttachWindow(CWnd* window) { return m_sheet.AttachWindow(window); }
  // The page's extent along the stacking direction (the topic's open
  // extent); its cross extent stays.
  bool SetExtent(int extent);
  BYTE GetLevel() const { return m_level; }
  // 255 is fully visible; with veils on, the veil's alpha is 255 - level.
  BYTE SetLevel(BYTE level);
  void RefreshColors();
  void Layout();
  void AlignSheet(int width, int height);
  bool Place(const RECT& rect);
  void UpdateVeil() { m_veil.UpdatePosition(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Row() const;

  CWnd* m_owner = nullptr;
  CRV_AssistantContentSheet m_sheet;
  CRV_AssistantVeil m_veil;
  BYTE m_level = 255;
};
