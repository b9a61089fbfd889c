/*
 * Joins two conditions into one predicate and forwards events, permanence and column requests to
 * whichever parts are present. With no columns asked for, both parts are written in nested form
 * inside one pair of parentheses. With columns, an AND lets one part write the tables and its
 * WHERE, and the other part follows as a nested test. Either part may be null.
 */
#include "rvdba/conditions/CCombinedCondition.h"

namespace rvdba {

CCombinedCondition::CCombinedCondition(CBaseCondition* first, CBaseCondition* second, int orFlag)
    : first_(first), second_(second), or_(orFlag) {
  if (first_) first_->AddRef();
  if (second_) second_->AddRef();
}

CCombinedCondition::~CCombinedCondition() {
  if (second_) second_->Release();
  if (first_) first_->Release();
}

void CCombinedCondition::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  if (!columns) {
    out << "(";
    if (first_) first_->AppendFromWhere(out, nullptr);
    if (first_ && second_) out << (or_ ? " OR " : " AND ");
    if (second_) second_->AppendFromWhere(out, nullptr);
    out << ")";
    return;
  }
  // A plain first part is preferred as the one that writes the tables; when it is itself a
  // combination, or null, the second part takes that role. For a AND b, a writes its tables and
  // WHERE, then " AND  " and the nested b follow.
  CBaseCondition* lead = first_ && !dynamic_cast<CCombinedCondition*>(first_) ? first_ : second_;
  if (or_ || !lead) {
    // Without a part that can write the tables, the OR form serves.
    std::set<std::string> seen;
    out << " T_Files ";
    AppendJoins(out, columns, seen);
    out << " WHERE ";
    AppendFromWhere(out, nullptr);
    return;
  }
  lead->AppendFromWhere(out, columns);
  CBaseCondition* other = lead == first_ ? second_ : first_;
  if (other) {
    out << " AND  ";
    other->AppendFromWhere(out, nullptr);
  }
}

void CCombinedCondition::AddEvents(CDBEvent& sink) {
  if (first_) first_->AddEvents(sink);
  if (second_) second_->AddEvents(sink);
}

void CCombinedCondition::MakePermanent() {
  if (first_) first_->MakePermanent();
  if (second_) second_->MakePermanent();
}

CRVDBCol CCombinedCondition::GetColumns() const {
  if (first_ && second_) return first_->GetColumns() | second_->GetColumns();
  if (first_) return first_->GetColumns();
  if (second_) return second_->GetColumns();
  return {};
}

}  // namespace rvdba
