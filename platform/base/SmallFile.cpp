/*
 * Reads a file from its start up to a byte limit into a string or byte vector. Both overloads
 * share ReadInto, which returns success and reports through `whole`, if given, whether the end was
 * reached.
 */
#include "platform/base/SmallFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

template <typename Buffer>
bool ReadInto(const std::string& linuxPath, Buffer& buffer, size_t limit, bool* whole) {
  buffer.clear();
  if (whole) *whole = false;
  const int fd = ::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // /proc files report a size of 0, so the read goes by chunks to the end.
  constexpr size_t kChunk = 64 * 1024;
  bool ok = true;
  bool ended = false;
  while (buffer.size() < limit) {
    const size_t start = buffer.size();
    const size_t want = std::min(kChunk, limit - start);
    buffer.resize(start + want);
    const ssize_t got = ::read(fd, buffer.data() + start, want);
    // An interrupted read is repeated after its unused space is taken off again.
    if (got < 0 && errno == EINTR) {
      buffer.resize(start);
      continue;
    }
    if (got <= 0) {
      buffer.resize(start);
      ok = got == 0;
      ended = ok;
      break;
    }
    buffer.resize(start + static_cast<size_t>(got));
  }
  // With a limit of 10, a file of 10 bytes is whole; one of 11 still succeeds with its first 10
  // bytes, but `whole` is false.
  if (ok && !ended) {
    // At the limit: the file is whole only when nothing follows.
    char probe = 0;
    ssize_t got;
    while ((got = ::read(fd, &probe, 1)) < 0 && errno == EINTR) {
    }
    ok = got >= 0;
    ended = got == 0;
  }
  ::close(fd);
  // A failed read leaves no partial content behind.
  if (!ok) buffer.clear();
  if (whole) *whole = ok && ended;
  return ok;
}

}  // namespace

bool ReadSmallFile(const std::string& linuxPath, std::string& text, size_t limit, bool* whole) {
  return ReadInto(linuxPath, text, limit, whole);
}

bool ReadSmallFile(const std::string& linuxPath, std::vector<unsigned char>& bytes, size_t limit, bool* whole) {
  return ReadInto(linuxPath, bytes, limit, whole);
}

}  // namespace platform
