#pragma once
// Where the running program lives, as Linux paths. A build tree keeps the
// programs, their data (resources, skins, face data) and the libraries they
// load by name in one folder; an installation below a prefix keeps the
// programs in <prefix>/bin, the data in <prefix>/share/lumira and the
// libraries in <prefix>/lib/lumira. Both are told apart from the
// executable's own folder, so that any prefix works and nothing is compiled
// in. Nothing below either is written while the program runs.

#include <string>

namespace platform {

// The executable's Linux path; empty when the system does not tell.
std::string ProgramLinuxFile();

// The executable's folder without a trailing slash; empty when unknown.
// The programs find each other here.
std::string ProgramLinuxFolder();

struct ProgramFolders {
  std::string programs;
  std::string data;
  std::string modules;
};

// The folders of a program whose executable lies in `programFolder`: an
// installation when that folder is named "bin" and "../share/lumira" beside
// it is a folder, a build tree otherwise (all three are `programFolder`).
ProgramFolders ProgramFoldersFor(const std::string& programFolder);

// The running program's data and module folders, without a trailing slash;
// empty when the executable's folder is unknown.
std::string ProgramDataLinuxFolder();
std::string ProgramModuleLinuxFolder();

}  // namespace platform
