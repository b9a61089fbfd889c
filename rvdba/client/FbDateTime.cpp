#include "rvdba/client/FbDateTime.h"

namespace rvdba::fb {

namespace {

// Days between 1970-01-01 and the engine's day 0, 1858-11-17.
constexpr long kEpochOffset = 40587;

// Proleptic Gregorian day numbers relative to 1970-01-01 (H. Hinnant's method).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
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
