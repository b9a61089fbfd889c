#pragma once
// The small animated icon that shows running background work. Records
// (CBackgroundActivity) register and unregister from any thread; the GUI
// thread hears of it through message 0x401 and animates the icon while at
// least one record is registered, stopping one second after the last one
// left, so that short gaps between jobs do not make the icon flicker.
// Hovering shows the texts of all running activities.

#include <list>
#include <memory>

#include "foundation/listeners/CListenerAccu.h"
#include "platform/base/CString.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/CWnd.h"
#include "ui/activity/IActivityCtrl.h"

class CBackgroundActivity;
class CRV_DIB;
class CRV_Static;
class CRV_ToolTip;

class CActivityCtrl : public CWnd, public CListenerAccu<IActivityCtrl> {
 public:
  static constexpr UINT kChangedMessage = WM_USER + 1;
  static constexpr UINT_PTR kStopTimerId = 0x63DBC1;
  static constexpr UINT kStopDelayMs = 1000;
  static constexpr UINT kLabelId = 0xFFFF;
  static constexpr UINT kNoActivityText = 64584;

  CActivityCtrl();
  ~CActivityCtrl() override;

  using CWnd::Create;
  // False when the skin file cannot be opened or the window not made; the
  // caller then deletes the control.
  virtual bool Create(CWnd* parent, UINT id, const char* iniPath, const RECT& rect);

  // Any thread; called by the records.
  void Register(CBackgroundActivity* activity);
  void Unregister(CBackgroundActivity* activity);

  // The running activities' texts, one a line, or "No background activity".
  virtual CString GetToolTipText();
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  bool IsAnimating() const { return m_animating; }
  bool IsStopPending() const { return m_stopTimer != 0; }
  bool IsToolTipShown() const { return m_toolTipShown; }
  size_t GetActivityCount();
  CRV_Static* GetIconLabel() const { return m_label.get(); }
  CRV_ToolTip* GetToolTip() const { return m_toolTip.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A click on the icon; the plain indicator does nothing with it.
  virtual void OnClick() {}
  // The text as the tooltip shows it, with its style.
  CString BuildToolTipText();

 private:
  void OnActivitiesChanged();
  void PostChanged();
  void OnStopTimer();
  void HitTest(CPoint point);
  void ShowToolTip(POINT screen);
  void HideToolTip();
  void DetachAll();

  CRITICAL_SECTION m_lock{};
  std::list<CBackgroundActivity*> m_activities;
  std::unique_ptr<CRV_Static> m_label;
  std::unique_ptr<CRV_DIB> m_image;
  bool m_animating = false;
  std::unique_ptr<CRV_ToolTip> m_toolTip;
  bool m_toolTipShown = false;
  POINT m_toolTipPoint{-1, -1};
  UINT_PTR m_stopTimer = 0;
};
