#pragma once
// The information dialog that InfoMessageBox and PostInfoMessageBox show:
// icon, word-wrapped text, an optional "do not show again" box, up to four
// answer buttons and a help button, laid out at run time from one template.
// Two variants share the code: the skinned one on the program's dialog base
// and a plain one for when no skin is loaded. Either runs modally (DoModal
// returns the answer) or modeless (Create; the object deletes itself).

#include "platform/mfc/CDialog.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "platform/user/Controls.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InformationArrangement.h"
#include "ui/info/InformationTemplate.h"

class CInformationDlg {
 public:
  class CGUIInfoDlg : public CRVTessoDialog {
   public:
    CGUIInfoDlg(UINT templateId, CWnd* parent);
    const char* GetIniFileName() const override { return "Dialogs\\InformationDlg.ini"; }
    void RegisterControls() override;
    BOOL CreateModeless(UINT templateId, CWnd* parent) { return CRV_BeautyDialog::Create(templateId, parent); }
    void EndModal(int answer) { CRV_BeautyDialog::EndDialog(answer); }
  };

  class CNativeInfoDlg : public CDialog {
   public:
    CNativeInfoDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
    BOOL OnInitDialog() override;
    BOOL CreateModeless(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }
    void EndModal(int answer) { CDialog::EndDialog(answer); }
  };
};

template <typename T>
class CBaseInformationDlg : public T {
 public:
  CBaseInformationDlg(UINT templateId, CWnd* parent, const InformationContent& content)
      : T(templateId, parent), m_templateId(templateId), m_parent(parent), m_content(content) {}

  INT_PTR DoModal() override {
    m_modal = true;
    return T::DoModal();
  }
  // A modeless box: shown at once, deletes itself when it closes.
  BOOL CreateAndShow() {
    m_modal = false;
    if (!T::CreateModeless(m_templateId, m_parent)) return FALSE;
    T::ShowWindow(SW_SHOW);
    return TRUE;
  }

  BOOL OnInitDialog() override {
    T::OnInitDialog();
    if (m_content.flags & INFO_PRESET_DONT_SHOW) T::CheckDlgButton(IDC_DONT_SHOW_ME_AGAIN, BST_CHECKED);
    if (m_content.messageId) T::m_nIDHelp = m_content.messageId;
    return ArrangeInformationDialog(*this, m_content) ? TRUE : FALSE;
  }
  void OnOK() override { EndWithAnswer(IDOK); }
  void OnCancel() override { EndWithAnswer(IDCANCEL); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDRETRY: case IDIGNORE: case IDYES: case IDNO: case IDYESALL: case IDNOALL: case IDIGNOREALL:
        case IDOKALL:
          EndWithAnswer(id);
          return 0;
        case IDC_ALWAYS: EndTicked(IDYES); return 0;
        case IDC_NEVER: EndTicked(IDNO); return 0;
        case IDC_DONT_SHOW_ME_AGAIN:
          UpdateRememberingButtons(*this, m_content);
          break;
        case ID_INFO_HELP:
          ShowInformationHelp(m_content);
          return 0;
        default: break;
      }
    }
    return T::WindowProc(message, wParam, lParam);
  }

  virtual void EndWithAnswer(int answer) {
    const bool ticked = m_ticked || (T::GetDlgItem(IDC_DONT_SHOW_ME_AGAIN) &&
                                     T::IsDlgButtonChecked(IDC_DONT_SHOW_ME_AGAIN) == BST_CHECKED);
    RememberInformationAnswer(ticked, answer, m_content);
    if (m_modal)
      T::EndModal(answer);
    else
      T::DestroyWindow();
  }

  void PostNcDestroy() override {
    T::PostNcDestroy();
    if (!m_modal) delete this;
  }

  const InformationContent& GetContent() const { return m_content; }

 private:
  // Always and Never: the box counts as ticked.
  void EndTicked(int answer) {
    m_ticked = true;
    EndWithAnswer(answer);
  }

  UINT m_templateId;
  CWnd* m_parent;
  InformationContent m_content;
  bool m_modal = false;
  bool m_ticked = false;
};
