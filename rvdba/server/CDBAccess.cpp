#include "rvdba/server/CDBAccess.h"

#include <deque>

#include "platform/base/NoCase.h"
#include "platform/kernel/UserAccounts.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/CReadStatementPool.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CSchemaCheck.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Object names read from the system tables pass the prefix test and the
// engine's own identifier rules before they are dropped; quoting them keeps
// a name with odd characters from ever changing the statement.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Collects the names of one kind that begin with `prefix`, then drops them in
// the order read; `commitEach` commits after every drop.
void DropByPrefix(fb::FbDatabase& database, fb::FbTransaction& transaction, const char* select, const char* prefix,
                  const char* drop, bool commitEach) {
  std::deque<std::string> names;
  {
    fb::FbStatement read(database, transaction, select);
    read.Execute();
    while (read.Fetch()) {
      std::string name;
      if (read.Get(1, name) && ascii::StartsWithNoCase(TrimRight(name), prefix)) names.push_back(TrimRight(name));
    }
  }
  if (commitEach) {
    transaction.Commit();
    transaction.Start();
  }
  for (const std::string& name : names) {
    const std::string sql = std::string(drop) + QuotedName(name) + ";";
    CRVDBTrace::Write(3, "Execute : ", sql);
    fb::FbStatement statement(database, transaction);
    statement.ExecuteImmediate(sql);
    if (commitEach) {
      transaction.Commit();
      transaction.Start();
    }
  }
}

}  // namespace

// The process locale is left alone: numbers written to the database and to
// files are always formatted in the C locale here.
CDBAccess::CDBAccess(CDBAccessMap* map) : map_(map) {}

CDBAccessMap& CDBAccess::Map() { return map_ ? *map_ : CDBAccessMap::Instance(); }

CDBAccess::~CDBAccess() {
  readStatements_.reset();
  events_.reset();
  if (!database_) return;
  try {
    database_->Disconnect();
  } catch (const fb::FbException& error) {
    lastError_ = error.Origin() + " :\n" + error.ErrorMessage();
    if (CRVDBTrace::Enabled(1))
      CRVDBTrace::Write(1, "CDBAccess::~CDBAccess() execption! ", error.Origin() + " :\n" + error.ErrorMessage());
  }
  database_.reset();
}

fb::FbDatabase& CDBAccess::GetDatabase() {
  if (!database_) ThrowOutOfMemory("rvdba\\DBAccess", 66);
  return *database_;
}

bool CDBAccess::IsAttached() const { return database_ != nullptr; }

std::string CDBAccess::ConnectionString() const { return host_.empty() ? path_ : host_ + ":" + path_; }

std::string CDBAccess::UserName(const std::string& host) {
  if (host.empty()) return kEmbeddedUser;
  std::string user;
  if (RegQueryStringDB("User", user, HKEY_LOCAL_MACHINE, 64) && !user.empty()) return user;
  return kDefaultUser;
}

std::string CDBAccess::CurrentUserName() {
  char name[256] = "";
  DWORD size = sizeof name;
  return GetUserName(name, &size) ? std::string(name) : std::string();
}

void CDBAccess::Attach(const std::string& path, const std::string& host, const std::string& password) {
  if (database_) return;
  path_ = path;
  password_ = password.substr(0, 31);
  host_ = host;
  // The embedded engine checks no password; one is only sent to a server.
  auto database = std::make_unique<fb::FbDatabase>(ConnectionString(), UserName(host_), host_.empty() ? "" : password_);
  database->Connect();
  database_ = std::move(database);
}

void CDBAccess::CloseDatabase() {
  readStatements_.reset();
  events_.reset();
  database_.reset();
}

CReadStatementPool& CDBAccess::ReadStatements() {
  if (!readStatements_) readStatements_ = std::make_unique<CReadStatementPool>(GetDatabase());
  return *readStatements_;
}

fb::FbEvents& CDBAccess::Events() {
  if (!events_) events_ = std::make_unique<fb::FbEvents>(GetDatabase());
  return *events_;
}

short CDBAccess::GetUserID() { return GetUserID_local(true); }

short CDBAccess::GetUserID_local(bool mayInsert) {
  static const char* const where = "CDBAccess::GetUserID_local";
  if (!database_) throw CIBPPExtensionException(where, "not initialized", RVDB_E_FAIL);
  if (!userIdNotCached_) return userId_;
  fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConsistency, fb::TLR::lrNoWait);
  transaction.Start();
  const std::string name = CurrentUserName();
  if (name.empty()) throw CIBPPExtensionException(where, "GetUserName failed", RVDB_E_FAIL);
  {
    fb::FbStatement select(*database_, transaction, "SELECT C_UserID FROM T_User WHERE C_User=?");
    CRVDBTrace::Write(3, "CDBAccess::GetUserID_local : ", select.Sql());
    select.Set(1, name);
    select.Execute();
    int16_t id = 0;
    if (select.Fetch() && select.Get(1, id)) {
      userId_ = id;
      userIdNotCached_ = false;
      return userId_;
    }
  }
  {
    fb::FbStatement insert(*database_, transaction, "INSERT INTO T_User (C_User) VALUES(?);");
    CRVDBTrace::Write(3, "CDBAccess::GetUserID_local - INSERT USER :", insert.Sql());
    insert.Set(1, name);
    insert.Execute();
  }
  transaction.Commit();
  if (mayInsert) return GetUserID_local(false);
  throw CIBPPExtensionException(where, "Could not insert user!", RVDB_E_FAIL);
}

void CDBAccess::VerifyDBObjects() {
  CRVDBTrace::Write(3, "", "CDBAccess::VerifyDBObjects");
  if (!database_) throw CIBPPExtensionException("CDBAccess::VerifyDBObjects", "not initialized", RVDB_E_FAIL);
  fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConsistency, fb::TLR::lrNoWait);
  CSchemaCheck::Run(transaction, *database_, CPredefinedTabs::Catalogue());
}

void CDBAccess::CleanupDynamicObjects() {
  CRVDBTrace::Write(3, "", "CDBAccess::CleanupDynamicObjects");
  if (!database_) throw CIBPPExtensionException("CDBAccess::CleanupDynamicObjects", "not initialized", RVDB_E_FAIL);
  fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
  transaction.Start();
  DropByPrefix(*database_, transaction, "SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS;", "DYN_", "DROP TRIGGER ", true);
  DropByPrefix(*database_, transaction, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS;", "DYN_VIEW_", "DROP VIEW ",
               true);
  DropByPrefix(*database_, transaction, "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES;", "DYN_SP_",
               "DROP PROCEDURE ", false);
  transaction.Commit();
}

}  // namespace rvdba
