/*
 * Sorts a database code into one of three answers: a plain message box, the full error dialog, or
 * nothing. Codes with a message box of their own are handled first, then codes without the top bit
 * are dropped, and the rest get a text from kReports or the general one. A collector, if given, is
 * asked before a message shows and remembers its id.
 */
#include "mediadb/errors/ShowDatabaseErrorReport.h"

#include "app/runtime/AppServices.h"
#include "app/sync/CThreadSynchronizer.h"
#include "files/manager/CQuestionBox.h"
#include "mediadb/errors/CDBErrorDlg.h"
#include "platform/base/CString.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/UserTypes.h"
#include "rvdba/server/RVDBConnection.h"
#include "ui/info/CMultiReq.h"

namespace {

// Batch entries of the messages; the report's own ids are the codes.
constexpr int kGeneralMessage = static_cast<int>(0x80000000u);

struct Reaction {
  uint32_t code;
  const char* message;
};

// Codes answered with the full report and their messages; "%s" stands for
// the program's name.
constexpr Reaction kReports[] = {
    {0x8000000B, ""},
    {0x8000000E, "The time limit for starting the database has expired."},
    {0x80000012, "The database could not be recovered as other programs that use the database were still open.\n\n"
                 "Close all programs or restart the system and try again."},
    {0x80000013, "The database could not be restored. The backup file is damaged or invalid."},
    {0x80000019, "The service for the database is switched off and could not be activated again.\n\nRestart the "
                 "program as a user with administrator rights, switch on the service manually, or contact "
                 "the %s support team."},
    {0x80000022, "You have changed the program's language settings, and they are not supported by UNICODE. The "
                 "media database cannot contain multiple languages simultaneously. Please reset the language "
                 "settings to their original values."},
    {0x80000024, "The executable file cannot be accessed for the database service!\n\nReinstalling the program may "
                 "solve the problem. If the problem still persists please contact support."},
};

// True when the batch showed the message already; records it otherwise.
bool SeenInBatch(CMultiReq* collector, int id) {
  // Without a collector there is no batch, and the message shows each time.
  if (!collector) return false;
  if (collector->FindRequest(id, nullptr)) return true;
  collector->AddRequest(id, 0);
  return false;
}

}  // namespace

void ShowDatabaseErrorReport(uint32_t code, CMultiReq* collector, const char* text) {
  if (!AfxGetApp()) return;
  const char* subject = text ? text : "";
  // Has to stand before the test of the top bit, which would drop code 5. The collector is not
  // asked, so each name that collides is reported.
  if (code == 5 || code == 0x8000000F) {
    CString message;
    message.Format("A category with the name \"%s\" already exists!", subject);
    AskQuestion(message, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (code == 0x80000016) {
    // A batch that meets many such files shows this once, naming only the first file.
    if (SeenInBatch(collector, static_cast<int>(code))) return;
    CString message;
    message.Format("The action could not be carried out as the file \"%s\" is located in a folder that has been "
                   "excluded from the database.\nUse the \"Add folder\" function from the database menu to add the "
                   "files to the database. Then try again.",
                   subject);
    AskQuestion(message, MB_OK | MB_ICONWARNING);
    return;
  }
  // Only codes with the top bit set count as failures from here on; 0 or 3 ends here silently.
  if (!(code & 0x80000000u)) return;

  const char* message = "Error in the %s database.\nSome functions may be limited in their functionality.";
  // Codes not in the table share this id: 0x80000001 followed by 0x80000002 in one batch shows the
  // general message once. A listed code has its own id and still appears beside it.
  int id = kGeneralMessage;
  for (const Reaction& reaction : kReports) {
    if (reaction.code != code) continue;
    message = reaction.message;
    id = static_cast<int>(code);
  }
  if (SeenInBatch(collector, id)) return;
  CString shown = message;
  // Only a text with the placeholder is used as a format; the others are shown as they stand.
  if (shown.Find("%s") >= 0) shown.Format(message, GetVersionProductName().GetString());

  // The last error text belongs to this thread's connection, so it is
  // taken here, before the dialog moves to the GUI thread.
  CString lastError;
  rvdba::RVDBGetLastErrorText(lastError);
  CString details;
  // The code prints as hexadecimal without a prefix: 0x80000013 gives "Error code: 80000013".
  details.Format("Error code: %x\n\n%s", code, lastError.GetString());
  // On the GUI thread the dialog lives on the stack and this call waits for the user. Otherwise it
  // is made on the heap and owns itself once handed over.
  if (IsGuiThread()) {
    CDBErrorDlg dialog(code, shown, details);
    dialog.ShowReport();
    return;
  }
  (new CDBErrorDlg(code, shown, details))->ShowReportLater();
}
