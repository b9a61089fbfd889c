#pragma once
// "Picture properties" of an import: the author written into every
// imported photo, whether the camera's dates count, and the categories the
// photos are sorted into. Cancel leaves the import's choices as they were.

#include "ui/dialogs/CTessoDlg.h"

class CameraImportTarget;
class CImportCategoryPart;

class CCameraImportDBSettingsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1004;
  enum : int {
    kAuthor = 1860,
    kAuthorLabel = 5416,
    kIgnoreExifDate = 5045,
    kExifDateAsFileDate = 5044,
    kCategoriesLabel = 5430,
    kCategoryList = 2956,
    kNewCategory = 34256,
  };

  CCameraImportDBSettingsDlg(CameraImportTarget& target, CWnd* parent);
  ~CCameraImportDBSettingsDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void UpdateExifControls();

  CameraImportTarget& m_target;
  CImportCategoryPart* m_categories;
};
