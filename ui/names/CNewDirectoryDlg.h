#pragma once
// Makes a new folder below a parent folder the user may change. OK ends the
// dialog only once the folder exists; a folder that cannot be made is
// reported and the dialog stays open.

#include <string>

#include "ui/names/CFilenameDlg.h"

class CNewDirectoryDlg : public CFilenameDlg {
 public:
  static constexpr UINT kTemplateId = 32518;
  static constexpr int kParentId = 1835;
  static constexpr int kBrowseId = 1836;
  static constexpr int kParentLabelId = 5317;
  static constexpr int kFrameId = 4673;

  CNewDirectoryDlg(const char* parentFolder, CWnd* parent);
  ~CNewDirectoryDlg() override;

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\NewDirectoryDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The parent folder joined with the name, cleaned for the file system.
  std::string GetNewFolderPath() const;
  // The same into a caller's buffer of `size` bytes (cut to fit).
  void GetNewFolderPath(char* buffer, int size) const;
  const CString& GetParentFolder() const { return m_parentFolder; }

 private:
  void OnBrowse();

  CString m_parentFolder;
  HICON m_browseIcon = nullptr;
};
