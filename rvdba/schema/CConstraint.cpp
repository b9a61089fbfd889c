/*
 * Brings a key into step with its built-in definition by building ALTER TABLE text and running it
 * on the caller's statement. CConstraint::Create decides from the Found and Outdated marks whether
 * anything is done and notes the outcome in changed_. The null-enabled unique key reads that
 * outcome to decide whether its UPDATE follows.
 */
#include "rvdba/schema/CConstraint.h"

#include <string>
#include <vector>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

CConstraint::CConstraint(const char* name, const char* table, const char* columns, const char* kind,
                         int32_t version, const char* description)
    : CStoredProcedure(name, "", "", version, description), table_(table), columns_(columns), kind_(kind) {}

void CConstraint::Create(fb::FbStatement& statement) {
  // Cleared before the early return, so a key that is already current does not keep the true of an
  // earlier Create.
  changed_ = false;
  if (Found() && !Outdated()) return;
  // The old key has to go first, because the new one takes the same name.
  if (Outdated()) statement.ExecuteImmediate(std::string("ALTER TABLE ") + table_ + " DROP CONSTRAINT " + Name());
  const std::string text = std::string("ALTER TABLE ") + table_ + " ADD CONSTRAINT " + Name() + kind_ + columns_;
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CConstraint::Create: ", text);
  statement.ExecuteImmediate(text);
  // A key at version 0 gets no version record.
  if (Version() >= 1) WriteVersionRecord(statement);
  changed_ = true;
}

std::string CUnqConstraintOnNullEnabled::NullRewriteText() const {
  std::vector<std::string> names;
  std::string text = ColumnText();
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string piece = text.substr(start, comma - start);
    while (!piece.empty() && (piece.front() == '(' || piece.front() == ',' || piece.front() == ' ')) piece.erase(0, 1);
    while (!piece.empty() && (piece.back() == ')' || piece.back() == ',' || piece.back() == ' ')) piece.pop_back();
    if (!piece.empty()) names.push_back(piece);
    // With no comma left, comma equals text.size(), so start passes the end and the loop stops.
    start = comma + 1;
  }
  std::string set, where;
  for (const std::string& n : names) {
    set += (set.empty() ? "" : ",") + n + "=NULL";
    where += (where.empty() ? "" : " AND ") + n + " IS NULL";
  }
  // For (C_LocSonvex) on T_Files this gives UPDATE T_Files SET C_LocSonvex=NULL WHERE C_LocSonvex
  // IS NULL.
  return std::string("UPDATE ") + TableName() + " SET " + set + " WHERE " + where;
}

void CUnqConstraintOnNullEnabled::RunNullRewrite(fb::FbStatement& statement) {
  const std::string text = NullRewriteText();
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CConstraint::Create: ", text);
  try {
    statement.Prepare(text);
    statement.Execute();
  } catch (const fb::FbException& error) {
    if (error.EngineCode() != RVDB_ENGINE_DSQL_ERROR) throw;
    CRVDBTrace::Write(CRVDBTrace::kStatements,
                      "CUnqConstraintOnNullEnabled::Create : exception cause T_Files still not created", error.what());
  }
}

void CUnqConstraintOnNullEnabled::Create(fb::FbStatement& statement) {
  // Must run first, since it sets what Changed() returns.
  CConstraint::Create(statement);
  if (Changed()) RunNullRewrite(statement);
}

}  // namespace rvdba
