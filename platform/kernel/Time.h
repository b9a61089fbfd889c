#pragma once
// Tick counts, the performance counter, sleeping and calendar time.

#include "platform/base/WinTypes.h"

using MMRESULT = UINT;
constexpr MMRESULT TIMERR_NOERROR = 0;

// Milliseconds since an arbitrary start; wraps to 0 after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
// The timer resolution is already fine on this system.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Multimedia timers: every callback runs on one timer thread, which sleeps
// to absolute deadlines on the monotonic clock, so a periodic timer keeps
// its rate however long a callback takes (missed periods are called in a
// row). The resolution is kept but not needed: the deadlines are already
// finer. With a test clock installed the timers follow it instead of real
// time. Only callback functions are offered (no event flags).
using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);
constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
// The timer's id, 0 when the delay is 0, the callback null or the flags
// ask for anything but a function.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// No callback of the timer runs once it returns (unless it is called from
// that callback). MMSYSERR_INVALPARAM for an unknown or finished timer.
MMRESULT timeKillEvent(UINT timerId);

// Sleep(0) gives the processor to another ready thread.
void Sleep(DWORD milliseconds);
// There are no asynchronous procedure calls: always sleeps the full time
// and returns 0.
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range or a date
// before 1601 or after 30827.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Both use the time zone's offset at the present moment, not at the given
// time, as the originals do.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// The creation time and the kernel and user processor time of the current
// process (the only one whose times are known here); FALSE with
// ERROR_INVALID_HANDLE for any other handle. The exit time stays zero.
BOOL GetProcessTimes(HANDLE process, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                     LPFILETIME userTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

// Dates and times as the user's locale writes them (LC_TIME of the
// environment), for display only. Only the locale's short date and its
// time are offered: `format` must be null, as every caller passes; the
// locale argument (LOCALE_USER_DEFAULT, platform/base/CRT.h) is not read. The
// result's length with its terminator, 0 on failure; a null buffer or a
// size of 0 asks for the length.
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;
int GetDateFormat(DWORD locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR buffer, int size);
int GetTimeFormat(DWORD locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR buffer, int size);
