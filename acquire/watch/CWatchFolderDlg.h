#pragma once
// "Monitor folder": the folders whose new and changed files the program
// picks up by itself. Nothing reaches the database before OK.

#include "acquire/watch/CWatchFolderList.h"
#include "ui/dialogs/CTessoDlg.h"

class CWatchFolderDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32515;
  enum : int {
    kExplanation = 5248,
    kAdd = 4428,
    kRemove = 4429,
    kNote = 5317,
    kList = 5043,
  };

  explicit CWatchFolderDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  void OnAdd();
  void OnRemove();
  // The folder the picker chose; for the picker's own answer.
  void AddFolder(const std::string& folder);

 private:
  void ShowList();

  CWatchFolderList m_list;
};

// Registers the dialog for the main window's "Monitor folder..." command.
void RegisterWatchFolderDialog();
