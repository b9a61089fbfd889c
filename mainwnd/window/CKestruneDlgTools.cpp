// The main window's tool commands that act on the program as a whole.
#include "foundation/text/ProgramText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "app/mode/IMainWindowHost.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr char kResetArgument[] = "/reset";

}  // namespace

void CKestruneDlg::RegisterToolCommands() {
  m_commands.Add(kResetSettingsCommand, [this](UINT) { ResetProgramSettings(); });
  m_commands.AddRange(kFirstHelpLinkCommand, kLastHelpLinkCommand, [this](UINT id) { OpenHelpLink(id); });
}

// The settings are deleted by the next start, which asks once more and
// waits for every other window of the program to close first.
void CKestruneDlg::ResetProgramSettings() {
  IMainWindowHost* host = GetMainWindowHost();
  if (!host) return;
  IDialogApplication* application = GetDialogApplication();
  const CString product = application ? application->GetProductName() : CString("Lumira");
  CString text;
  text.Format(ProgramText(kResetSettingsQuestion,
                          "Do you want to reset all settings of %s to their defaults?\nThe program starts again "
                          "to do so.")
                  .GetString(),
              product.GetString());
  if (InfoMessageBox(text.GetString(), 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, this, nullptr) != IDYES)
    return;
  host->RequestRestart(kResetArgument);
  PostMessage(WM_COMMAND, MAKEWPARAM(kExitCommand, 0), 0);
}
