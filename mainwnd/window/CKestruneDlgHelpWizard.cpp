// The help wizard of the main window and the actions of its topics.
#include "app/core/CKestruneApp.h"
#include "files/arrays/CFileInfoArray.h"
#include "foundation/config/IApplicationObject.h"
#include "mainwnd/window/CHelpWizardCtrl.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"

namespace {

// Topic codes of the help file and the commands they run on the explorer's
// selection; codes whose feature this program lacks run nothing.
struct AssistantCommand {
  int code;
  UINT command;
  bool needsSelection;
};
constexpr AssistantCommand kAssistantCommands[] = {
    {206, 32889, true},  // properties
    {303, 35022, true},  // rename
    {501, 34085, true},  // slideshow
};
constexpr UINT kSelectFirstHint = 17104;

}  // namespace

void CKestruneDlg::ShowHelpWizard() {
  if (!m_helpWizard) {
    auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
    const CString path = app ? app->GetHelpWizardIniPath().GetFullPath() : CString();
    auto wizard = std::make_unique<CHelpWizardCtrl>(path.GetString());
    if (!wizard->Create(CHelpWizardCtrl::kTemplateId, this)) return;
    m_helpWizard = std::move(wizard);
  }
  RECT window{};
  GetWindowRect(&window);
  m_helpWizard->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_helpWizard->FitHeight(window.left, window.top);
  m_helpWizard->ShowWindow(SW_SHOW);
  m_helpWizard->SetActiveWindow();
  m_helpWizard->SetFocus();
}

void CKestruneDlg::OnAssistantAction(int code) {
  for (const AssistantCommand& entry : kAssistantCommands) {
    if (entry.code != code) continue;
    if (entry.needsSelection) {
      CFileInfoArray selection;
      CollectActiveSelection(selection);
      if (selection.GetCount() == 0) {
        CString hint;
        if (!hint.LoadString(kSelectFirstHint)) hint = "Please select a photo first.";
        MessageBox(GetSafeHwnd(), hint, "Tasks", MB_OK | MB_ICONINFORMATION);
        return;
      }
    }
    m_commands.Dispatch(entry.command);
    return;
  }
}
