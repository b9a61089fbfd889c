#pragma once
// The installation of the program's own database server, in the folder that
// the setting DefaultInstance names: the server program bin\fbserver, the
// background program bin\korp, the security database Security.fdb, and the
// server's configuration firebird.conf (the folder is the server's Firebird
// root). Linux programs carry no ".exe"; otherwise the layout is the one a
// Windows installation has.

#include <cstdint>
#include <string>

namespace rvdba {

class CDBServerInstance {
 public:
  static constexpr const char* kDefaultFolder = "C:\\Tavik\\Common\\Database";
  static constexpr const char* kServerProgram = "\\bin\\fbserver";
  static constexpr const char* kBackgroundProgram = "\\bin\\korp";
  // The start of the name of the mutex the running background program holds.
  static constexpr const char* kBackgroundProgramMutex = "LumiraKORP";
  static constexpr const char* kSecurityDatabase = "Security.fdb";
  static constexpr int kDefaultPort = 3050;

  // DefaultInstance (drive form) without trailing backslashes; false with
  // the read's code in `readResult` when the value cannot be read.
  static bool Folder(std::string& folder, uint32_t& readResult);
  // The folder, or the default folder when the value cannot be read.
  static std::string FolderOrDefault();
  // The port the server listens on: RemoteServicePort of the folder's
  // firebird.conf, else the engine's default.
  static int Port(const std::string& folder);
  // The name under which this machine's server is attached over TCP/IP.
  static std::string LoopbackHost();
  // The mutex of the background program of the database in
  // `databaseFolder`: one runs per collection, so that two collections of
  // one user (a second installation, a test's) never answer each other.
  static std::string BackgroundProgramMutex(const std::string& databaseFolder);
  // The sign that the server runs: it accepts connections on its port.
  static bool ServerRuns();
};

}  // namespace rvdba
