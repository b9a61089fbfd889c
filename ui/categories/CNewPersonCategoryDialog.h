#pragma once
// Adds a person: a category below the persons category (or at the top).
// A person who exists already is handed back after the user is told.

#include "ui/categories/CNewCategoryDialog.h"

class CNewPersonCategoryDialog : public CNewCategoryDialog {
 public:
  static constexpr UINT kTemplateId = 32598;

  CNewPersonCategoryDialog(const DialogCategoryPtr& parentCategory, CImageList* images, const char* initialPicture,
                           CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\NewPersonCategoryDialog.ini"; }
  BOOL OnInitDialog() override;
  void OnOK() override;
};
