#pragma once
// What the embedded engine needs before the first attachment of a process:
// a lock folder of the user's own (FIREBIRD_LOCK), so that a second user of
// the machine is never refused, and a private Firebird root (FIREBIRD) whose
// configuration selects SuperClassic, so that two processes of one user can
// open the same database file. The root links the packaged plugins, intl
// modules and messages. Variables set by the user are left as they are.

#include <string>

namespace rvdba {

class CFirebirdRoot {
 public:
  // The installed engine's folder (Linux path): the server installation
  // that the setting DefaultInstance names when it holds the engine's
  // plugins, else the first packaged folder found.
  static std::string PackageFolder();
  // Sets both variables once per process; later calls do nothing. The
  // program calls it at start, before it starts any thread: the variables
  // can only be set while one thread runs (when threads already run, the
  // engine keeps its defaults and the trace says so).
  static void Prepare();
  // Writes the private root into `root` (made when missing) for `package`.
  static bool MakeRoot(const std::string& root, const std::string& package);
};

}  // namespace rvdba
