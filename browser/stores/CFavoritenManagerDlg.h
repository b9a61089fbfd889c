#pragma once
// Where the user renames and deletes favourites. It edits the list in
// memory; the main window saves the list with its settings.

#include "platform/mfc/CListBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CFavoritenList;

class CFavoritenManagerDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 967;
  static constexpr int kListId = 4348;
  static constexpr int kRenameId = 4894;
  static constexpr int kDeleteId = 4691;
  static constexpr int kPathTextId = 4895;

  explicit CFavoritenManagerDlg(CWnd* parent);

  // Not owned; refills the list box when the window exists.
  void SetList(CFavoritenList* list);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\FavoritenManager.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void Refill(int selection);
  void OnRename();
  void OnDelete();

 private:
  void OnSelectionChange();

  CFavoritenList* m_list = nullptr;
  CListBox m_names;
};
