#pragma once
// A fresh embedded database in a temporary folder, attached through the
// client classes, with one started transaction (read committed, wait).

#include <memory>
#include <string>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbTransaction.h"
#include "tests/support/TempDir.h"

namespace rvdba::test {

// Points the embedded engine's lock folder at the test's own home. Must run
// before the client library opens its first database.
void UseTestLockFolder();

// Path of a database file holding the whole built-in schema, made once per
// test run; tests copy it instead of running the schema check each time.
const std::string& SchemaTemplate();

class TestDatabase {
 public:
  TestDatabase();
  // A copy of the closed database file `templatePath`, attached.
  explicit TestDatabase(const std::string& templatePath);
  std::string Path() const { return folder_.file("media.fdb"); }
  const lumira::test::TempDir& Folder() const { return folder_; }
  fb::FbDatabase& Db() { return *database_; }
  fb::FbTransaction& Tr() { return *transaction_; }
  // Commits the running transaction and starts a new one.
  void Renew();
  // A further attachment to the same file.
  std::unique_ptr<fb::FbDatabase> Attach() const;

 private:
  lumira::test::TempDir folder_;
  std::unique_ptr<fb::FbDatabase> database_;
  std::unique_ptr<fb::FbTransaction> transaction_;
};

}  // namespace rvdba::test
