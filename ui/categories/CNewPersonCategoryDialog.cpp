#include "ui/categories/CNewPersonCategoryDialog.h"

#include "platform/user/Controls.h"
#include "platform/user/User.h"

CNewPersonCategoryDialog::CNewPersonCategoryDialog(const DialogCategoryPtr& parentCategory, CImageList* images,
                                                   const char* initialPicture, CWnd* parent)
    : CNewCategoryDialog(parentCategory, images, initialPicture, parent, kTemplateId) {
  SetHelpName("Category_NewPerson");
  m_name.Empty();
  m_placement = kSubCategory;
}

BOOL CNewPersonCategoryDialog::OnInitDialog() {
  CDlgWithIconCombo::OnInitDialog();
  CString parentName;
  if (m_parentCategory)
    parentName = m_parentCategory->GetName();
  else if (ICategoryStore* store = GetCategoryStore())
    parentName = store->GetPersonsCategoryName();
  SetParentText(parentName);
  if (parentName.IsEmpty()) m_placement = kMainCategory;
  UpdateData(FALSE);
  if (m_iconList) {
    const LRESULT count = ::SendMessage(m_iconList, CB_GETCOUNT, 0, 0);
    if (count > 0) ::SendMessage(m_iconList, CB_SETCURSEL, count - 1, 0);
  }
  return TRUE;
}

void CNewPersonCategoryDialog::OnOK() {
  if (!ReadControls()) return;
  m_created.reset();
  ICategoryStore* store = GetCategoryStore();
  if (!store) return;
  DialogCategoryPtr parent;
  if (m_placement == kSubCategory) parent = m_parentCategory ? m_parentCategory : store->GetPersonsCategory();
  std::vector<uint8_t> symbol;
  const bool hasSymbol = GetSelectedSymbolStream(symbol);
  DialogCategoryPtr created;
  const uint32_t result = store->CreateCategory(m_name, parent, hasSymbol ? &symbol : nullptr, 1, created);
  if (result == kCategoryExists || result == kCategoryNameTaken) ShowNameTaken(m_name, MB_ICONINFORMATION);
  if (!created) {
    if (IsCategoryFailure(result) && result != kCategoryNameTaken) store->ShowDatabaseError(result, this);
    return;
  }
  m_created = created;
  CDlgWithIconCombo::OnOK();
}
