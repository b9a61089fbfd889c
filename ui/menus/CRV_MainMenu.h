#pragma once
// A menu bar made of the skinned buttons of a dialog: a click or Alt with a
// button's underlined letter drops its popup down below it; while a popup is
// open the bar follows the mouse and the Left and Right keys from button to
// button, polling them on a timer since the popup's own loop has the input.
// Listeners supply, fill and answer the popups.
#include <string>
#include <vector>

#include "foundation/listeners/CListenerAccu.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/menus/IMenuKeyTarget.h"
#include "ui/menus/IRV_MainMenu.h"

class CRV_Menu;
class CRV_UniButton;

class CRV_MainMenu : public CRVTessoDialog, public CListenerAccu<IRV_MainMenu>, public IMenuKeyTarget {
 public:
  // Opens the popup of the button whose command id is wParam.
  static constexpr UINT kOpenButtonMessage = WM_USER + 1;
  static constexpr UINT_PTR kTrackingTimer = 42;
  static constexpr UINT kTrackingPeriod = 100;

  CRV_MainMenu(UINT templateId, CWnd* parent);
  ~CRV_MainMenu() override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

  bool HandleMenuKey(UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
  virtual void CloseMenu();
  // The skin folder the bar's layout is read from.
  virtual std::string GetLayoutFolder() = 0;
  virtual int GetSubmenuCount() { return 0; }
  // Cancels the open popup and opens the button's once it has returned.
  virtual void OpenButtonMenu(CRV_UniButton* button);
  // Runs the button's popup until a command is chosen or it is cancelled.
  virtual void ShowButtonMenu(CRV_UniButton* button);

  // The first button with the command id, or null.
  CRV_UniButton* FindButton(UINT commandId) const;
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  CRV_UniButton* GetCurrentButton() const { return m_currentButton; }
  bool IsMenuOpen() const { return m_currentMenu != nullptr; }

 protected:
  // Every skinned button among the children, in child order, becomes a
  // button of the bar with the bar as its listener.
  void CollectButtons();
  void StartTracking();
  void StopTracking();
  // Marks the button and its popup as the open one.
  void SetCurrent(CRV_UniButton* button, CMenu* menu);
  void ClearKeyStates();
  void OnTrackingTick();
  // The visible button after (or before) the current one, wrapping round;
  // null when there is no other.
  CRV_UniButton* NextVisibleButton(bool forward) const;

  // Not owned: the buttons are the bar's children.
  std::vector<CRV_UniButton*> m_buttons;
  CRV_UniButton* m_currentButton = nullptr;
  CMenu* m_currentMenu = nullptr;
  UINT_PTR m_trackingTimer = 0;
  SHORT m_leftKey = 0;
  SHORT m_rightKey = 0;
  bool m_menuSelectSeen = false;
  POINT m_lastCursor{-1, -1};
};
