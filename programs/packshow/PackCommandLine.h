#pragma once
// The packager's command line: the description file, one mode switch with
// its target name (/e program, /s screensaver, /d desktop background, /k
// calendar background) and /m for handing the program to the mail client.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct PackCommand {
  std::string description;  // drive form
  int mode = 0;             // PackMode
  bool mail = false;
  std::string target;       // the name as given
};

// 0, or the number of the message that says what is wrong (20200 usage,
// 20202 no or an empty description, 20203 no mode). `arguments` follow the
// program's own name. A later description or mode replaces an earlier one.
UINT ParsePackCommandLine(const std::vector<std::string>& arguments, PackCommand* command);

// The job's target (drive form) of the name given after the mode switch: a
// name with a folder is a Linux path, "~/..." in the home folder; a bare
// program name goes beside the description in `folder` (drive form).
std::string PackTarget(const PackCommand& command, const std::string& folder);
