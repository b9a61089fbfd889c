#pragma once
// One row per album, artist, genre, extension, folder, instrument, style or
// year: the number of files, their newest times and their total size,
// grouped in the database and joined to the names in the outer select. As
// the browser has always shown them, a row's creation time is the group's
// newest last-write time and its last-write time the newest creation time.

#include <set>
#include <string>

#include "rvdba/dbview/CDBView.h"

namespace rvdba {

class IRVDBCondition;

class CEnhancedGroupedView : public CDBView {
 public:
  explicit CEnhancedGroupedView(CBaseCondition* condition);

  // Adds the name and key columns of each group that `columns` names; the
  // distinct flag has no effect.
  uint32_t AddColumnOfInterest(const CRVDBCol& columns, int distinct) override;
  void CreateViewStatement(std::ostream& out) override;
  void GetSelectStatement(std::ostream& out) override;

  virtual void GetGroupColumns(std::ostream& out);
  virtual void GetFromClause(std::ostream& out);
  virtual void AppendJoins(std::ostream& out);
};

uint32_t RVDBCreateEnhancedGroupedView(IRVDBCondition* condition, IRVDBRead** out);

}  // namespace rvdba
