#pragma once
// The windows the ZIP commands show, which belong to the main window and
// the dialog layer above the file model: the folder picker, the archive
// name and password dialog and the main window's progress message. The
// program registers them at start; until then a command asks nothing,
// every dialog counts as cancelled and the command does nothing.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IProgressDlg;

// What the archive dialog exchanges. The packing form (32503) fills all
// three; the unpacking form (1057) only the password.
struct ZipParameters {
  static constexpr UINT kPackForm = 32503;
  static constexpr UINT kUnpackForm = 1057;
  CString archiveName;
  CString password;
  CString confirmation;
};

class IZipCommandUI {
 public:
  virtual ~IZipCommandUI() = default;
  // The folder picker titled `title`, starting in `folder`; TRUE with the
  // choice in `folder`, FALSE on cancel.
  virtual BOOL PickFolder(const char* title, CString& folder) = 0;
  // Shows the dialog of `form` modally; IDOK once it closed with OK (the
  // dialog's OK goes through ZipParametersAccepted), else IDCANCEL.
  virtual int AskZipParameters(UINT form, ZipParameters& parameters) = 0;
  // The main window's progress message with text `textId` in progress form
  // `formId`; null when the window has no progress area.
  virtual IProgressDlg* ShowProgressMessage(UINT textId, UINT formId) = 0;
  virtual void CloseProgressMessage() = 0;
};

// Registers (or, with null, withdraws) the windows; not owned.
void SetZipCommandUI(IZipCommandUI* ui);
IZipCommandUI* GetZipCommandUI();

// The dialog's OK: in the packing form a password and confirmation that
// differ (exactly) are refused with a message, and the dialog stays open.
BOOL ZipParametersAccepted(UINT form, const ZipParameters& parameters);
