#pragma once
// Gives an existing category or person a new name and symbol. A name that
// another category has already is reported and the dialog stays open.

#include "ui/categories/CDlgWithIconCombo.h"

class CRenameCategoryDlg : public CDlgWithIconCombo {
 public:
  // The category tree opens persons with the second.
  static constexpr UINT kCategoryTemplateId = 32553;
  static constexpr UINT kPersonTemplateId = 32599;

  CRenameCategoryDlg(UINT templateId, const DialogCategoryPtr& category, CImageList* images, CWnd* parent);

  UINT GetDialogId() const override { return m_dialogId; }
  const char* GetIniFileName() const override { return "Dialogs\\RenameCategoryDialog.ini"; }
  void RegisterControls() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  bool IconChanged() const;
  const CString& GetName() const { return m_name; }

 private:
  UINT m_dialogId;
  CString m_name;
  DialogCategoryPtr m_category;
};
