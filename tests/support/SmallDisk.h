#pragma once
// Failures of a write made by the system itself, each in a child process so
// that the test program's own files are never hit: a file system that is
// full, and a writer killed at a moment of its own.

#include <chrono>
#include <functional>
#include <string>

namespace lumira::test {

// What the child reports when the failure cannot be arranged here (no
// super-user, no mount namespace): the test is skipped, not failed.
constexpr int kCannotArrange = 125;

// Runs `body` in a child process in which `linuxFolder` (an empty folder)
// is a tmpfs of `bytes` bytes that no other process sees, and returns the
// child's exit code (`body`'s result), or -1 when the child did not end by
// itself. The body makes its files there, fills the disk as it likes and
// reports what it found by its result (0 for all well).
int ExitCodeOnSmallDisk(const std::string& linuxFolder, size_t bytes, const std::function<int()>& body);

// Fills the file system holding `linuxFolder` up to `leave` free bytes
// (as near as its blocks allow) with a file of its own; false when it
// cannot.
bool FillDiskLeaving(const std::string& linuxFolder, size_t leave);

// The free space a full disk is left with in the checks of writers: none,
// less than a larger file needs, and enough for most.
constexpr size_t kFullDiskLeaves[] = {0, 40 << 10, 300 << 10};

// Runs `body` in a child process and kills it with SIGKILL once `after` has
// passed; true when it was killed before it ended by itself. `ran` gets how
// long the child lived.
bool KilledAfter(std::chrono::microseconds after, const std::function<void()>& body,
                 std::chrono::microseconds* ran = nullptr);

}  // namespace lumira::test
