#pragma once
// The file-information topic's page: the Exif fields of the current
// picture, one row each, in ascending order of their names (case ignored).
// Every page pushes itself into one list so that the main window can feed
// them all; a page without a window keeps the path, a hidden one the
// record, and shows it once it can be seen.

#include <string>
#include <vector>

#include "navigator/pages/CNavigatorListPage.h"

class CFileInfo;

class CKDTFileInfoExifDlg : public CNavigatorListPage {
 public:
  static constexpr UINT kDialogId = 32548;
  static constexpr int kListId = 5380;

  CKDTFileInfoExifDlg();
  ~CKDTFileInfoExifDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\FileDialogExif.ini"; }
  BOOL OnInitDialog() override;
  // The list is the page's own: the designer's request for it goes
  // unanswered.
  void OnCreateUnknownObject(const CRV_Sender&, std::string, const RECT&, bool, CWnd**) override {}

  static void ShowInAll(CFileInfo* record);
  // Fills the list with a picture's fields; other media and null empty it.
  virtual void ShowFile(CFileInfo* record, bool onlyWhenVisible);
  void FillFromPath(const char* path);
  static const std::vector<CKDTFileInfoExifDlg*>& Instances();

 protected:
  CTessoBaseListbox* MakeList() override { return nullptr; }
  void ConfigureListbox(CTessoBaseListbox& list) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void KeepPending(CFileInfo* record);

  std::string m_pendingPath;
  CFileInfo* m_pendingRecord = nullptr;
};
