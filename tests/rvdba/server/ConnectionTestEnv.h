#pragma once
// A database folder of the test's own, stored as the location setting, with
// the engine prepared as the program prepares it. In server mode (the
// variable LUMIRA_FB_SERVER names "host/port" of a running server and
// LUMIRA_FB_SERVER_DIR a folder the server may write) the location settings
// point at the server instead.

#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace rvdba {
namespace fb {
class FbDatabase;
}
}  // namespace rvdba

namespace rvdba::test {

// Runs one statement in a transaction of its own and commits it.
void ExecuteCommitted(fb::FbDatabase& database, const std::string& sql);

class ConnectionTestEnv {
 public:
  // With `withSchema` the folder gets a copy of the schema template.
  explicit ConnectionTestEnv(bool withSchema);
  ~ConnectionTestEnv();

  static bool ServerMode();
  // The database file as the engine opens it (Linux path or server path).
  std::string DatabasePath() const { return database_; }
  const lumira::test::TempDir& Folder() const { return folder_; }
  // An attachment of the test's own (SYSDBA), beside the program's.
  std::string ConnectionString() const;
  std::string User() const;
  std::string Password() const;

 private:
  lumira::test::TempDir folder_;
  std::string database_;
};

}  // namespace rvdba::test
