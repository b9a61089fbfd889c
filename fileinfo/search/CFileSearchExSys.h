#pragma once
// The "Search hard drives" page of the search dialog: a search text, where
// to search, a date restriction and size limits, checked and turned into a
// hard-disk search description.

#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/files/FileApi.h"
#include "ui/dialogs/CSubPageBase.h"

class CFileSearchDescriptionBase;
class CFileSearchDescriptionHD;

class CFileSearchExSys : public CSubPageBase {
 public:
  static constexpr UINT kTemplateId = 24137;
  enum Control : int {
    kText = 1294, kAllDrives = 1299, kFolderMode = 1301, kFolder = 1298, kBrowse = 113, kSubfolders = 1300,
    kDateKind = 1296, kWithinLast = 1282, kBetween = 1283, kUnits = 1289, kUnit = 800, kFromDate = 1290,
    kToDate = 1291, kLarger = 1286, kLargerKB = 1292, kLargerSpin = 1297, kSmaller = 1287, kSmallerKB = 1293,
    kSmallerSpin = 546,
  };

  explicit CFileSearchExSys(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\FileSearchExSys.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // True when a search may start; shows why not otherwise.
  bool Validate();
  // A new description (one reference) set from the page.
  CFileSearchDescriptionHD* BuildDescription();
  // A hard-disk description fills the page; any other gives its folder.
  void LoadDescription(CFileSearchDescriptionBase* description);
  void SetBetweenDates(FILETIME lower, FILETIME upper);
  void GetBetweenDates(FILETIME& lower, FILETIME& upper);

 protected:
  // A page made from another template holding these controls.
  CFileSearchExSys(UINT templateId, CWnd* parent);
  // The program's information box; the answer is the ID* of the button.
  virtual int ShowMessage(const CString& text, UINT flags);

 public:
  // The page's fields, as the controls show them.
  CString m_text;
  int m_where = 0;  // 0 all drives, 1 the folder
  CString m_folder;
  BOOL m_subfolders = TRUE;
  int m_dateKind = 0;
  int m_dateMode = 1;  // 0 within the last, 1 between
  int m_units = 1;
  int m_unit = 1;  // 1 days, 2 months
  FILETIME m_from{}, m_to{};
  BOOL m_larger = FALSE, m_smaller = FALSE;
  int m_largerKB = 1, m_smallerKB = 10000;

 private:
  void UpdateControls();
  void ShowData();
  bool TakeData();
  void OnBrowse();
};
