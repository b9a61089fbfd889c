#pragma once
// Calendar values as the client classes hand them over: a DATE and a
// TIMESTAMP (to the tenth of a millisecond, the engine's resolution).

#include <ibase.h>

namespace rvdba::fb {

struct FbDate {
  int year = 1858, month = 11, day = 17;
  bool operator==(const FbDate&) const = default;
};

struct FbTimestamp {
  int year = 1858, month = 11, day = 17;
  int hour = 0, minute = 0, second = 0;
  int tenthMillis = 0;  // 0..9999 within the second
  bool operator==(const FbTimestamp&) const = default;
};

ISC_DATE ToIscDate(const FbDate& date);
FbDate FromIscDate(ISC_DATE date);
ISC_TIMESTAMP ToIscTimestamp(const FbTimestamp& stamp);
FbTimestamp FromIscTimestamp(const ISC_TIMESTAMP& stamp);

}  // namespace rvdba::fb
