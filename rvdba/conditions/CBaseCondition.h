#pragma once
// The library's conditions: a predicate text, the tables it needs and the
// columns it refers to. With a column set AppendFromWhere writes what
// follows " FROM " in a SELECT (tables, joins, WHERE); without one it writes
// the parenthesised predicate that can stand inside another (nested form).

#include <ostream>
#include <set>
#include <string>

#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/write/CBoundSql.h"

namespace rvdba {

class CDBEvent;

class CBaseCondition : public CRVDBObject<IRVDBCondition> {
 public:
  explicit CBaseCondition(std::string text = {}, const CRVDBCol& columns = {});

  uint32_t GetConditionText(CString& text) override;
  virtual void AppendFromWhere(std::ostream& out, const CRVDBCol* columns);
  // What AppendFromWhere writes for `columns`, with the values the condition
  // was made from as parameters where it keeps them apart (the text is then
  // the same for every file); the literal text where it does not.
  virtual CBoundSql BoundFromWhere(const CRVDBCol& columns);
  // Called once by a read that takes the condition.
  virtual void MakePermanent() {}
  // Registers the database events that can change the condition's result.
  virtual void AddEvents(CDBEvent&) {}
  virtual CRVDBCol GetColumns() const { return columns_; }

  const std::string& Text() const { return text_; }
  // The nested form as a string.
  std::string Nested();

  // The library condition behind an interface pointer, or null.
  static CBaseCondition* From(IRVDBCondition* condition);

 protected:
  // The joins `columns` need that are not in `seen`.
  static void AppendJoins(std::ostream& out, const CRVDBCol* columns, std::set<std::string>& seen);
  // The catalogue's join clause of the table of column `id`.
  static std::string JoinOfColumn(size_t id);

  std::string text_;
  CRVDBCol columns_;
};

}  // namespace rvdba
