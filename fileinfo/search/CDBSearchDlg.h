#pragma once
// The "Search the database" page of the search dialog: a quick text looked
// for in the catalogue's text columns, or up to three criteria of a column,
// a comparator and a value, joined with "and" or "or". The page only
// gathers the entries; the condition is made from them by the database
// search conditions, so no typed text reaches a query but as a value.

#include <vector>

#include "platform/base/CString.h"
#include "ui/dialogs/CSubPageBase.h"

class CFileSearchDescriptionBase;
class CFileSearchDescriptionDB;
struct DBSearchCriterion;
struct DBSearchExtension;

class CDBSearchDlg : public CSubPageBase {
 public:
  static constexpr UINT kTemplateId = 842;
  enum Control : int {
    kQuickText = 4615, kAudio = 4638, kPhotos = 1765, kVideos = 1766, kAnd = 4612, kOr = 4613,
    kMaxResults = 4614, kJoinLabel1 = 4610, kJoinLabel2 = 4611, kExtraOption = 4620,
  };
  struct RowControls {
    int column, condition, valueCombo, valueEdit, date, spin;
  };
  static constexpr int kRowCount = 3;
  static constexpr RowControls kRows[kRowCount] = {
      {4597, 4598, 4599, 4600, 4639, 1913},
      {4601, 4602, 4604, 4603, 4609, 4243},
      {4605, 4606, 4608, 4607, 4616, 4255},
  };
  static constexpr int kMinResults = 1, kMostResults = 9999;

  explicit CDBSearchDlg(CWnd* parent);
  ~CDBSearchDlg() override;
  CDBSearchDlg(const CDBSearchDlg&) = delete;
  CDBSearchDlg& operator=(const CDBSearchDlg&) = delete;

  const char* GetIniFileName() const override { return "Dialogs\\DBSearchDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // Only a database description is taken (one reference); before the
  // window exists it is kept and shown when the page opens.
  void LoadDescription(CFileSearchDescriptionBase* description);
  // Takes the controls' values and builds; false when the entries give no
  // search (nothing entered, or the catalogue cannot be asked), the
  // description then stays as it was.
  bool BuildDescriptionFromDialog();
  bool BuildDescription();
  // Borrowed; null before a search was built or loaded.
  CFileSearchDescriptionDB* GetDescription() const { return m_description; }

  // The page's fields, as the controls show them.
  CString m_quickText;
  BOOL m_audio = TRUE, m_photos = TRUE, m_videos = TRUE;
  int m_combination = 0;  // 0 and, 1 or
  int m_maxResults = 100;
  BOOL m_extraOption = FALSE;
  // One per row.
  std::vector<DBSearchCriterion> m_criteria;

 private:
  void FillColumnCombo(int row);
  void SetUpRow(int row, bool resetValue);
  void ShowData();
  bool TakeData();
  void ReadRow(int row);
  void ShowRow(int row);
  void ShowJoinLabels();
  void OnSpin(HWND spin);
  void OnValueEdited(int row);
  void SetDescription(CFileSearchDescriptionDB* description);

  CFileSearchDescriptionDB* m_description = nullptr;
  std::vector<DBSearchExtension> m_extensions;
};
