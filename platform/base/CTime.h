#pragma once
// A moment in whole seconds since 1970-01-01 00:00 UTC; its calendar fields
// are read in local time. Calendar values that name no real moment give the
// invalid time -1 instead of a wrong one.
//
// Format takes the strftime codes, with the Windows '#' flag (no leading
// zeros: "%#d"); names of days and months are English, whatever the user's
// locale, so that formatted times read the same everywhere.

#include <ctime>

#include "platform/base/CString.h"
#include "platform/base/CTimeSpan.h"
#include "platform/base/WinTypes.h"

class CTime {
 public:
  CTime() = default;
  CTime(INT64 time) : m_time(time) {}  // NOLINT
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& time, int dst = -1);  // NOLINT: local time
  CTime(const FILETIME& time, int dst = -1);    // NOLINT: UTC, as file times are

  static CTime GetCurrentTime();

  INT64 GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // 1 for Sunday to 7 for Saturday.
  int GetDayOfWeek() const;
  // FALSE for a time that has no calendar form.
  BOOL GetLocalTm(struct tm* out) const;
  BOOL GetGmtTm(struct tm* out) const;
  BOOL GetAsSystemTime(SYSTEMTIME& out) const;

  CString Format(LPCTSTR format) const;
  CString FormatGmt(LPCTSTR format) const;

  CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
  CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
  CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan span) { return m_time += span.GetTimeSpan(), *this; }
  CTime& operator-=(CTimeSpan span) { return m_time -= span.GetTimeSpan(), *this; }
  friend bool operator==(CTime a, CTime b) { return a.m_time == b.m_time; }
  friend auto operator<=>(CTime a, CTime b) { return a.m_time <=> b.m_time; }

 private:
  int LocalField(int tm::*field) const;

  INT64 m_time = 0;
};
