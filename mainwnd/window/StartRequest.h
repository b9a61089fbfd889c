#pragma once
// What a command line asks the main window to open: a drive event handed
// over by the desktop ("/k " a camera or card was inserted, "/exp " a medium
// to browse), or a path.

#include <string>

#include "platform/base/WinTypes.h"

struct StartRequest {
  enum Kind { kNothing, kImportFromDrive, kExploreDrive, kPath };
  Kind kind = kNothing;
  // The drive's root ("E:\") for the two drive events; the path otherwise.
  std::string target;
};

// The drive letter before the first ":\" of `text`, 0 when there is none or
// it is not a letter.
char DriveLetterBeforeRoot(const std::string& text);

// `driveType` answers GetDriveType for a root. A "/k " event names only a
// removable or optical drive; any other drive, or no drive letter, asks for
// nothing. The drive events are also taken in the forms "-k " and "--k ".
StartRequest ParseStartRequest(const std::string& text, UINT (*driveType)(const char* root));
