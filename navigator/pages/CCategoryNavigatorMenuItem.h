#pragma once
// The category topic of the navigator: the category page below its tool
// bar. The tool bar's buttons become commands of the category list; while
// the assign or remove tool is on, its button stays pressed and a balloon
// tells what a click on a file does.

#include <memory>

#include "browser/categories/CCategoryToolBalloon.h"
#include "browser/categories/ICategoryListboxListener.h"
#include "navigator/pages/CKDTNavigatorHeader.h"
#include "navigator/menu/CNavigatorMenuItem.h"

class CCategoryDlg;
class CCategoryListbox;

class CKDTCategoryToolbarDlgListener {
 public:
  virtual ~CKDTCategoryToolbarDlgListener() = default;
};

// The category page's tool bar; it hands every command to its item.
class CKDTCategoryToolbarDlg : public CKDTNavigatorHeader<CKDTCategoryToolbarDlgListener> {
 public:
  static constexpr UINT kDialogId = 1118;
  CKDTCategoryToolbarDlg() : CKDTNavigatorHeader(kDialogId) {}
  const char* GetIniFileName() const override { return "Dialogs\\CategoryToolbarDlg.ini"; }
  void RegisterControls() override;
};

class CCategoryNavigatorMenuItem : public CNavigatorMenuItem, public ICategoryListboxListener {
 public:
  static constexpr UINT kMenuButton = 5296, kNewButton = 5295, kDeleteButton = 5220, kRenameButton = 5221,
                        kAssignButton = 5222, kRemoveButton = 5610;

  explicit CCategoryNavigatorMenuItem(CNavigatorMenu& menu);
  ~CCategoryNavigatorMenuItem() override;

  bool CreateTopic(const CString& title, bool open, bool fills, int topicId, int sheetHeight, int helpId) override;
  void OnClosed() override;
  int OnToolModeChanged(int mode) override;
  bool GetNewCategorySource(CString& path) override;
  CCategoryListbox* GetCategoryList() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool OnToolbarCommand(UINT command);
  CWnd* ToolbarButton(UINT id) const;

  CCategoryToolBalloon m_balloon{this};
  bool m_listening = false;
};
