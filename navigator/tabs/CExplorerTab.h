#pragma once
// The explorer tab: the tools over the main window's explorer list (list
// 2950). Back and forward go through the main window's browse history,
// their menus list its entries; the parent button moves the list up; the
// drive button opens the drop-down drive tree under the path field and
// "Drives" shows the drive list; the
// view and sort buttons switch the list's view and order. Below the tools
// its splitter holds the navigator and, right of it, the lists. The tab
// reads its layout from "Tabs\ExplorerTab.ini".

#include <memory>
#include <vector>

#include "browser/explorer/IExplorerListboxListener.h"
#include "mainwnd/splitter/CMainSplitterFrame.h"
#include "navigator/tabs/CMasterTab.h"
#include "platform/base/CString.h"

class CBrowseFileInfo;
class CDriveListWnd;
class CExplorerListBox;
class CRV_Menu;
class IBrowseHistoryListener;

class CExplorerTab : public CMasterTab, public IExplorerListboxListener {
 public:
  static constexpr UINT kTemplateId = 32559;
  static constexpr int kExplorerListId = 2950;
  static constexpr UINT kBack = 62364, kBackMenu = 62363, kForward = 62365, kForwardMenu = 62709, kParent = 5713,
                        kDriveList = 62359, kViewButton = 62362, kCopyAll = 5715, kCopySelection = 5716,
                        kRipAll = 34233, kRipSelection = 34232, kReverseSort = 5718, kPathName = 5717,
                        kViewMenu = 62208, kSortMenu = 62367, kDrives = 5714, kDriveListMessage = 0x4ED;
  static constexpr UINT kNotReadyText = 12173;
  static constexpr const char* kModeSection = "ExplorerTab";
  static constexpr const char* kModeKey = "Mode";
  static constexpr const char* kSplitterName = "TABSPLITTERFRAME";

  CExplorerTab(IBrowseHistoryListener& history, CWnd* parent, int mode, UINT templateId = kTemplateId);
  ~CExplorerTab() override;

  const char* GetIniFileName() const override { return "Tabs\\ExplorerTab.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  bool OnExitSkinDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The panes' messages (keys, tips) are the main window's, as they are in
  // its own splitter: the tab's dialog keys never take them.
  BOOL PreTranslateMessage(MSG* message) override;

  // "ExplorerTab"/"Mode" of the user settings.
  static int LoadStoredMode();
  static void StoreMode(int mode);
  // Mode 0 is taken as 1; 1 shows the database side.
  virtual void SetMode(int mode);
  int GetMode() const { return m_mode; }
  virtual int GetStartMode() { return m_startMode; }
  // What the exit stores under "ExplorerTab"/"Mode".
  virtual int GetModeToStore() const { return m_mode; }
  CExplorerListBox* GetExplorerList() const { return m_list; }
  void SetExplorerList(CExplorerListBox* list);
  // 7 without a list.
  int GetExplorerViewType();
  // The back or forward menu into `menu`: the history's entries in place
  // of the resource's "empty"; false when there is none to list.
  bool BuildHistoryMenu(CRV_Menu& menu, bool back);

  void UpdateHistoryButtons();
  // The copy and convert buttons by the four flags, less what the list
  // cannot give: nothing of a list without rows or of detached folders
  // only, no selection that holds a detached folder.
  void UpdateCopyButtons(bool copySelection, bool copyAll, bool ripSelection, bool ripAll);
  bool ChangeFolder(const char* path);
  bool GoToHistoryEntry(CBrowseFileInfo* entry);
  void SetPathText(const char* path);
  CString GetPathText() const;
  virtual void OnViewButton();

  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;
  // The open drop-down drive list, or null.
  CDriveListWnd* GetDriveList() const { return m_driveList.get(); }

  // The navigator (left) and the list side (right) in the tab's splitter,
  // which fills the tab below the skin's navigator place; null leaves a
  // pane empty.
  void SetPanes(CWnd* navigator, CWnd* lists);
  bool HasPanes() const { return m_navigatorSide || m_listSide; }
  CMainSplitterFrame& GetSplitterFrame() { return m_splitter; }
  virtual void Relayout();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void StepHistory(bool back);
  // Hands a history entry to the listener, held for the call.
  void BrowseTo(CBrowseFileInfo* entry);
  // Sets the text of control `id` and has it drawn anew.
  void SetLine(UINT id, const char* text);
  void ShowHistoryMenu(bool back);
  void OnParent();
  // Opens the drive list, or closes it when it is open.
  void ToggleDriveList();
  // The drive list's answer: a choice (any lParam but -1) is navigated to;
  // the list goes either way.
  void OnDriveListAnswer(LPARAM answer);
  void ShowViewMenu();
  void ShowSortMenu();
  void ReverseSort();
  // The left-bottom corner of control `id` on the screen.
  POINT BelowControl(UINT id);
  CWnd* MainWindow();
  // The skin's "IDC_DUMMY_NAVIGATOR": its corner places the splitter.
  void SetNavigatorPlace(const RECT& place) { m_navigatorPlace = place; }
  // The placeholder's corner to the tab's lower right.
  RECT SplitterPlace();

  IBrowseHistoryListener& m_history;
  CExplorerListBox* m_list = nullptr;
  int m_mode = 1;
  int m_startMode;
  // The history indexes of the open menu's items, by item.
  std::vector<int> m_menuIndexes;
  std::unique_ptr<CDriveListWnd> m_driveList;
  CMainSplitterFrame m_splitter{kSplitterName};
  RECT m_navigatorPlace{0, 0, 1, 1};
  CWnd* m_navigatorSide = nullptr;
  CWnd* m_listSide = nullptr;
};
