#include "rvdba/schema/CTable.h"

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

CTable::CTable(const char* name, const char* join, const std::string& collationClause)
    : CNamedObject(name), collationClause_(collationClause), join_(join ? join : "") {}

void CTable::AddColumn(CColumn& column) {
  columns_.push_back(&column);
  seen_.push_back(false);
  idSet_ |= column.IdSet();
}

void CTable::MarkFound(fb::FbStatement& statement) {
  SetFound();
  std::string field;
  if (!statement.Get(2, field)) return;
  field = TrimRight(std::move(field));
  const CNoCaseLess less;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (!less(field, columns_[i]->Name()) && !less(columns_[i]->Name(), field)) {
      seen_[i] = true;
      columns_[i]->MarkSeen();
    }
}

void CTable::ResetFound() {
  CNamedObject::ResetFound();
  seen_.assign(columns_.size(), false);
}

void CTable::CreateNewTable(fb::FbStatement& statement) {
  std::string text = std::string("CREATE TABLE ") + Name() + "(";
  bool first = true;
  for (const CColumn* column : columns_) {
    if (!first) text += ",";
    first = false;
    column->AppendDefinition(text, false, collationClause_);
  }
  text += " );";
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CTable::CreateNewTable:\n", text);
  statement.ExecuteImmediate(text);
}

void CTable::Create(fb::FbStatement& statement) {
  if (!Found()) {
    CreateNewTable(statement);
    return;
  }
  std::string text = std::string("ALTER TABLE ") + Name() + " ";
  bool any = false;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (seen_[i]) continue;
    if (any) text += " ,";
    any = true;
    columns_[i]->AppendDefinition(text, true, collationClause_);
  }
  if (!any) return;
  text += " ;";
  CRVDBTrace::Write(CRVDBTrace::kStatements, "CTable::Create executes: ", text);
  statement.Prepare(text);
  statement.Execute();
}

CVTableCatAssignCount::CVTableCatAssignCount(const char* join, const std::string& collationClause)
    : CTable("VT_CatAssignCount", join, collationClause) {}

void CVTableCatAssignCount::MarkFound(fb::FbStatement&) { SetFound(); }

void CVTableCatAssignCount::Create(fb::FbStatement& statement) {
  if (Found()) return;
  statement.ExecuteImmediate(std::string("CREATE VIEW ") + Name() +
                             "(C_REFFILEID,C_CatAssignCount) AS SELECT C_RefFileID,COUNT(C_RefFileID) FROM "
                             "t_catassign GROUP BY C_RefFileID");
}

}  // namespace rvdba
