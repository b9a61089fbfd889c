/*
 * Applies the typed name and then the chosen symbol to an existing category when OK is pressed.
 * Each is sent to the category only when it differs from what was there at the start or is stored
 * now, and the dialog closes only after neither step has failed. Database failures are shown
 * through the registered store, if there is one.
 */
#include "ui/categories/CRenameCategoryDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

CRenameCategoryDlg::CRenameCategoryDlg(UINT templateId, const DialogCategoryPtr& category, CImageList* images,
                                       CWnd* parent)
    : CDlgWithIconCombo(templateId, parent, images, category),
      m_dialogId(templateId),
      m_name(category ? category->GetName() : CString()),
      m_category(category) {
}

void CRenameCategoryDlg::RegisterControls() {
  RegisterControl("IDC_EDIT", kNameId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_DESC_TEXT", kNameLabelId, nullptr, nullptr);
  RegisterControl("IDC_DLG_FRAME", kFrameId, nullptr, nullptr);
  RegisterControl("IDC_BROWSE", kBrowseId, nullptr, nullptr);
  RegisterControl("IDC_ICON_COMBO", kPlaceholderId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kSymbolLabelId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kLoadLabelId, nullptr, nullptr);
}

void CRenameCategoryDlg::DoDataExchange(CDataExchange* dx) {
  CDlgWithIconCombo::DoDataExchange(dx);
  DDX_Text(dx, kNameId, m_name);
  DDV_MaxChars(dx, m_name, kMaxNameLength);
}

bool CRenameCategoryDlg::IconChanged() const {
  const int image = GetSelectedImage();
  return image >= 0 && image != m_initialImage;
}

void CRenameCategoryDlg::OnOK() {
  // UpdateData(TRUE) runs DoDataExchange, so m_name holds the edit field's text only from here on.
  if (!UpdateData(TRUE) || !m_category) return;
  if (m_name != m_category->GetName()) {
    const uint32_t result = m_category->Rename(m_name);
    // This test must come before IsCategoryFailure: kCategoryExists (5) lacks the top bit and
    // would pass as success, while kCategoryNameTaken (0x8000000F) has it and would bring up the
    // database error instead of the name message.
    if (result == kCategoryExists || result == kCategoryNameTaken) {
      ShowNameTaken(m_name, MB_ICONWARNING);
      return;
    }
    if (IsCategoryFailure(result)) {
      if (ICategoryStore* store = GetCategoryStore()) store->ShowDatabaseError(result, this);
      return;
    }
  }
  std::vector<uint8_t> symbol;
  // The stream is fetched only for a changed icon; if the selection yields none, the stored symbol
  // is kept and the dialog still closes.
  if (IconChanged() && GetSelectedSymbolStream(symbol)) {
    const uint32_t result = m_category->SetSymbol(symbol);
    if (IsCategoryFailure(result)) {
      if (ICategoryStore* store = GetCategoryStore()) store->ShowDatabaseError(result, this);
      return;
    }
  }
  CDlgWithIconCombo::OnOK();
}
