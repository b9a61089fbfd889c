/*
 * Wraps the option pages in a property sheet and picks the page that opens first. While the sheet
 * lives it holds the mouse cursor visible, and each opening is added to a usage counter. The pages
 * must have been added before SelectStartPage is called, because it searches them by their help
 * id.
 */
#include "ui/options/COptiPropSheet.h"

#include "foundation/usage/CCRMInt.h"
#include "platform/user/User.h"
#include "ui/dialogs/CTessoPropertyPage.h"
#include "ui/options/OptionsText.h"

namespace {

constexpr UINT kUsageCategory = 15;
constexpr UINT kAudioPage = 274;
constexpr UINT kDatabasePage = 24152;

// Created on the first call and shared by later openings.
CCRMInt& OptionsOpen() {
  static CCRMInt counter(kUsageCategory, "OptionsOpen");
  return counter;
}

}  // namespace

COptiPropSheet::COptiPropSheet() : CPropertySheet(OptionsString(kInitialCaption, "Property Sheet"), nullptr, 0) {}

// With the Audio page at index 3, the id 274 gives 3. An id that is not one of the two known ones
// gives 0 even if such a page was added, and so does a known id whose page is missing.
int COptiPropSheet::SelectStartPage(UINT startPageId) {
  int index = 0;
  if (startPageId == kAudioPage || startPageId == kDatabasePage) {
    for (int i = 0; i < GetPageCount(); ++i) {
      const auto* page = dynamic_cast<const CTessoPropertyPage*>(GetPage(i));
      if (page && page->GetHelpId() == startPageId) index = i;
    }
  }
  SetActivePage(index);
  return index;
}

BOOL COptiPropSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  ::ShowCursor(TRUE);
  ++OptionsOpen();
  return TRUE;
}

LRESULT COptiPropSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // ShowCursor keeps a count, so this takes back the step made in OnInitDialog; without it the
  // count would grow with each opening.
  if (message == WM_DESTROY) ::ShowCursor(FALSE);
  const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
  if (message == WM_ACTIVATE) SetWindowText(OptionsString(kCaption, "Options"));
  return result;
}
