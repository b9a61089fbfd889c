#include "rvdba/client/FbDateTime.h"

#include <chrono>

namespace rvdba::fb {

namespace {

// Days between 1970-01-01 and the engine's day 0, 1858-11-17.
constexpr long kEpochOffset = 40587;

// Proleptic Gregorian day numbers relative to 1970-01-01.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                         std::chrono::day(d)};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

void CivilFromDays(long z, int& year, int& month, int& day) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(z))};
  year = static_cast<int>(date.year());
  month = static_cast<int>(static_cast<unsigned>(date.month()));
  day = static_cast<int>(static_cast<unsigned>(date.day()));
}

}  // namespace

ISC_DATE ToIscDate(const FbDate& date) {
  return static_cast<ISC_DATE>(DaysFromCivil(date.year, static_cast<unsigned>(date.month),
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
