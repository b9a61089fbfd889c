#pragma once
// Where the files a presentation's script names may lie. A presentation is
// received from others, so its script reads, lists and probes only inside
// the presentation's own folder and its data folder, never a hidden entry
// there, and a file the viewer picked in the open dialog. It writes freely
// only in its data folder, a folder of the player's configuration kept for
// that presentation; any other file it may create when the viewer agrees to
// a question that names the file, and a file that exists outside the data
// folder it never changes.

#include <string>

struct Player;

namespace script {

struct Run;

// The error of a step refused by these rules.
constexpr int kOutsideRefused = 21306;
constexpr int kWriteRefused = 21307;

// The presentation's data folder (drive form), made when `make` is set;
// empty for a player without presentation.
std::string ScriptDataFolder(Player* player, bool make);
// The drive-form path of a file or folder the script may read, list or
// probe; empty when the rules refuse it. A relative name is looked for in
// the presentation's folder, then in the data folder.
std::string ReadablePlace(Run& run, const std::string& name);
// The drive-form path the script may write; empty when refused (the
// viewer was asked where a question is due). A relative name lies in the
// data folder.
std::string WritablePlace(Run& run, const std::string& name);
// A drive-form path as the viewer knows it on this system.
std::string ShownPath(const std::string& drivePath);
// A file the viewer picked for the script may be read.
void GrantRead(Run& run, const std::string& drivePath);

}  // namespace script
