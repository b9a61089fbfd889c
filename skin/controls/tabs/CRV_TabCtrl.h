#pragma once
// The skinned tab control: can show each tab by a skinned button of its
// own (the native strip then ignores clicks) and let listeners paint the
// page area. With its modes off it is the plain tab control.

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CTabCtrl.h"
#include "platform/mfc/MessageMap.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

class CRV_UniButton;

// One tab shown by a button.
struct tagSRVTCButton {
  CString caption;
  CRV_UniButton* button = nullptr;  // owned
};

class CRV_TabCtrlListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_PAINT = 0x1;
  ~CRV_TabCtrlListenerAccu() override;

 protected:
  DWORD m_guard = 0;
};

class CRV_TabCtrl : public CTabCtrl, public CRV_UniButtonListener, public CRV_TabCtrlListenerAccu {
 public:
  // Mode flags.
  static constexpr unsigned int kButtonTabs = 0x1;
  static constexpr unsigned int kOwnLayout = 0x4;

  CRV_TabCtrl();
  ~CRV_TabCtrl() override;

  // -1 without button tabs or when no tab has that button.
  int IndexOfButton(const CWnd* window) const;
  BOOL GetItemRect(int index, LPRECT rect) const;
  void NotifyParent(UINT code);
  void UpdateButtonChecks(int index, bool checkSelected);

  // ---- set by the creating dialog ---------------------------------------------------
  void SetModeFlags(unsigned int flags) { m_modeFlags = flags; }
  unsigned int GetModeFlags() const { return m_modeFlags; }
  // Adds a tab at the end shown by `button` (owned; may be null); the tab
  // control hears the button's presses.
  int AddTabButton(const char* caption, std::unique_ptr<CRV_UniButton> button);
  CRV_UniButton* GetTabButton(int index) const;

  void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);

 private:
  int IndexOfSender(const CRV_Sender& sender) const;
  void DeleteTabs();

  unsigned int m_modeFlags = 0;
  std::vector<tagSRVTCButton*> m_tabs;
};
