#pragma once
// The online update check that the user starts ("Update online...") or that
// the reminder starts: the connection dialog asks first, and only its
// "Start inspection" lets the check read its version file. Nothing leaves
// the machine when the user cancels. Once the user agreed, the size of the
// collection is counted into the usage statistics and they are written;
// then the version file is compared and the answer shown. Nothing is
// downloaded or run: when a newer version is named, the user may restart
// the program, which then starts the version installed on disk.

#include <string>

#include "app/update/VersionCheck.h"

class CKestruneApp;
class CWnd;

// The caption of the box that tells the result.
inline constexpr char kUpdateAnswerCaption[] = "Live update";

enum class OnlineUpdateAnswer {
  kCancelled,      // the user did not agree to go online
  kChecked,        // the result was shown
  kRestartWanted,  // a newer version is named and the user asked to restart
};

OnlineUpdateAnswer RunOnlineUpdateCheck(CWnd* parent, const std::string& source, const std::string& running,
                                        const VersionCheckOptions& options = {});

// The command: the check against the user's "Update"/"VersionFile"; a wanted
// restart goes to the application's restart launcher, which closes the
// program and starts it again.
OnlineUpdateAnswer RunUpdateCommand(CKestruneApp& app, CWnd* parent);
