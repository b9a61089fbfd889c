#pragma once
// Creates a new main category or a sub-category of the selected one. OK
// ends the dialog only with a new category: a name that exists already, or
// a database failure, is reported and the dialog stays open.

#include "ui/categories/CDlgWithIconCombo.h"

class CNewCategoryDialog : public CDlgWithIconCombo {
 public:
  static constexpr UINT kTemplateId = 32519;
  static constexpr int kMainCategory = 0;
  static constexpr int kSubCategory = 1;

  CNewCategoryDialog(const DialogCategoryPtr& parentCategory, CImageList* images, const char* initialPicture,
                     CWnd* parent, UINT templateId = kTemplateId);

  UINT GetDialogId() const override { return m_dialogId; }
  const char* GetIniFileName() const override { return "Dialogs\\NewCategoryDialog.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  // Null until OK made one.
  const DialogCategoryPtr& GetCreatedCategory() const { return m_created; }
  const CString& GetName() const { return m_name; }

 protected:
  // Formats the sub-category radio's text with `name`; disabled when empty.
  void SetParentText(const CString& name);
  bool ReadControls();

  UINT m_dialogId;
  CString m_name;
  int m_placement = kMainCategory;
  DialogCategoryPtr m_parentCategory;
  DialogCategoryPtr m_created;
};
