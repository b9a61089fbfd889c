#include "tests/rvdba/support/TestDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <random>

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

namespace {

void BuildSchema(const std::string& file) {
  fb::FbDatabase database(file, "SYSDBA", "");
  database.Create();
  fb::FbTransaction transaction(database);
  CPredefinedTabs tables;
  CSchemaCheck::Run(transaction, database, tables);
}

}  // namespace

const std::string& SchemaTemplate() {
  namespace fs = std::filesystem;
  static const std::string path = [] {
    UseTestLockFolder();
    // Keyed by the library's build time: a changed schema gets a new template.
    const auto stamp = fs::last_write_time(RVDBA_LIBRARY_FILE).time_since_epoch().count();
    const fs::path folder = RVDBA_TEMPLATE_DIR;
    const fs::path file = folder / ("schema-" + std::to_string(static_cast<unsigned long long>(stamp)) + ".fdb");
    if (fs::exists(file)) return file.string();
    // Templates of earlier builds go; the current one stays even when a
    // process beside this one has just made it, as it may be copying it.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("schema-", 0) == 0 && name != file.filename().string()) {
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
      }
    }
    // Made under a name of its own and renamed, so that a test process
    // running beside this one never copies a half-made file.
    const fs::path building = folder / ("building-" + std::to_string(std::random_device()()) + ".fdb");
    BuildSchema(building.string());
    fs::rename(building, file);
    return file.string();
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
