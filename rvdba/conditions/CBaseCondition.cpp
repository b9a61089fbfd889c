/*
 * Holds a finished predicate text and writes it either alone or behind T_Files and its joins.
 * Nested and GetConditionText take the first form, BoundFromWhere the second, all through the
 * virtual AppendFromWhere, so a subclass that overrides it changes all three.
 */
#include "rvdba/conditions/CBaseCondition.h"

#include <sstream>

#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/schema/CColCollection.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CPredefinedTabs.h"

namespace rvdba {

CBaseCondition::CBaseCondition(std::string text, const CRVDBCol& columns)
    : text_(std::move(text)), columns_(columns) {}

uint32_t CBaseCondition::GetConditionText(CString& text) {
  text = CString(Nested());
  return RVDB_OK;
}

std::string CBaseCondition::Nested() {
  std::ostringstream out;
  AppendFromWhere(out, nullptr);
  return out.str();
}

void CBaseCondition::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  // The parentheses keep an OR inside text_ together when the predicate becomes part of a larger
  // one.
  if (!columns) {
    out << "(" << text_ << ")";
    return;
  }
  std::set<std::string> seen;
  out << " T_Files ";
  AppendJoins(out, columns, seen);
  out << " WHERE (" << text_ << ")";
}

CBoundSql CBaseCondition::BoundFromWhere(const CRVDBCol& columns) {
  std::ostringstream out;
  AppendFromWhere(out, &columns);
  return CBoundSql(out.str());
}

void CBaseCondition::AppendJoins(std::ostream& out, const CRVDBCol* columns, std::set<std::string>& seen) {
  if (!columns) return;
  std::string joins;
  CColCollection(*columns).GetJoinString(joins, &seen);
  out << joins;
}

std::string CBaseCondition::JoinOfColumn(size_t id) {
  const CColumn* column = CPredefinedTabs::Catalogue().FindColumn(CRVDBCol(id));
  // An unknown column and a column without a join both give an empty string; a std::string must
  // not be built from null.
  return column && column->Join() ? column->Join() : "";
}

CBaseCondition* CBaseCondition::From(IRVDBCondition* condition) { return dynamic_cast<CBaseCondition*>(condition); }

}  // namespace rvdba
