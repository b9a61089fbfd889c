#include "rvdba/schema/CTrigger.h"

#include <string>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"

namespace rvdba {

CTrigger::CTrigger(const char* name, const char* table, const char* body, int32_t version, const char* description,
                   int32_t inactive)
    : CStoredProcedure(name, "", body, version, description), table_(table), inactive_(inactive) {}

void CTrigger::MarkFound(fb::FbStatement& statement) {
  CStoredProcedure::MarkFound(statement);
  int16_t inactive = 0;
  if (!statement.Get(3, inactive) || inactive != inactive_) SetOutdated();
}

void CTrigger::Create(fb::FbStatement& statement) {
  if (Found() && !Outdated()) return;
  std::string text = Found() ? std::string("ALTER TRIGGER ") + Name()
                             : std::string("CREATE TRIGGER ") + Name() + " FOR " + table_;
  text += inactive_ ? " INACTIVE " : " ACTIVE ";
  text += block_;
  CRVDBTrace::Write(CRVDBTrace::kStatements, "Execute_intern: ", text);
  statement.ExecuteImmediate(text);
  WriteVersionRecord(statement);
}

void CTrigger::Drop(fb::FbStatement& statement) { statement.ExecuteImmediate(std::string("DROP TRIGGER ") + Name()); }

}  // namespace rvdba
