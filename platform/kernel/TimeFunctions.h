#pragma once
// The civil calendar's arithmetic, once for the whole program: proleptic
// Gregorian dates as day numbers from 1 January 1970 and back, leap years
// and the length of a month. Pure arithmetic, without time-zone lookups or
// locks, so that a crash handler may use it too.

#include <cstdint>

namespace platform {

int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day);
bool IsLeapYear(int64_t year);
// 0 for a month outside 1 to 12.
int DaysInMonth(int64_t year, int month);
// 0 for Sunday to 6 for Saturday.
int DayOfWeek(int64_t year, unsigned month, unsigned day);

}  // namespace platform
