#pragma once
// The program's folder picker: a folder list with the drives above it, a
// path field that completes typed folders, an OK button that accepts the
// current or the typed folder (offering to create a missing one), and up to
// five option rows below the list (the path field, the file types, a
// labelled extra field and two free-space lines).
//
// It stands in for the system's open-file dialog turned into a folder
// picker: the list, its drives box and the option rows live in one dialog
// of the program's own, so the outer-window subclass and the hidden file
// name field of that dialog have no counterpart here.

#include <memory>
#include <vector>

#include "foundation/text/CStringArrayEx.h"
#include "platform/mfc/CListBox.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/folders/DirPathRules.h"

class CDirEdit;

class CDirDialog : public CRVTessoDialog {
 public:
  // Control numbers.
  static constexpr int kDriveLabelId = 1091;
  static constexpr int kDriveComboId = 1137;
  static constexpr int kFolderListId = 1120;
  static constexpr int kFileTypesId = 1136;
  static constexpr int kFreeSpace1Id = 1089;
  static constexpr int kFreeSpace2Id = 1090;
  static constexpr int kPathFieldId = 1281;
  static constexpr int kOwnOkId = 1282;
  static constexpr int kExtraLabelId = 1283;
  static constexpr int kExtraValueId = 1284;

  CDirDialog(const char* startFolder, const char* filterAddition, DWORD options, CWnd* parent);
  ~CDirDialog() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void SetPath(const char* folder) { m_path = folder ? folder : ""; }
  CString GetPath() const { return m_path; }
  void SetFreeSpaceFormat(const char* text) { m_freeSpace1 = text ? text : ""; }
  void SetFreeSpaceFormat2(const char* text) { m_freeSpace2 = text ? text : ""; }
  void SetTitle(const char* text) { m_title = text ? text : ""; }
  void SetOkText(const char* text) { m_okText = text ? text : ""; }
  void SetDriveLabel(const char* text) { m_driveLabel = text ? text : ""; }
  void SetExtraLabel(const char* text) { m_extraLabel = text ? text : ""; }
  void SetExtraValue(const char* text) { m_extraValue = text ? text : ""; }
  const CString& GetExtraValue() const { return m_extraValue; }
  const CStringArrayEx& GetSelection() const { return m_selection; }
  WORD GetFolderOptions() const { return m_options; }
  // The folder the list shows; empty while it shows the drives.
  const CString& GetCurrentFolder() const { return m_current; }

  virtual void Relayout();
  virtual void DestroyRowControls();
  virtual void CollectSelectedFolders();

  // Opens `folder` in the list; false when it is no folder.
  bool NavigateTo(const CString& folder);
  // From the path field.
  void OnPathEnter();
  void OnPathEdited(bool backspace, bool mayComplete);
  // The own OK button.
  void OnOwnOk();

 private:
  struct FilterEntry {
    CString name;
    CString mask;
  };

  void BuildTemplate();
  void FillDrives();
  void FillList();
  void OnFolderChange();
  // The path field shows and takes the Linux form; the dialog keeps drive form.
  void ShowInField(const CString& drivePath);
  CString FieldPath() const;
  void OnSelectionChange();
  void OpenListEntry();
  void ShowFreeSpace(const CString& folder);
  CString FreeSpaceLine(const CString& format, const CString& folder) const;
  // Navigates and then keeps the user's text when the field shows another
  // folder, else puts the caret at the end.
  void NavigateTyped(const CString& typed);
  bool CreateTyped(const CString& folder);
  void ShowError(const CString& text);
  void ShowCreationError(const CString& folder);
  int RowCount() const;
  bool IsCancelShown() const { return !(m_options & dirpath::kHideCancel); }

  CStringArrayEx m_selection;
  CString m_okText;
  CString m_title;
  CString m_driveLabel;
  CString m_freeSpace1;
  CString m_freeSpace2;
  CString m_extraLabel;
  CString m_extraValue;
  CString m_path;
  std::vector<FilterEntry> m_filters;
  WORD m_options = 0;
  int m_rowCount = 0;
  int m_listIndent = 0;
  int m_halfIndent = 0;

  CString m_current;
  std::vector<BYTE> m_template;
  std::unique_ptr<CDirEdit> m_pathField;
  CListBox m_folderList;
  bool m_filling = false;
};
