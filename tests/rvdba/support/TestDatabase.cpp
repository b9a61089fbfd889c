#include "tests/rvdba/support/TestDatabase.h"

#include <cstdlib>
#include <filesystem>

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
