/*
 * Keeps a duration as one 64-bit count of seconds and computes its day, hour, minute and second
 * parts on request, so no parts can fall out of step. The arithmetic and comparisons work on that
 * count alone.
 */
#pragma once
// A signed length of time in whole seconds.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(INT64 seconds) : m_span(seconds) {}  // NOLINT
  CTimeSpan(LONG days, int hours, int minutes, int seconds);

  // Division truncates toward zero, so a negative span has parts that are zero or negative: -90000
  // seconds gives -1 day and -1 hour.
  LONGLONG GetDays() const { return m_span / 86400; }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  // The hours left over after whole days: 93784 seconds are 26 total hours, so this gives 2.
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() % 24); }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() % 60); }
  LONGLONG GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return static_cast<LONG>(m_span % 60); }
  INT64 GetTimeSpan() const { return m_span; }

  // %D days, %H hours (0-23), %M minutes, %S seconds, %% a percent sign.
  CString Format(LPCTSTR format) const;

  CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
  CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
  CTimeSpan& operator+=(CTimeSpan other) { return m_span += other.m_span, *this; }
  CTimeSpan& operator-=(CTimeSpan other) { return m_span -= other.m_span, *this; }
  CTimeSpan operator-() const { return CTimeSpan(-m_span); }
  friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.m_span == b.m_span; }
  friend auto operator<=>(CTimeSpan a, CTimeSpan b) { return a.m_span <=> b.m_span; }

 private:
  INT64 m_span = 0;
};
