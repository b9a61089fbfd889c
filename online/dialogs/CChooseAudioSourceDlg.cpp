#include "online/dialogs/CChooseAudioSourceDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureChooseAudioSourceTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CChooseAudioSourceDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Background music", 240, 104);
  d.items = {
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_MULTILINE, 7, 7, 226, 30, IDOK, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_MULTILINE, 7, 43, 226, 30, CChooseAudioSourceDlg::kFileButtonId,
                   ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 183, 83, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CChooseAudioSourceDlg::kTemplateId, d.Build());
}

}  // namespace

CChooseAudioSourceDlg::CChooseAudioSourceDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureChooseAudioSourceTemplate();
}

void CChooseAudioSourceDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, &m_online, this);
  RegisterControl("IDC_BUTTON1", kFileButtonId, &m_file, this);
}

BOOL CChooseAudioSourceDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  const struct {
    CRV_UniButton* button;
    int id;
    CString caption;
  } buttons[] = {
      {&m_online, IDOK, ProgramText(59928, "Select an audio file from an existing album or from the clipboard...")},
      {&m_file, kFileButtonId,
       ProgramText(59929, "Upload an audio file from the hard drive on your PC or assign one from the album...")},
  };
  for (const auto& [button, id, caption] : buttons) {
    // Without a skin the template's own buttons stand.
    if (!button->GetSafeHwnd()) {
      SetDlgItemText(id, caption);
      continue;
    }
    // Long captions wrap inside the button, centred both ways.
    button->SetTextFormat(DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    button->SetText(caption);
  }
  return TRUE;
}

BOOL CChooseAudioSourceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kFileButtonId) {
    EndDialog(kAudioFile);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_online_dialogs_CChooseAudioSourceDlg();
void DialogTemplateBuilder_online_dialogs_CChooseAudioSourceDlg() { EnsureChooseAudioSourceTemplate(); }
