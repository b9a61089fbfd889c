#pragma once
// The topic menu in the middle of the photo navigator: the quick
// optimisation panels (basic, advanced, external editing) as topics, those
// the application mode's "OptiMenu" list names, in a fixed order. Several
// may be open at once; a topic that does not fit closes the ones opened
// longest ago. Only the panels of open topics are connected to the
// photo-edit command hub and its refreshes.

#include <functional>
#include <vector>

#include "app/mode/IAppModeMgr.h"
#include "navigator/menu/CNavigatorMenu.h"
#include "video/fullscreen/IFullscreenWndMouseMove.h"

class CDialog;
class CNaviOptiAdvancedDlg;
class CNaviOptiBasicDlg;
class CNaviOptiCreativeDlg;
class IOptimizationDlg;

class CKDTNavigatorMenuOptimize : public CNavigatorMenu, public IAppModeMgr, public IFullscreenWndMouseMove {
 public:
  static constexpr int kBasicTopic = 31, kAdvancedTopic = 32, kCreativeTopic = 33;

  explicit CKDTNavigatorMenuOptimize(CWnd* notify);
  ~CKDTNavigatorMenuOptimize() override;

  CString GetStateSection() const override { return "OptiMenu"; }
  bool LoadTopicStates() override;
  BOOL FillMenu() override;
  void RemoveAllTopics() override;
  bool GetOpenTopicListId(int&) override { return false; }
  int GetOptionFlags() const override { return 116; }
  void GetButtonRect(RECT& rect) override;
  virtual void AddEscapeListener(IOptimizationDlg* listener);

  BOOL OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) override;
  void OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  BOOL OnTopicClosing(const CRV_Sender&, CRV_AssistantTopic*, BOOL) override { return TRUE; }
  void OnTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  BOOL OnTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;
  BOOL PreTranslateMessage(MSG* message) override;

  // The open topics' items, the one opened last first.
  const std::vector<CNavigatorMenuItemBase*>& GetOpenTopics() const { return m_open; }
  CNaviOptiBasicDlg* GetBasicPanel() const { return m_basic; }
  CNaviOptiAdvancedDlg* GetAdvancedPanel() const { return m_advanced; }
  CNaviOptiCreativeDlg* GetCreativePanel() const { return m_creative; }
  // The height the open topics need.
  int NeededHeight();
  // Called whenever the topics moved or changed their size, at every step
  // of a slide too, so that what stands under them can follow.
  void SetTopicsMovedAction(std::function<void()> action) { m_topicsMoved = std::move(action); }
  void OnPartsPlaced() override { TopicsMoved(); }

 protected:
  void OnSize(UINT type, int width, int height) override;

 private:
  bool AddPanel(CDialog* page, UINT pageId, UINT titleId, int topicId, bool open, int helpId);
  int ClientHeight();
  void Forget(CNavigatorMenuItemBase* item);
  // Closes the oldest open topics until `extra` more fits.
  void MakeRoom(int extra);
  // The page of `item` to or from the hub's listener lists.
  static void Connect(CNavigatorMenuItemBase* item, bool on);
  void TopicsMoved() {
    if (m_topicsMoved) m_topicsMoved();
  }

  std::vector<CNavigatorMenuItemBase*> m_open;
  CNaviOptiBasicDlg* m_basic = nullptr;
  CNaviOptiAdvancedDlg* m_advanced = nullptr;
  CNaviOptiCreativeDlg* m_creative = nullptr;
  bool m_loading = true;
  bool m_listeningToModes = false;
  std::function<void()> m_topicsMoved;
};
