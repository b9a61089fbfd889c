#pragma once
// The page inside a topic's content area that adopts the host's window and
// scrolls it when it is larger than the page: scrolling moves the hosted
// window inside the page. With part flag 0x800 the hosted window instead
// always takes the page's size.

#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantScrollWnd.h"

class CRV_AssistantContent;

class CRV_AssistantContentSheet : public CRV_AssistantBase {
 public:
  explicit CRV_AssistantContentSheet(CRV_AssistantOptions* options);
  ~CRV_AssistantContentSheet() override;

  CRV_AssistantContent* GetOwner() const { return m_owner; }
  void SetOwner(CRV_AssistantContent* owner) { m_owner = owner; }
  CWnd* GetAttachedWindow() const { return m_hosted; }
  CRV_AssistantScrollWnd& GetScrollWnd() { return m_viewport; }

  // Following can be switched on, not off: a hosted window once sized to
  // the page keeps being sized.
  bool EnableFollowSize(bool follow);
  // Re-parents the window into the page (or its viewport with skinned bars).
  bool AttachWindow(CWnd* window);
  bool SizeAttachedWindow(int width, int height);
  bool MoveAttachedWindow(POINT origin);
  void SyncAttachedSize();
  void LayoutScrollWnd();
  bool Resize(int width, int height);
  bool MoveTo(POINT point);
  // Keeps the extent along the stacking direction and takes the content
  // area's cross extent.
  bool FitToContent();
  void RefreshColors();

  bool GetContentRect(RECT* rect) override;
  bool SetContentOrigin(POINT origin) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CRV_AssistantScrollWnd* GetBarViewport() const override;
  void OnBarsSwitched() override { FitToContent(); }

 private:
  bool Skinned() const;
  CWnd* Holder();

  CRV_AssistantContent* m_owner = nullptr;
  CWnd* m_hosted = nullptr;
  RECT m_hostedRect{0, 0, 0, 0};
  CRV_AssistantScrollWnd m_viewport;
};
