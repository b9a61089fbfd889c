#include "rvdba/client/FbDateTime.h"

#include <cstdint>

#include "platform/kernel/TimeFunctions.h"

namespace rvdba::fb {

namespace {

// Days between 1970-01-01 and the engine's day 0, 1858-11-17.
constexpr long kEpochOffset = 40587;

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t y = 0;
  unsigned m = 0, d = 0;
  platform::CivilFromDays(days, y, m, d);
  year = static_cast<int>(y);
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

}  // namespace

ISC_DATE ToIscDate(const FbDate& date) {
  return static_cast<ISC_DATE>(platform::DaysFromCivil(date.year, static_cast<unsigned>(date.month),
                                             static_cast<unsigned>(date.day)) +
                               kEpochOffset);
}

FbDate FromIscDate(ISC_DATE date) {
  FbDate result;
  CivilFromDays(static_cast<long>(date) - kEpochOffset, result.year, result.month, result.day);
  return result;
}

ISC_TIMESTAMP ToIscTimestamp(const FbTimestamp& stamp) {
  ISC_TIMESTAMP result;
  result.timestamp_date = ToIscDate(FbDate{stamp.year, stamp.month, stamp.day});
  result.timestamp_time = static_cast<ISC_TIME>(
      ((stamp.hour * 60 + stamp.minute) * 60 + stamp.second) * 10000 + stamp.tenthMillis);
  return result;
}

FbTimestamp FromIscTimestamp(const ISC_TIMESTAMP& stamp) {
  FbTimestamp result;
  const FbDate date = FromIscDate(stamp.timestamp_date);
  result.year = date.year;
  result.month = date.month;
  result.day = date.day;
  ISC_TIME t = stamp.timestamp_time;
  result.tenthMillis = static_cast<int>(t % 10000);
  t /= 10000;
  result.second = static_cast<int>(t % 60);
  t /= 60;
  result.minute = static_cast<int>(t % 60);
  result.hour = static_cast<int>(t / 60);
  return result;
}

}  // namespace rvdba::fb
