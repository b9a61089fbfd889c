#pragma once
// The part of a host control (label, button) that owns its animated icon,
// made on first use, and gives it the host window's client rectangle,
// invalidation and timers. The host passes every WM_TIMER id to
// OnIconTimer and draws the icon with DrawIcon.

#include <memory>

#include "skin/controls/animicon/IRVAnimatedIconControl.h"

class CWnd;

class CRVAnimatedIconControl : public IRVAnimatedIconControl {
 public:
  CRVAnimatedIconControl();
  ~CRVAnimatedIconControl() override;
  CRVAnimatedIconControl(const CRVAnimatedIconControl&) = delete;
  CRVAnimatedIconControl& operator=(const CRVAnimatedIconControl&) = delete;

  bool SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) override;
  CRV_DIB* GetBitmap() override;
  // These three make no icon when there is none.
  unsigned GetFrameCount() override;
  RECT GetMargins() override;
  unsigned GetFrame() override;
  RECT SetMargins(RECT margins) override;
  unsigned SetFrame(unsigned frame) override;
  // The host's client rectangle deflated by the margins.
  bool GetIconRect(RECT* out) override;
  bool InvalidateIcon() override;
  unsigned SetIconTimer(unsigned id, unsigned period) override;
  void KillIconTimer(unsigned id) override;
  bool SetAnimation(const RVIconAnimation* animation) override;
  unsigned StartAnimation() override;
  void StopAnimation(bool reset) override;
  IRVAnimatedIcon* CreateIcon() override;

  void DrawIcon(CDC* dc);
  void OnIconTimer(unsigned id);

 protected:
  IRVAnimatedIcon* Icon();
  IRVAnimatedIcon* ExistingIcon() const { return m_icon.get(); }

 private:
  // The host window, null when the host is not a window or has none.
  CWnd* HostWindow();

  std::unique_ptr<IRVAnimatedIcon> m_icon;
};
