#pragma once
// Edits the parameters of one effect: a parameter is chosen in the combo
// box, its value typed (or ticked, for a yes/no parameter); what is shown
// is kept as an override in the dialog's parameter set.

#include "effects/core/CEffectParamSet.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CVidEff;

class CVidEffParDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 814;
  static constexpr int kComboId = 4494;
  static constexpr int kCheckId = 4495;
  static constexpr int kEditId = 4496;
  static constexpr int kDescriptionId = 1866;

  CVidEffParDlg(CVidEff* effect, CWnd* parent);

  // The overrides: seeded by the caller, complete after OK.
  CEffectParamSet params;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowParameter(int index);
  void Store();

  CVidEff* m_effect;
  CComboBox m_combo;
  int m_count = 0;
  int m_selected = -1;
};
