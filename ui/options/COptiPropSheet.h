#pragma once
// The program's options: a plain property sheet (the system look, not the
// skin) titled "Options", whose pages the options routine owns, fills and
// commits.

#include "platform/mfc/CPropertySheet.h"

class COptiPropSheet : public CPropertySheet {
 public:
  static constexpr UINT kInitialCaption = 170;
  static constexpr UINT kCaption = 12017;

  COptiPropSheet();

  // The index among the added pages that opens first for a page's template
  // id: 274 the Audio page, 24152 the Database page, anything else the first.
  int SelectStartPage(UINT startPageId);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
