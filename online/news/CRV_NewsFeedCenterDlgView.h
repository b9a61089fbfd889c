#pragma once
// The visible side of the news feed: the news center in a drop-down that
// opens from the host's news button, filled from the collection; the
// button's caption follows the selected item, and what the user does in
// the news center reaches the listener as a view action.

#include <memory>
#include <string>
#include <vector>

#include "online/news/NewsFeedSettings.h"
#include "skin/controls/dropdown/CRV_DropDownContainerListener.h"

class CRV_DropDownContainer;
class CRV_NewsFeedCenterDlg;
class CRV_UniButton;
class INewsFeedItem;
class INewsFeedItemsCollection;

struct tagsRVNewsFeedViewAction {
  enum Code { kLink = 1, kHelp = 2, kUpdate = 4, kDelete = 8 };
  int code = 0;
  std::vector<INewsFeedItem*> items;
  bool confirmed = false;
  std::string linkText;
};

class CRV_NewsFeedViewListener {
 public:
  virtual ~CRV_NewsFeedViewListener() = default;
  virtual void OnViewAction(void* sender, tagsRVNewsFeedViewAction* action) = 0;
  // An item became read by being the selected row long enough.
  virtual void OnItemRead(void* /*sender*/) {}
};

class CRV_NewsFeedCenterDlgView : public CRV_DropDownContainerListener {
 public:
  // The news button's icon blinks its item's frames three times.
  static constexpr unsigned kBlinkCycles = 3;
  static constexpr unsigned kBlinkFrameMs = 800;
  CRV_NewsFeedCenterDlgView();
  ~CRV_NewsFeedCenterDlgView() override;

  void SetListener(CRV_NewsFeedViewListener* listener) { m_listener = listener; }
  bool Create(const tagsRVNewsFeedSettings& settings, CWnd* mainWindow);
  void DetachAnchor();
  // False for a window that is not a CRV_UniButton (the old one is let go).
  bool AttachAnchor(CWnd* window);
  CWnd* GetAnchor() const;
  bool GetSelectedTitle(std::string& text);
  bool Fill(INewsFeedItemsCollection* collection);
  // The type of the first selected item, or 0.
  int Refresh();
  void SetShowTeaser(bool show) { m_showTeaser = show; }
  void UpdateButton(bool noUnread);
  void ShowDropDown(bool show);
  int GetRowCount();
  bool HasRows() const { return m_hasRows; }
  CRV_NewsFeedCenterDlg* GetCenter() const { return m_center; }
  // The caption UpdateButton gave the button last.
  const std::string& GetButtonCaption() const { return m_caption; }

  // A command of the news center, as its action code.
  bool OnDropDownCommand(const CRV_Sender& sender, int code) override;
  void OnDropDownButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

 private:
  std::unique_ptr<CRV_DropDownContainer> m_dropDown;
  CRV_NewsFeedCenterDlg* m_center = nullptr;  // owned by the drop-down
  CRV_NewsFeedViewListener* m_listener = nullptr;
  std::string m_newsText, m_type3Text, m_type2Text, m_type1Text;
  std::string m_caption;
  bool m_hasRows = false;
  bool m_showTeaser = false;
  uint32_t m_flags = 0;
};
