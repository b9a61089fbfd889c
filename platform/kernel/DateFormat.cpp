// The user's date and time formats through the C library's locale data.

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/base/WinError.h"
#include "platform/kernel/Time.h"

namespace {

// Windows reads LOCALE_USER_DEFAULT from the user's settings; here the
// user's settings are the LC_TIME of the environment, whatever locale the
// process itself runs in.
std::string FormatInUserLocale(const SYSTEMTIME& time, nl_item item, const char* fallback, bool dropSeconds) {
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (!user) user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  if (!user) return {};
  std::string pattern = nl_langinfo_l(item, user);
  if (pattern.empty()) pattern = fallback;
  // A collection of photos spans more than a century, and the date field
  // that edits a photo's date shows the year whole: so does every date.
  if (item == D_FMT)
    for (size_t at = pattern.find("%y"); at != std::string::npos; at = pattern.find("%y", at)) pattern[at + 1] = 'Y';
  if (dropSeconds) {
    for (const char* seconds : {":%S", ".%S", "%S"}) {
      const size_t at = pattern.find(seconds);
      if (at != std::string::npos) {
        pattern.erase(at, std::strlen(seconds));
        break;
      }
    }
    // "%T" and "%r" hold seconds of their own.
    if (const size_t at = pattern.find("%T"); at != std::string::npos) pattern.replace(at, 2, "%H:%M");
  }
  struct tm fields {};
  fields.tm_year = time.wYear - 1900;
  fields.tm_mon = time.wMonth - 1;
  fields.tm_mday = time.wDay;
  fields.tm_wday = time.wDayOfWeek;
  fields.tm_hour = time.wHour;
  fields.tm_min = time.wMinute;
  fields.tm_sec = time.wSecond;
  char buffer[256];
  const size_t length = strftime_l(buffer, sizeof buffer, pattern.c_str(), &fields, user);
  freelocale(user);
  return std::string(buffer, length);
}

int Deliver(const std::string& text, LPSTR buffer, int size) {
  if (text.empty()) return 0;
  const int needed = static_cast<int>(text.size()) + 1;
  if (!buffer || size <= 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

bool Usable(const SYSTEMTIME* time, LPCSTR format) {
  if (!time || format) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

int GetDateFormat(DWORD, DWORD, const SYSTEMTIME* date, LPCSTR format, LPSTR buffer, int size) {
  if (!Usable(date, format)) return 0;
  return Deliver(FormatInUserLocale(*date, D_FMT, "%m/%d/%Y", false), buffer, size);
}

int GetTimeFormat(DWORD, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR buffer, int size) {
  if (!Usable(time, format)) return 0;
  return Deliver(FormatInUserLocale(*time, T_FMT, "%H:%M:%S", (flags & TIME_NOSECONDS) != 0), buffer, size);
}
