/*
 * Decides whether to ask about multi-user support, stores the answer in the configuration and then
 * asks about the restart. The cheap checks come first, so a start with a task of its own or a
 * settled choice shows no box.
 */
#include "mainwnd/window/MultiUserQuestion.h"

#include "app/cmdline/CStartCommandLine.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/User.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

MultiUserAnswer AskMultiUserQuestion(CConfigurationManager& configuration, DWORD commandLineFlags, CWnd* parent) {
  if (commandLineFlags & (kCmdStartFile | kCmdCameraImport | kCmdMediaScan)) return MultiUserAnswer::kNotAsked;
  // A mode chosen earlier ends it here, before the users of the machine are looked up.
  if (configuration.IsProfileModeChosen() || !configuration.HasSeveralUsers()) return MultiUserAnswer::kNotAsked;
  CString text = ProgramText(kSeveralUsersText,
                             "Several users work on this computer. Would you like to switch on the multi-user "
                             "support?\n");
  text += "\n";
  text += ProgramText(kMultiUserNoteText,
                      "Note: Multi-user support enables program settings to be saved separately for each "
                      "user.\nYou can also block files in the media database for other users. These will no longer "
                      "be shown to other users in the database.");
  // Any answer other than IDYES counts as no.
  const bool on = InfoMessageBox(text.GetString(), 0, MB_YESNO | MB_ICONQUESTION, IDNO, parent, nullptr) == IDYES;
  // A no is handed over too, as mode 0, rather than returning early. When SetProfileMode answers
  // false, the restart question is skipped.
  if (!configuration.SetProfileMode(on ? 1 : 0)) return MultiUserAnswer::kUnchanged;
  const CString restart = ProgramText(kRestartQuestionText,
                                      "The program has to be restarted for your changes to take effect. Do you want "
                                      "to restart the program now?");
  return InfoMessageBox(restart.GetString(), 0, MB_YESNO | MB_ICONQUESTION, IDYES, parent, nullptr) == IDYES
             ? MultiUserAnswer::kRestartNow
             : MultiUserAnswer::kRestartAtExit;
}
