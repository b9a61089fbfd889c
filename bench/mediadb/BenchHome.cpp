/*
 * Builds a throwaway environment for the database code and runs single SQL statements against it.
 * The constructor makes the folders, points the environment variables at them, prepares the
 * engine, records the database location and only then opens the database through the handler; this
 * order matters because settings must be in place before the code that uses them. The static SQL
 * helpers work on the calling thread's connection. The destructor closes the connections before it
 * deletes the folder.
 */
#include "bench/mediadb/BenchHome.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBRegistry.h"

namespace lumira::bench {

namespace fs = std::filesystem;
namespace fb = rvdba::fb;

BenchHome::BenchHome(const std::string& name) {
  // The process id keeps two runs of the same benchmark out of each other's folder.
  m_folder = fs::temp_directory_path() / ("lumira-" + name + "-" + std::to_string(getpid()));
  for (const char* sub : {"lock", "config", "data", "common", "db"}) fs::create_directories(m_folder / sub);
  setenv("HOME", m_folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
  setenv("LUMIRA_COMMON_DIR", (m_folder / "common").c_str(), 1);
  setenv("FIREBIRD_LOCK", (m_folder / "lock").c_str(), 1);
  rvdba::CFirebirdRoot::Prepare();
  rvdba::RegSetStringDB("DBLocation", platform::ToDrivePath((m_folder / "db").string()) + "\\", HKEY_LOCAL_MACHINE);
  if (!handler.EnsureOpen()) throw std::runtime_error("the database does not open");
}

BenchHome::~BenchHome() {
  rvdba::CDBAccessMap::Instance().CloseAll();
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(m_folder, ignored);
}

std::string BenchHome::DatabaseFile() const {
  for (const auto& entry : fs::recursive_directory_iterator(m_folder / "db")) {
    std::string name = entry.path().filename().string();
    // The name is compared in lower case, so any spelling of it is found. The inner cast is needed
    // because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (entry.is_regular_file() && name == "tavik.fdb") return entry.path().string();
  }
  throw std::runtime_error("no database file under " + (m_folder / "db").string());
}

void BenchHome::Execute(const std::string& sql) {
  fb::FbTransaction transaction(rvdba::ThreadDatabase());
  transaction.Start();
  fb::FbStatement statement(transaction.Database(), transaction, sql);
  statement.Execute();
  transaction.Commit();
}

// Gives the first column of the first row, or -1 if the query returns no row. Columns count from
// 1.
long long BenchHome::Scalar(const std::string& sql) {
  fb::FbTransaction transaction(rvdba::ThreadDatabase(), fb::TAM::amRead);
  transaction.Start();
  fb::FbStatement statement(transaction.Database(), transaction, sql);
  statement.Execute();
  int64_t value = -1;
  if (statement.Fetch()) statement.Get(1, value);
  return value;
}

void MakeThreadLockRecords() {
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  // The mutex is new and unowned, so a zero timeout is enough to take it.
  WaitForSingleObject(mutex, 0);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace lumira::bench
