#pragma once
// Asks for one name: a plain edit field, or a drop-down list of naming
// schemes whose edit part also takes a free name. The name is not checked.

#include "platform/mfc/CComboBox.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CFilenameDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 749;
  static constexpr int kNameId = 1796;
  static constexpr int kSchemeListId = 1833;
  static constexpr int kPromptId = 4290;
  // The scheme of a typed name, and the first one the list offers.
  static constexpr int kTypedNameScheme = 1;
  static constexpr int kFirstListedScheme = 2;
  static constexpr int kLastScheme = 7;

  CFilenameDlg(const char* name, CWnd* parent, bool wantSchemeList, UINT templateId = kTemplateId);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\FilenameDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

  // At once when the window exists, else when it opens.
  void SetCaption(const char* text);
  // Null keeps the template's prompt.
  void SetPrompt(const char* text) { m_prompt = text ? text : ""; }
  // Fills `size` bytes with zeros and copies at most size - 1 of the name.
  void GetFileName(char* buffer, int size) const;
  CString GetFileNameString() const { return m_name; }
  int GetScheme() const { return m_scheme; }

  // The text of a naming scheme; empty for a number outside the table.
  static CString SchemeText(int scheme);

 protected:
  CComboBox m_schemeList;
  CString m_name;
  CString m_caption;
  bool m_wantSchemeList;
  int m_scheme = kTypedNameScheme;
  CString m_prompt;
};
