#pragma once
// Handing files to the desktop's mail program, as Simple MAPI's send with
// a user interface does: a new message with the files attached opens in
// the user's mail program, which sends nothing until the user does. The
// desktop's xdg-email is started with an argument vector; the subject is
// given, the recipients are the user's to fill in.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

// `attachments` in drive form (or Linux paths). False with ERROR_FILE_NOT_FOUND
// when xdg-email is missing or an attachment has no Linux path, or with the
// system's error when it could not be started.
bool ComposeMail(const std::string& subject, const std::vector<std::string>& attachments, DWORD& error);
// True when the desktop's mail program can be started; looked up once per
// run, as the commands that offer mail are greyed or not by it.
bool CanComposeMail();

}  // namespace platform
