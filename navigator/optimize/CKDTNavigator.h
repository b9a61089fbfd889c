#pragma once
// The photo navigator: the navigator side of the photo tab while a photo
// is optimised. It stacks the optimise header at the top, the topic menu
// of the optimisation panels in the middle and the footer under the
// menu's topics (at the bottom when they fill the menu), and wires header
// and footer to the photo-edit command hub, which carries out their
// commands and reports the undo state back.

#include <functional>

#include "foundation/listeners/CListenerAccu.h"
#include "navigator/base/CNavigator.h"
#include "navigator/optimize/CKDTNavigatorFooterOptimize.h"
#include "navigator/optimize/CKDTNavigatorHeaderOptimizer.h"
#include "navigator/optimize/CKDTNavigatorMenuOptimize.h"

class CKDTNavigator;

class IKDTNavigatorListener {
 public:
  virtual void OnNavigatorModeChanged(CKDTNavigator* navigator, int previousMode) = 0;

 protected:
  ~IKDTNavigatorListener() = default;
};

class CKDTNavigator : public CNavigator {
 public:
  explicit CKDTNavigator(CWnd* parent = nullptr);
  ~CKDTNavigator() override;

  BOOL OnInitDialog() override;
  void OnInitDone() override {}
  BOOL RestoreState() override;
  BOOL StoreState() override;
  CRV_RVTLCBaseListbox* GetListbox(int) override { return nullptr; }
  CRV_RVTLCBaseListbox* ActivateList(int, int, int) override { return nullptr; }
  void OpenAdjacentTopic(int direction) override;
  bool GetOpenTopicListId(int& listId) override;
  BOOL CreateHeader() override { return 1; }
  BOOL CreateMenu() override { return 1; }
  BOOL CreateFooter() override { return 1; }
  void DestroyHeader() override;
  void DestroyMenu() override;
  void DestroyFooter() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  virtual int GetMode() const { return m_mode; }
  // Mode 0 shows the three parts; any other hides them all.
  void SetMode(int mode);
  void OpenTopic(int topicId, bool keepOthers) { m_menu.OpenTopic(topicId, keepOthers); }
  void Relayout();
  // What the header's close button does (the tab leaves the optimise view).
  void SetCloseAction(std::function<void()> close) { m_close = std::move(close); }
  // Where the window goes when it is made, before its parts are laid out.
  void SetInitialRect(const RECT& rect) {
    m_initialRect = rect;
    m_hasInitialRect = true;
  }

  // The header's and the footer's events to the photo-edit hub and its
  // undo and mode reports back to them; false without a hub.
  static bool LinkStripsToHub(CKDTNavigatorHeaderOptimizer& header, CKDTNavigatorFooterOptimize& footer, bool on);

  CListenerAccu<IKDTNavigatorListener>& GetListeners() { return m_listeners; }
  CKDTNavigatorHeaderOptimizer& GetHeader() { return m_header; }
  CKDTNavigatorMenuOptimize& GetMenu() { return m_menu; }
  CKDTNavigatorFooterOptimize& GetFooter() { return m_footer; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool EnsureElements();
  // The footer follows the menu's topics, so that the panel ends with its
  // tools instead of leaving a blank between them and the footer; the menu
  // keeps all the height for the room it finds for its topics.
  void PlaceFooter();
  void LinkHub(bool on);

  CListenerAccu<IKDTNavigatorListener> m_listeners;
  CKDTNavigatorHeaderOptimizer m_header;
  CKDTNavigatorMenuOptimize m_menu;
  CKDTNavigatorFooterOptimize m_footer;
  int m_mode = 0;
  bool m_hubLinked = false;
  RECT m_initialRect{};
  bool m_hasInitialRect = false;
  std::function<void()> m_close;
};
