#pragma once
// The dialog of the ZIP commands: the archive's name and password with its
// confirmation when packing (form 32503), the password alone when
// unpacking (form 1057). OK is refused while a packing password and its
// confirmation differ.

#include "files/zip/IZipCommandUI.h"
#include "ui/dialogs/CTessoDlg.h"

class CZipParamDlg : public CTessoDlg {
 public:
  static constexpr int kNameLabelId = 5382;
  static constexpr int kFileNameId = 4464;
  static constexpr int kTextId = 5830;
  static constexpr int kConfirmationId = 6621;
  static constexpr int kPasswordId = 5113;
  static constexpr int kPasswordLabelId = 5890;

  CZipParamDlg(UINT templateId, CWnd* parent);

  const char* GetIniFileName() const override;
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

  // What the user entered; the fields are filled in when the dialog opens.
  ZipParameters& Parameters() { return m_parameters; }

 private:
  bool IsPackForm() const { return m_templateId == ZipParameters::kPackForm; }

  ZipParameters m_parameters;
  UINT m_templateId;
};
