#include "files/paths/FileTimeText.h"

#include <ctime>

#include "platform/kernel/Time.h"

BOOL FormatLocalFileTime(const FILETIME& time, CString& text, const char* format) {
  FILETIME local{};
  SYSTEMTIME fields{};
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields)) return FALSE;
  std::tm calendar{};
  calendar.tm_sec = fields.wSecond;
  calendar.tm_min = fields.wMinute;
  calendar.tm_hour = fields.wHour;
  calendar.tm_mday = fields.wDay;
  calendar.tm_mon = fields.wMonth - 1;
  calendar.tm_year = fields.wYear >= 1900 ? fields.wYear - 1900 : 0;
  calendar.tm_wday = fields.wDayOfWeek;
  calendar.tm_isdst = 0;
  char buffer[64];
  if (std::strftime(buffer, sizeof buffer, format ? format : "%c", &calendar) == 0) buffer[0] = '\0';
  text = buffer;
  return TRUE;
}
