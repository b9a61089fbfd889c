#pragma once
// Renames the selected media files in one go: the user builds a mask from
// token buttons or types it, sets the counter and the date source, and
// sees every new name in the preview while editing; masks can be kept as
// presets and abbreviations picked. "Start!" checks the names, renames
// through the file operations and remembers the mask for the next time.

#include <map>
#include <memory>

#include "fileinfo/rename/CRenameEx.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileInfoArray;
class CMultiRenameListbox;

class CMultiRenameDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32555;
  static constexpr UINT kAbbreviationMessage = 32868;
  static constexpr UINT kSavePresetCommand = 32591, kFirstPresetCommand = 32592;
  static constexpr int kMaskEditId = 5827, kListId = 5820, kCounterStartId = 5824, kStartSpinId = 5825,
                       kCounterWidthId = 4245, kWidthSpinId = 5826, kCreationDateId = 5816, kLastAccessedId = 5817,
                       kPresetsId = 5874, kEditPresetsId = 5876, kAbbreviationListId = 6058;

  CMultiRenameDlg(const CFileInfoArray& records, CWnd* parent);
  ~CMultiRenameDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\MultiRenameDialog.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void SavePosition();
  void RestorePosition();
  LRESULT OnAbbreviationMessage(WPARAM wParam, LPARAM lParam);
  void OnMaskChanged();
  void OnCounterEdit();
  void OnStartSpin(int delta);
  void OnWidthSpin(int delta);
  void OnCreationDate();
  void OnLastAccessed();
  void OnTokenButton(UINT id);
  void OnAbbreviationChoose();
  void OnPresetButton();
  void OnPresetCommand(UINT id);
  void OnSaveMask();
  void OnEditPresets();

  CRenameEx& GetEngine() { return m_engine; }
  CMultiRenameListbox* GetPreview() const { return m_list; }
  // The failures of the last "Start!", one line each; empty when none.
  const CString& GetFailureText() const { return m_failures; }

 private:
  void RedrawList();
  void SetMaskText(const CString& mask);
  int CaretPosition() const;
  // True when the new names differ from one another and from every other
  // file in their folders.
  bool NamesAreFree();

  const CFileInfoArray& m_records;
  CRenameEx m_engine{true};
  CMultiRenameListbox* m_list = nullptr;
  CString m_mask;
  CString m_counterStart = "1";
  CString m_counterWidth = "2";
  int m_creationDate = 0;
  std::map<UINT, CString> m_presetMasks;
  bool m_updating = false;
  CString m_failures;
};
