/*
 * Keeps a column's specification and renders it as a DDL fragment.
 */
#include "rvdba/schema/CColumn.h"

namespace rvdba {

// A negative id gives an empty set; cast to size_t it would become a huge column id.
CColumn::CColumn(const CColumnSpec& spec, const char* join)
    : CNamedObject(spec.name), spec_(spec), idSet_(spec.id < 0 ? CRVDBCol() : CRVDBCol(static_cast<size_t>(spec.id))),
      join_(join ? join : "") {}

// The collation clause is appended verbatim, so it must bring its own leading space.
void CColumn::AppendDefinition(std::string& out, bool withAdd, const std::string& collationClause) const {
  if (withAdd) out += "ADD ";
  out += Name();
  out += ' ';
  out += spec_.type;
  if (spec_.defaultValue) {
    out += " DEFAULT ";
    out += spec_.defaultValue;
  }
  if (spec_.notNull) out += " NOT NULL";
  if (spec_.textCollation) out += collationClause;
  if (spec_.computed) {
    out += " COMPUTED BY (";
    out += spec_.computed;
    out += ")";
  }
}

}  // namespace rvdba
