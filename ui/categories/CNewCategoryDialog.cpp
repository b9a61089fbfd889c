#include "ui/categories/CNewCategoryDialog.h"

#include "foundation/text/ProgramText.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {
constexpr UINT kNewCategoryText = 62209;
}  // namespace

CNewCategoryDialog::CNewCategoryDialog(const DialogCategoryPtr& parentCategory, CImageList* images,
                                       const char* initialPicture, CWnd* parent, UINT templateId)
    : CDlgWithIconCombo(templateId, parent, images, initialPicture),
      m_dialogId(templateId),
      m_name(ProgramText(kNewCategoryText, "New category:")),
      m_parentCategory(parentCategory) {
  SetHelpName("Category_New");
}

void CNewCategoryDialog::RegisterControls() {
  RegisterControl("IDC_EDIT", kNameId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_DESC_TEXT", kNameLabelId, nullptr, nullptr);
  RegisterControl("IDC_DLG_FRAME", kFrameId, nullptr, nullptr);
  RegisterControl("IDC_RADIO1", kMainRadioId, nullptr, nullptr);
  RegisterControl("IDC_RADIO2", kSubRadioId, nullptr, nullptr);
  RegisterControl("IDC_BROWSE", kBrowseId, nullptr, nullptr);
  RegisterControl("IDC_ICON_COMBO", kPlaceholderId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kSymbolLabelId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kLoadLabelId, nullptr, nullptr);
}

void CNewCategoryDialog::DoDataExchange(CDataExchange* dx) {
  CDlgWithIconCombo::DoDataExchange(dx);
  DDX_Text(dx, kNameId, m_name);
  DDV_MaxChars(dx, m_name, kMaxNameLength);
  DDX_Radio(dx, kMainRadioId, m_placement);
}

void CNewCategoryDialog::SetParentText(const CString& name) {
  CWnd* radio = GetDlgItem(kSubRadioId);
  if (!radio) return;
  CString format, text;
  radio->GetWindowText(format);
  text.Format(format.GetString(), name.GetString());
  radio->SetWindowText(text);
  if (name.IsEmpty()) radio->EnableWindow(FALSE);
}

BOOL CNewCategoryDialog::OnInitDialog() {
  CDlgWithIconCombo::OnInitDialog();
  SetParentText(m_parentCategory ? m_parentCategory->GetName() : CString());
  if (!m_parentCategory) m_placement = kMainCategory;
  UpdateData(FALSE);
  return TRUE;
}

bool CNewCategoryDialog::ReadControls() {
  // The length check tells the user itself when it fails.
  return UpdateData(TRUE) != FALSE;
}

void CNewCategoryDialog::OnOK() {
  if (!ReadControls()) return;
  m_created.reset();
  ICategoryStore* store = GetCategoryStore();
  if (!store) return;
  std::vector<uint8_t> symbol;
  const bool hasSymbol = GetSelectedSymbolStream(symbol);
  DialogCategoryPtr created;
  const DialogCategoryPtr parent = m_placement == kSubCategory ? m_parentCategory : DialogCategoryPtr();
  const uint32_t result = store->CreateCategory(m_name, parent, hasSymbol ? &symbol : nullptr, 0, created);
  if (result == kCategoryExists) {
    ShowNameTaken(m_name, MB_ICONINFORMATION);
    return;
  }
  if (IsCategoryFailure(result) || !created) {
    store->ShowDatabaseError(result, this);
    return;
  }
  m_created = created;
  CDlgWithIconCombo::OnOK();
}
