/*
 * Keeps one database object at its built-in version by means of a version record stored as the
 * object's description. MarkFound reads that record and may set outdated_; Create then skips,
 * creates or alters the object and writes the record back. CreateStub sets both states itself, so
 * the next Create takes the ALTER path.
 */
#include "rvdba/schema/CStoredProcedure.h"

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBSqlText.h"

namespace rvdba {

CStoredProcedure::CStoredProcedure(const char* name, const char* header, const char* block, int32_t version,
                                   const char* description)
    : CNamedObject(name), header_(header), block_(block) {
  record_.version = version;
  record_.description = description ? description : "";
}

std::string CStoredProcedure::Body() const { return std::string(header_) + "\n" + block_; }

void CStoredProcedure::MarkFound(fb::FbStatement& statement) {
  SetFound();
  // A version of 0 or below turns the comparison off: the object only has to exist.
  if (record_.version <= 0) return;
  std::string stored;
  if (!statement.Get(2, stored)) {
    outdated_ = true;
    return;
  }
  ReadVersionRecord(stored);
}

void CStoredProcedure::ReadVersionRecord(const std::string& stored) {
  const auto record = CVersionRecord::Parse(stored);
  // Stored 1 against built-in 2 means outdated; an equal or newer stored version is left alone.
  if (record && record->version < record_.version) outdated_ = true;
}

void CStoredProcedure::WriteVersionRecord(fb::FbStatement& statement) {
  statement.Prepare(std::string("COMMENT ON ") + CommentKind() + " " + Name() + " IS " + SqlQuote(record_.Text()));
  statement.Execute();
}

void CStoredProcedure::CreateStub(fb::FbStatement& statement) {
  const std::string text = std::string("CREATE PROCEDURE ") + Name() + " " + header_ + "\nAS BEGIN EXIT; END";
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CStoredProcedure::Create: ", text);
  statement.Prepare(text);
  statement.Execute();
  SetFound();
  outdated_ = true;
}

void CStoredProcedure::Create(fb::FbStatement& statement) {
  if (Found() && !outdated_) return;
  const std::string text = std::string(Found() ? "ALTER PROCEDURE " : "CREATE PROCEDURE ") + Name() + " " + Body();
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CStoredProcedure::Create: ", text);
  statement.Prepare(text);
  statement.Execute();
  // Comes last because COMMENT ON needs an existing object.
  WriteVersionRecord(statement);
}

}  // namespace rvdba
