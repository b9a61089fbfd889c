#pragma once
// The calendar list's view: one row per day on which files of the condition
// were made, and one NULL row for files without a media time.

#include "rvdba/dbview/CDBView.h"

namespace rvdba {

class IRVDBCondition;

class CDayCalendarView : public CDBView {
 public:
  explicit CDayCalendarView(CBaseCondition* condition);

  void CreateViewStatement(std::ostream& out) override;
  CDataSet* CreateDataSet() override;
};

// A day view over the condition (all files for null), holding one reference.
uint32_t RVDBCreateDayCalendarView(IRVDBCondition* condition, IRVDBRead** out);

}  // namespace rvdba
