#pragma once
// Lists the saved rename presets by name and lets the user change their
// masks, add and delete presets. OK keeps the changes, Cancel none.

#include "fileinfo/rename/CRenamePresets.h"
#include "platform/mfc/CListBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CPresetListDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1200;
  static constexpr int kNewId = 5295, kDeleteId = 5878, kMenuBoxId = 5867, kMaskBoxId = 5868, kMaskId = 5875,
                       kListId = 5877;

  // `path` null: the data folder's preset file.
  explicit CPresetListDlg(CWnd* parent, const char* path = nullptr);
  ~CPresetListDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\PresetListDialog.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void StoreEditedMask();
  void OnSelChange();
  void OnNew();
  void OnDelete();

 private:
  void ShowEntry(int index);

  CRenamePresets m_presets;
  CListBox m_names;
  int m_edited = -1;
};
