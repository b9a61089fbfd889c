/*
 * Shows the list box's selected category as a symbol with a hint text, and records the wish not to
 * see the hint again. The dialog holds one reference to the box for its whole life and one to the
 * entry on display, which keeps that entry alive while its symbol can be drawn. UpdateToolDialog
 * brings in a new selection; OnCancel stores the choice and takes the hosting window down.
 */
#include "browser/categories/CCategoryToolDlg.h"

#include <algorithm>

#include "browser/categories/CCategoryListbox.h"
#include "foundation/text/ProgramText.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

constexpr int kSymbolSide = 32;

}  // namespace

// ---------------------------------------------------------------- the symbol

LRESULT CCategoryThumbnailStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CRV_Static::WindowProc(message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Centres the square: a client 48 wide gives (0 + 48 - 32) / 2 = 8. One only 20 wide gives -6,
  // so the symbol is cut equally on both sides.
  const int left = (client.left + client.right - kSymbolSide) / 2;
  const int top = (client.top + client.bottom - kSymbolSide) / 2;
  // Without an entry the system's information icon stands in; it is a shared icon and must not be
  // destroyed.
  if (m_item) {
    m_item->Draw(CDC::FromHandle(dc), left, top, left + kSymbolSide, top + kSymbolSide, 0, nullptr);
  } else if (HICON icon = ::LoadIcon(nullptr, IDI_INFORMATION)) {
    ::DrawIcon(dc, left, top, icon);
  }
  ::EndPaint(m_hWnd, &paint);
  return 0;
}

// ---------------------------------------------------------------- the dialog

CCategoryToolDlg::CCategoryToolDlg(UINT templateId, CWnd* parent, CCategoryListbox* box)
    : CRVTessoDialog(templateId, parent), m_templateId(templateId), m_box(box) {
  if (m_box) m_box->AddRef();
}

CCategoryToolDlg::~CCategoryToolDlg() {
  // The symbol control drops the entry before the reference to it is released.
  m_symbol.SetItem(nullptr);
  if (m_shown) m_shown->Release();
  if (m_box) m_box->Release();
}

void CCategoryToolDlg::RegisterControls() {
  RegisterControl("IDC_STATIC2", kTextId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kExplanationId, nullptr, nullptr);
  RegisterControl("IDC_STATIC4", kTitleId, nullptr, nullptr);
  RegisterControl("IDC_STATIC5", kLineId, nullptr, nullptr);
  RegisterControl("IDC_INFO_ICON", kSymbolId, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_DONT_SHOW_ME_AGAIN", kDontShowId, nullptr, nullptr);
}

void CCategoryToolDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kTextId, m_text);
  // This exchange runs on every UpdateData, but the control is attached only while it has no
  // window yet.
  if (!m_symbol.GetSafeHwnd()) DDX_Control(dx, kSymbolId, m_symbol);
  DDX_Check(dx, kDontShowId, m_dontShow);
}

void CCategoryToolDlg::OnCancel() {
  // Fetches the check box state into m_dontShow while the dialog's window still exists.
  UpdateData(TRUE);
  if (m_dontShow)
    if (CNotToShowAgainStore* store = GetNotToShowAgainStore()) store->Remember(m_templateId, 0);
  // The parent is looked up before the base class closes the dialog, since GetParent needs the
  // dialog's window.
  CWnd* host = GetParent();
  CRVTessoDialog::OnCancel();
  // The balloon keeps its object without window until the tool goes off;
  // this dialog object lives on with it.
  if (host && host->GetSafeHwnd()) host->DestroyWindow();
}

void CCategoryToolDlg::UpdateToolDialog(CCategoryToolDlg* dialog, CCategoryListbox* box) {
  if (!dialog || !box || !dialog->GetSafeHwnd()) return;
  // Only the first selected row counts; if it is not a category row, the text asks for a selection
  // instead.
  auto* entry = dynamic_cast<CYVCategoryItem*>(box->GetFirstSelectedItem());
  if (entry) {
    // References change hands only when the entry differs. The text below is renewed even for the
    // same entry, so a changed caption still appears.
    if (entry != dialog->m_shown) {
      entry->AddRef();
      if (dialog->m_shown) dialog->m_shown->Release();
      dialog->m_shown = entry;
      dialog->m_symbol.SetItem(entry);
      if (dialog->m_symbol.GetSafeHwnd()) dialog->m_symbol.Invalidate();
    }
    dialog->m_text.Format(ProgramText(kCategoryText,
                                      "Category: \"%s\"\nYou can select a different category by clicking on the "
                                      "corresponding entry in the category list."),
                          entry->GetText().GetString());
  } else {
    if (dialog->m_shown) {
      dialog->m_symbol.SetItem(nullptr);
      dialog->m_shown->Release();
      dialog->m_shown = nullptr;
      if (dialog->m_symbol.GetSafeHwnd()) dialog->m_symbol.Invalidate();
    }
    // Any template other than the assign one gets the remove wording.
    dialog->m_text = dialog->m_templateId == kAssignTemplate
                         ? ProgramText(kAssignNoCategory,
                                       "First select the category into which you wish to save the files by clicking "
                                       "on the category list.")
                         : ProgramText(kRemoveNoCategory,
                                       "Please select the category from which you wish to remove "
                                       "files.");
  }
  // The new text reaches its control only through this exchange.
  dialog->UpdateData(FALSE);
  dialog->Invalidate();
}
