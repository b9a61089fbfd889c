#pragma once
// The browser's topic menu: the ways of finding photos (by folder, by photo
// folder, by calendar, by category) as topics, those the application
// mode's "NaviMenu" list names, in a fixed order. Opening a topic makes the
// main window show that topic's list; the topics that fill the free height
// are fitted to it again after each change.

#include <vector>

#include "app/mode/IAppModeMgr.h"
#include "navigator/browser/CDBNaviMenu.h"

class CVideoPreviewDlg;

class CKDTDBNaviMenu : public CDBNaviMenu, public IAppModeMgr {
 public:
  // Below this height every other topic closes when one opens; above it
  // the preview stays open.
  static constexpr int kTallMenuHeight = 600;

  explicit CKDTDBNaviMenu(CWnd* notify);
  ~CKDTDBNaviMenu() override;

  BOOL FillMenu() override;
  bool GetOpenTopicListId(int& listId) override;
  int GetOptionFlags() const override { return 116; }
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;

  BOOL OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) override;
  void OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  void OnTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic) override;
  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;
  // The preview topic's monitor, while its page has a window.
  CWnd* GetPreviewWindow() override;

  // The topics of the current mode's "NaviMenu" list.
  static std::vector<int> ModeTopics();
  // The list a topic shows, 0 for none.
  static int ListOfTopicId(int topicId);

 protected:
  // The preview topic takes the height its page asks for at this width.
  void OnSize(UINT type, int width, int height) override;

 private:
  void RunTopicAction(int topicId);
  void FitFillingTopics();
  CVideoPreviewDlg* PreviewPage() const;
  bool m_listening = false;
};
