#include "tests/rvdba/support/TestDatabase.h"

#include <cstdlib>
#include <filesystem>

#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CSchemaCheck.h"

namespace rvdba::test {

void UseTestLockFolder() {
  static const bool done = [] {
    const char* home = std::getenv("HOME");
    const std::filesystem::path lock = std::filesystem::path(home ? home : "/tmp") / "firebird-lock";
    std::filesystem::create_directories(lock);
    setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    return true;
  }();
  (void)done;
}

TestDatabase::TestDatabase() {
  UseTestLockFolder();
  database_ = std::make_unique<fb::FbDatabase>(Path(), "SYSDBA", "");
  database_->Create();
  transaction_ = std::make_unique<fb::FbTransaction>(*database_, fb::TAM::amWrite, fb::TIL::ilReadCommitted);
  transaction_->Start();
}

TestDatabase::TestDatabase(const std::string& templatePath) {
  UseTestLockFolder();
  std::filesystem::copy_file(templatePath, Path());
  database_ = std::make_unique<fb::FbDatabase>(Path(), "SYSDBA", "");
  database_->Connect();
  transaction_ = std::make_unique<fb::FbTransaction>(*database_, fb::TAM::amWrite, fb::TIL::ilReadCommitted);
  transaction_->Start();
}

const std::string& SchemaTemplate() {
  static lumira::test::TempDir folder;
  static const std::string path = [] {
    const std::string file = folder.file("schema.fdb");
    {
      UseTestLockFolder();
      fb::FbDatabase database(file, "SYSDBA", "");
      database.Create();
      fb::FbTransaction transaction(database);
      CPredefinedTabs tables;
      CSchemaCheck::Run(transaction, database, tables);
    }
    return file;
  }();
  return path;
}

void TestDatabase::Renew() {
  transaction_->Commit();
  transaction_->Start();
}

std::unique_ptr<fb::FbDatabase> TestDatabase::Attach() const {
  auto other = std::make_unique<fb::FbDatabase>(Path(), "SYSDBA", "");
  other->Connect();
  return other;
}

}  // namespace rvdba::test
