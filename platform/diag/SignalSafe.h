#pragma once
// What a fault handler may call: system calls only, with no allocation and
// no lock, so that a fault inside the allocator or under a lock of the
// program still gets its report written. Paths are Linux paths, prepared
// before any fault.

#include <cstddef>
#include <cstdint>

namespace platform::signal_safe {

// -1 when the file cannot be opened.
int OpenForAppend(const char* path);
int OpenForReading(const char* path);
// Writes all of it (again after interruptions); false when the file refuses.
bool WriteAll(int fd, const char* data, size_t size);
// Bytes read, 0 at the end, -1 on failure.
long Read(int fd, void* buffer, size_t size);
// The file's last modification, in seconds since 1970 (UTC).
bool ModifiedTime(int fd, int64_t& seconds);
void Close(int fd);

// Seconds since 1970 (UTC).
int64_t Now();

// Ends the process at once with `code`, running nothing of the program's.
// Does not return; it is not declared so, because a sanitizer would
// otherwise run its own clean-up first, which allocates.
void EndProcess(int code);

// Ends the process after `seconds` through SIGALRM's default action,
// whatever handler the program had set for that signal: a report that
// blocks never keeps a faulted program alive.
void ArmAlarm(unsigned seconds);

}  // namespace platform::signal_safe
