#include "rvdba/dbview/CDayCalendarViewSet.h"

#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

uint32_t CDayCalendarViewSet::ReadMediaCreationValue(int64_t* value) {
  const uint32_t result = CDataSet::ReadMediaCreationValue(value);
  // The view holds YYYYMMDD; the time fields below the day are zero.
  if (result == RVDB_OK) *value *= 10000000000LL;
  return result;
}

}  // namespace rvdba
