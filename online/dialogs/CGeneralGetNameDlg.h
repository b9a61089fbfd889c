#pragma once
// A name asked of the user: a caption, up to two lines of explanation (a
// text of id 0 hides its line) and one edit with the proposal.

#include "ui/dialogs/CRVTessoDialog.h"

class CGeneralGetNameDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1510;
  static constexpr int kText1Id = 5830;
  static constexpr int kText2Id = 5832;
  static constexpr int kNameId = 6504;

  CGeneralGetNameDlg(UINT captionId, UINT text1Id, UINT text2Id, const CString& name, CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\TagsFromFNPreset.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  // The texts by value instead of by id (one the string table lacks).
  void SetTexts(const CString& caption, const CString& text1, const CString& text2);

  CString m_name;

 private:
  CString m_caption;
  CString m_text1;
  CString m_text2;
};
