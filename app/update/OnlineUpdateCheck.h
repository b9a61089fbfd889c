#pragma once
// The online update. The command and the reminder ask the connection
// question and then only open the patch page. The version-file check asks
// the same question first, and only its "Start inspection" lets it read its
// version file; once the user agreed, the size of the collection is counted
// into the usage statistics and they are written; then the version file is
// compared and the answer shown. Nothing is downloaded or run: when a newer
// version is named, the user may restart the program, which then starts
// the version installed on disk.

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

// The page that tells of the program's updates: the installation's
// "Updatecheck"/"PatchSilver" (at most 2,047 characters), handed to the
// browser only when it is an http or https address.
inline constexpr char kPatchPageSection[] = "Updatecheck";
inline constexpr char kPatchPageKey[] = "PatchSilver";
inline constexpr char kDefaultPatchPage[] = "https://www.lumira.invalid/update/";
bool OpenPatchPage(CKestruneApp& app);

// "Update online..." and the reminder's OK: the program is updated by the
// system's packages, so after the connection question only the patch page
// opens; nothing is downloaded or run. kCancelled when the user said no,
// else kChecked.
OnlineUpdateAnswer RunUpdateCommand(CKestruneApp& app, CWnd* parent);
