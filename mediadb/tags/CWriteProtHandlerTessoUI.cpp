#include "mediadb/tags/CWriteProtHandlerTessoUI.h"

#include "files/manager/CQuestionBox.h"
#include "platform/base/CString.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kVolumeProtected = 64194;
constexpr UINT kNoRights = 64192;
constexpr UINT kReadOnly = 62426;
constexpr UINT kSystemFile = 62427;

// Retry / Cancel, for several files also Ignore and Ignore all.
bool AskRetry(UINT id, const char* fallback, LPCSTR subject, BOOL batch, BOOL& skipAll, BOOL& cancelled) {
  CString text;
  text.Format(ResourceText(id, fallback), subject ? subject : "");
  const int answer = AskQuestion(text, (batch ? MB_ABORTRETRYIGNORE : MB_RETRYCANCEL) | MB_ICONQUESTION);
  skipAll = answer == CWriteProtHandlerTessoUI::IdIgnoreAll;
  cancelled = answer == IDCANCEL || answer == IDABORT;
  return answer == IDRETRY;
}

// Yes / No, for several files also Yes all and No all.
bool WriteProtHandlerTessoUIAskYes(UINT id, const char* fallback, LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll, BOOL& cancelled) {
  CString text;
  text.Format(ResourceText(id, fallback), path ? path : "");
  const int answer = AskQuestion(text, (batch ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
  noToAll = answer == CWriteProtHandlerTessoUI::IdNoAll;
  yesToAll = answer == CWriteProtHandlerTessoUI::IdYesAll;
  cancelled = answer == IDCANCEL;
  return answer == IDYES || yesToAll;
}

}  // namespace

bool CWriteProtHandlerTessoUI::LiftVolumeProtection(LPCSTR driveRoot, BOOL batch, BOOL& skipAll, BOOL& cancelled) {
  return AskRetry(kVolumeProtected,
                  "Drive \"%s\". The device is write-protected. Please remove the write protection or use a "
                  "write-enabled storage device.",
                  driveRoot, batch, skipAll, cancelled);
}

bool CWriteProtHandlerTessoUI::FolderRights(LPCSTR path, BOOL batch, BOOL& skipAll, BOOL& cancelled) {
  return AskRetry(kNoRights, "You do not have the necessary rights to write to file \"%s\".", path, batch, skipAll,
                  cancelled);
}

bool CWriteProtHandlerTessoUI::ReadOnlyAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll,
                                                 BOOL& cancelled) {
  return WriteProtHandlerTessoUIAskYes(kReadOnly, "The file %s is write-protected.\nWould you like to continue?", path, batch, noToAll,
                yesToAll, cancelled);
}

bool CWriteProtHandlerTessoUI::SystemAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll,
                                               BOOL& cancelled) {
  return WriteProtHandlerTessoUIAskYes(kSystemFile, "The file %s is a system file.\nWould you like to continue?", path, batch, noToAll,
                yesToAll, cancelled);
}

CWriteProtHandlerTessoUI& TheWriteProtHandlerUI() {
  static CWriteProtHandlerTessoUI instance;
  return instance;
}
