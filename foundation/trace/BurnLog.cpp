/*
 * Formats a line, then opens, writes and closes the log under one lock. The public writers build
 * their text first and hand it to WriteLine, which is the one place that takes g_lock and touches
 * the path. Error codes become text through a linear search of kErrorTexts.
 */
#include "foundation/trace/BurnLog.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "platform/base/Printf.h"
#include "platform/files/LogFileStream.h"
#include "platform/kernel/Time.h"

namespace {

struct ErrorText {
  int code;
  LPCSTR text;
};

// Codes are looked up by value, not by position, so gaps are fine: 7 gives "cancelled by user",
// while 9 has no entry and gives the fallback text.
constexpr ErrorText kErrorTexts[] = {
    {0, "operation succeeded"},
    {1, "operation can not be performed now"},
    {2, "bad handle given as parameter"},
    {3, "bad address given as parameter"},
    {4, "invalid parameter given"},
    {5, "request not allowed"},
    {6, "out of memory"},
    {7, "cancelled by user"},
    {8, "internal error"},
    {11, "illegal or no UID path given"},
    {100, "drive not fully supported"},
    {101, "drive not ready"},
    {102, "no disc in drive"},
    {103, "drive cannot write"},
    {104, "general drive failure occurred"},
    {105, "drive reported a write error"},
    {200, "another disc is already mounted"},
    {201, "no disc is mounted at the time"},
    {202, "disc is not writable"},
    {203, "not enough space on disc"},
    {204, "illegal log. or phys. disc format"},
    {205, "read error occurred on disc"},
    {206, "write error occurred on disc"},
    {207, "disc is locked in drive"},
    {208, "disc is not empty"},
    {400, "source F/D does not exist"},
    {401, "source F/D is not accessible"},
    {402, "no free handle available for F/D"},
    {403, "bad handle given for F/D"},
    {404, "F/D has bad format"},
    {405, "read error occurred in source F/D"},
    {406, "write error occurred in F/D"},
    {407, "general I/O error occurred in F/D"},
    {408, "not enough space for (temp.) F"},
    {409, "name of source F/D is illegal"},
    {410, "no CD-I application in D"},
    {500, "bad catalog number for volume"},
    {501, "bad ISRC for volume"},
    {502, "ID not unique within volume"},
    {503, "F/D already exists in volume"},
    {504, "F/D does not exist in volume"},
    {505, "name of F/D is illegal for volume"},
    {506, "path of F/D is too long for volume"},
    {507, "level of D is too high for volume"},
    {508, "access to F/D is denied"},
};

// The path is formed by the first line of a run; the lock keeps lines of
// callers that do not serialise whole.
std::mutex g_lock;
// Empty until a folder is known; that emptiness is also what marks the first line of a run.
std::string g_burnLogPath;

// The C library's asctime form, "Wed Dec 17 04:05:09 2026\n".
std::string AscTimeNow() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // wMonth counts from 1, so December gives (12 + 11) % 12 = 11, "Dec", and January gives 12 % 12
  // = 0, "Jan". The remainders also keep both indexes inside their tables. The day takes three
  // columns, which supplies the space before it.
  return printf_format::Format("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[now.wDayOfWeek % 7],
                               kMonths[(now.wMonth + 11) % 12], now.wDay, now.wHour, now.wMinute, now.wSecond,
                               now.wYear);
}

void WriteLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_lock);
  const bool first = g_burnLogPath.empty();
  if (first) {
    CConfigurationManager* manager = GetConfigurationManager();
    std::string folder = manager ? manager->GetCommonFolder().GetFullPathString().GetString() : "";
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // Without a folder the line is dropped and the path stays empty, so the next line tries again
    // and still counts as the first.
    if (folder.empty()) return;
    g_burnLogPath = folder + "\\velk_burn.log";
  }
  // The second argument asks for appending: false for the first line, which starts the file
  // afresh, true afterwards.
  platform::LogFileStream file(g_burnLogPath, !first);
  if (!file.IsOpen()) return;
  file << text << '\n';
}

}  // namespace

void WriteBurnLog(LPCSTR format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  const std::string text = printf_format::FormatV(format, args);
  va_end(args);
  WriteLine(text);
}

void WriteBurnLogTime() {
  std::string now = AscTimeNow();
  // Drops the newline of the asctime form, since WriteLine adds its own.
  now.pop_back();
  WriteLine("time: " + now);
}

void WriteEngineError(LPCSTR functionName, LPCSTR operationName, int errorCode) {
  // Here the newline stays, so together with WriteLine's own a blank line follows the time.
  WriteLine("!!! AVSDK error at: " + AscTimeNow());
  if (functionName && operationName)
    WriteLine(printf_format::Format("\t%s: %s failed with error %d - %s", functionName, operationName, errorCode,
                                    GetEngineErrorText(errorCode)));
}

// Both kinds of result are string literals: the caller may keep the pointer and must not free it.
LPCSTR GetEngineErrorText(int errorCode) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.code == errorCode) return entry.text;
  return "INVALID ERROR CODE";
}
