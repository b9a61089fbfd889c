#pragma once
// A row of the day view: its media time is midnight of the row's day.

#include "rvdba/read/CDataSet.h"

namespace rvdba {

class CDayCalendarViewSet : public CDataSet {
 public:
  using CDataSet::CDataSet;

 protected:
  uint32_t ReadMediaCreationValue(int64_t* value) override;
};

}  // namespace rvdba
