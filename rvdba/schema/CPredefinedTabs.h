#pragma once
// The media database's 21 tables and one view, and the column catalogue that
// numbers their columns with the column ids 0..67. One instance serves the
// process; the schema check completes a database from it.

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CColumn;
class CTable;

class CPredefinedTabs : public CNamedObjects {
 public:
  static constexpr const char* kDefaultCollation = "RV_WIN1252_NC";

  CPredefinedTabs();
  ~CPredefinedTabs() override;

  // The process-wide catalogue.
  static CPredefinedTabs& Catalogue();

  // The collation of the case-insensitive text columns (the connection layer
  // picks it for the code page); used by tables created afterwards.
  void SetTextCollation(const std::string& name);
  const std::string& CollationClause() const { return collationClause_; }

  // The catalogue column of a one-column set, or null.
  const CColumn* FindColumn(const CRVDBCol& set) const;
  // True when every id of the set has a catalogue column (also for the empty set).
  bool AreColumnsKnown(const CRVDBCol& set) const;
  CTable* Table(const std::string& name) const;

  static const char* JoinOf(const char* table);

 private:
  std::string collationClause_;
  std::deque<CColumn> columns_;
  std::deque<std::unique_ptr<CTable>> tables_;
  std::array<const CColumn*, 68> byId_{};
};

// 1-based position, counting the ids of `select` in ascending order, of the
// first id also in `wanted`; -1 when they share none.
int GetColumnPosition(const CRVDBCol& select, const CRVDBCol& wanted);

}  // namespace rvdba
