/*
 * Serves Win32-style file handles over POSIX descriptors. CreateFile turns a Windows path into a
 * Linux one, checks the disposition and attributes against what is on disk, opens a descriptor,
 * takes the sharing lock and puts a FileObject in the handle table. The handle functions find that
 * object again through FileOf and work on its descriptor, whose kernel offset serves as the file
 * pointer. Reads and writes first ask ShareLock whether another holder has the range. Failures
 * come back as FALSE, INVALID_HANDLE_VALUE or a sentinel value, with the reason in the last error.
 */
#include "platform/files/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>

#include "platform/files/FileObject.h"
#include "platform/kernel/HandleTable.h"
#include "platform/files/FileSupport.h"
#include "platform/files/ShareLock.h"

using namespace platform;

namespace {

// Yields null with ERROR_INVALID_HANDLE already set, so callers only need to return their failure
// value. The shared pointer keeps the object alive for the length of the call, even if the handle
// leaves the table meanwhile.
std::shared_ptr<FileObject> FileOf(HANDLE handle) {
  auto file = HandleTable::LookupAs<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

// Reduces the access mask to the kinds that matter for opening and sharing. GENERIC_ALL counts as
// all three; a mask of FILE_READ_ATTRIBUTES alone leaves read, write and remove false, which is
// what lets OpenFor fall back to a descriptor without data access.
ShareRequest RequestOf(DWORD access, DWORD share) {
  ShareRequest r;
  r.read = access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
  r.write = access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
  r.remove = access & (DELETE | GENERIC_ALL);
  r.share = share;
  return r;
}

// Opens for the access asked. A writer is opened for reading too where the
// permissions allow, because the sharing markers are read locks.
int OpenFor(const std::string& path, const ShareRequest& r, int extraFlags) {
  const int base = O_CLOEXEC | extraFlags;
  if (r.write) {
    int fd = ::open(path.c_str(), O_RDWR | base, 0666);
    // Write-only is acceptable only when the caller did not ask to read; otherwise the EACCES
    // stands and the open fails.
    if (fd < 0 && errno == EACCES && !r.read) fd = ::open(path.c_str(), O_WRONLY | base, 0666);
    return fd;
  }
  int fd = ::open(path.c_str(), O_RDONLY | base, 0666);
  // Asking for no data access (attributes, times) works without read permission.
  if (fd < 0 && errno == EACCES && !r.read) fd = ::open(path.c_str(), O_PATH | (base & ~O_CREAT), 0);
  return fd;
}

// Follows symbolic links, so `st` describes the target, and a link whose target is gone counts as
// not existing.
bool FileApiExists(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Repeats read until `size` bytes have arrived or the file ends, since one read may return less.
// Reaching the end is success with `done` below `size`: asking 100 bytes of a 40-byte file gives
// 40, then 0, and returns true with `done` at 40.
bool ReadWholly(int fd, BYTE* out, DWORD size, DWORD& done) {
  done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  return true;
}

// Turns each method into an absolute offset before moving, so that a target before the start gets
// ERROR_NEGATIVE_SEEK instead of lseek's plain EINVAL. In a 100-byte file, FILE_END with -30
// starts from 100 and lands on 70. A target past the end is allowed and does not itself grow the
// file.
BOOL SeekTo(FileObject& file, long long distance, DWORD method, long long& position) {
  int whence;
  switch (method) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  const off_t from = whence == SEEK_SET ? 0 : ::lseek(file.fd(), 0, whence);
  if (from < 0) return FailFromErrno();
  if ((distance < 0 && from + distance < 0)) return Fail(ERROR_NEGATIVE_SEEK);
  position = ::lseek(file.fd(), from + distance, SEEK_SET);
  if (position < 0) return FailFromErrno();
  return TRUE;
}

}  // namespace

HANDLE CreateFile(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  std::string path;
  if (!LinuxPathOf(fileName, path)) return INVALID_HANDLE_VALUE;
  // Relies on the five dispositions being the consecutive values 1 to 5.
  if (creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const ShareRequest request = RequestOf(desiredAccess, shareMode);
  // Truncation needs a descriptor open for writing, so the request is refused before the disk is
  // touched.
  if (creationDisposition == TRUNCATE_EXISTING && !request.write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  const bool existed = FileApiExists(path, st);
  // Pipes, sockets and devices would block or misbehave as files; a folder
  // scan that meets one must go on.
  if (existed && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (existed && S_ISDIR(st.st_mode)) {
    // A folder opens only for its attributes and times, and only when asked.
    if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || request.write) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
  }
  if (existed && creationDisposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  // The read-only attribute holds for every user, the administrator too.
  if (existed && !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR) && request.write) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Only these two dispositions demand an existing file; the other three go on to create it.
  if (!existed && (creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING)) {
    SetLastError(Win32ErrorFromErrno(ENOENT, path));
    return INVALID_HANDLE_VALUE;
  }

  int flags = 0;
  // O_EXCL closes the gap after the stat above: if another process creates the file in between,
  // open fails with EEXIST, reported below as ERROR_FILE_EXISTS.
  if (creationDisposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
  if (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS) flags |= O_CREAT;
  // Replaces the flags instead of adding to them, because open refuses O_CREAT on an existing
  // folder.
  if (existed && S_ISDIR(st.st_mode)) flags = O_DIRECTORY;
  // Made read-only at birth: the permissions say so from the first byte on.
  const int fd = [&] {
    // The mode limits later opens, not the one that creates the file, so the creator can still
    // write to a file born as 0444. The process's umask applies to either mode.
    const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) && !existed ? 0444 : 0666;
    ShareRequest r = request;
    if (flags & O_CREAT) {
      const int made = ::open(path.c_str(), (r.write ? O_RDWR : O_RDONLY) | O_CLOEXEC | flags, mode);
      // Only a permission failure goes on to OpenFor, whose narrower fallbacks may still open an
      // existing file, for instance write-only. Any other error is final, and errno must reach the
      // check below unchanged.
      if (made >= 0 || errno != EACCES) return made;
    }
    return OpenFor(path, r, flags & ~(O_CREAT | O_EXCL));
  }();
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : Win32ErrorFromErrno(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  // Sharing is decided before anything is truncated.
  if (!ShareLock::Acquire(fd, request)) {
    ::close(fd);
    // A file this call has just made must not stay behind when sharing is refused.
    if (!existed) ::unlink(path.c_str());
    return INVALID_HANDLE_VALUE;
  }
  // From here on the FileObject holds the descriptor, and the code below no longer closes it
  // itself.
  auto file = std::make_shared<FileObject>(fd, path, desiredAccess, flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE);
  // O_TRUNC is never passed to open: it would empty the file before the sharing check could refuse
  // the call.
  const bool truncate = existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING);
  if (truncate && ::ftruncate(fd, 0) != 0) {
    FailFromErrno(path);
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE handle = HandleTable::Insert(std::move(file));
  // The call succeeds either way; the last error is how a caller of CREATE_ALWAYS or OPEN_ALWAYS
  // learns whether the file was already there.
  const bool reportsExisting = existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

// Reads from the descriptor's current offset and advances it. At the end of the file it returns
// TRUE with a count of 0, so callers detect the end by the count and not by the result.
BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED) {
  if (bytesRead) *bytesRead = 0;
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canRead()) return Fail(ERROR_ACCESS_DENIED);
  if (!buffer && bytesToRead) return Fail(ERROR_INVALID_PARAMETER);
  // The offset is needed to name the byte range about to be read. If a lock is in the way the
  // whole call fails before any byte is transferred.
  const off_t at = ::lseek(file->fd(), 0, SEEK_CUR);
  if (at >= 0 && ShareLock::RangeHeldByOther(file->fd(), at, bytesToRead, false)) return Fail(ERROR_LOCK_VIOLATION);
  DWORD done = 0;
  if (!ReadWholly(file->fd(), static_cast<BYTE*>(buffer), bytesToRead, done)) return FailFromErrno();
  if (bytesRead) *bytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED) {
  if (bytesWritten) *bytesWritten = 0;
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite()) return Fail(ERROR_ACCESS_DENIED);
  if (!buffer && bytesToWrite) return Fail(ERROR_INVALID_PARAMETER);
  const off_t at = ::lseek(file->fd(), 0, SEEK_CUR);
  if (at >= 0 && ShareLock::RangeHeldByOther(file->fd(), at, bytesToWrite, true)) return Fail(ERROR_LOCK_VIOLATION);
  const auto* in = static_cast<const BYTE*>(buffer);
  DWORD done = 0;
  // A single write may take only part of the buffer, so the rest is offered again. On an error the
  // count still tells how many bytes were written before it.
  while (done < bytesToWrite) {
    const ssize_t n = ::write(file->fd(), in + done, bytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (bytesWritten) *bytesWritten = done;
      return FailFromErrno();
    }
    done += static_cast<DWORD>(n);
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distanceToMove, LONG* distanceToMoveHigh, DWORD moveMethod) {
  auto file = FileOf(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  // Without the high part the distance is a signed 32-bit number.
  const long long distance =
      distanceToMoveHigh ? static_cast<long long>((static_cast<unsigned long long>(static_cast<DWORD>(*distanceToMoveHigh)) << 32) |
                                                  static_cast<DWORD>(distanceToMove))
                         : static_cast<long long>(distanceToMove);
  // The low part was widened as unsigned, so it cannot spill its sign into the high part: high 0
  // with low bits 0x80000000 is +2147483648, while the same low bits without a high part are
  // -2147483648. High -1 with low -1 is -1.
  long long position = 0;
  if (!SeekTo(*file, distance, moveMethod, position)) return INVALID_SET_FILE_POINTER;
  // The high half of the new position goes back through the same pointer. At 5368709120 (5 GiB)
  // the caller gets high 1 and low 1073741824.
  if (distanceToMoveHigh) {
    *distanceToMoveHigh = static_cast<LONG>(position >> 32);
  } else if (position > 0xFFFFFFFELL) {
    // The position cannot be told in 32 bits.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // A low part that happens to equal INVALID_SET_FILE_POINTER is told apart by the last error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position & 0xFFFFFFFFu);
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distanceToMove, LARGE_INTEGER* newFilePointer, DWORD moveMethod) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  long long position = 0;
  if (!SeekTo(*file, distanceToMove.QuadPart, moveMethod, position)) return FALSE;
  if (newFilePointer) newFilePointer->QuadPart = position;
  return TRUE;
}

// Cuts or extends the file to the current file pointer, which stays where it is. Added space reads
// as zeros.
BOOL SetEndOfFile(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite()) return Fail(ERROR_ACCESS_DENIED);
  const off_t at = ::lseek(file->fd(), 0, SEEK_CUR);
  if (at < 0 || ::ftruncate(file->fd(), at) != 0) return FailFromErrno();
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* fileSize) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  struct stat st {};
  if (::fstat(file->fd(), &st) != 0) return FailFromErrno();
  if (fileSize) fileSize->QuadPart = st.st_size;
  return TRUE;
}

// A file of 4294967295 bytes has a low half equal to INVALID_FILE_SIZE, so the last error is
// cleared on success to tell that size from a failure.
DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(static_cast<unsigned long long>(size.QuadPart) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  // EINVAL comes from files that do not support syncing and EBADF from O_PATH descriptors; both
  // count as nothing to flush.
  if (::fsync(file->fd()) != 0 && errno != EINVAL && errno != EBADF) return FailFromErrno();
  return TRUE;
}

BOOL FlushVolumeOfFolder(LPCSTR folder) {
  std::string path;
  if (!LinuxPathOf(folder, path)) return FALSE;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FailFromErrno();
  const bool synced = ::syncfs(fd) == 0;
  // Saved at once because close may overwrite errno before the failure is reported.
  const int error = errno;
  ::close(fd);
  if (!synced) {
    errno = error;
    return FailFromErrno();
  }
  return TRUE;
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  struct stat st {};
  if (::fstat(file->fd(), &st) != 0) return FailFromErrno();
  // Linux's struct stat has no birth time, so this also needs the path; the other two times come
  // from the descriptor alone.
  if (creation) *creation = CreationTimeOf(file->linuxPath(), st);
  if (lastAccess) *lastAccess = FileTimeFromTimespec(st.st_atim);
  if (lastWrite) *lastWrite = FileTimeFromTimespec(st.st_mtim);
  return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  timespec times[2];
  // UTIME_OMIT leaves a time as it is, so a null pointer means "do not change".
  times[0] = lastAccess ? TimespecFromFileTime(*lastAccess) : timespec{0, UTIME_OMIT};
  times[1] = lastWrite ? TimespecFromFileTime(*lastWrite) : timespec{0, UTIME_OMIT};
  if (::futimens(file->fd(), times) != 0) {
    // Handles opened without data access carry an O_PATH descriptor.
    if (errno != EBADF || ::utimensat(AT_FDCWD, file->linuxPath().c_str(), times, 0) != 0) return FailFromErrno();
  }
  return TRUE;
}

BOOL LockFile(HANDLE handle, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  // Widening before the shift matters, as shifting a 32-bit value by 32 is undefined. High 1 with
  // low 16 gives offset 4294967312.
  const auto offset = static_cast<off_t>((static_cast<unsigned long long>(offsetHigh) << 32) | offsetLow);
  const auto length = static_cast<off_t>((static_cast<unsigned long long>(bytesHigh) << 32) | bytesLow);
  return ShareLock::LockRange(file->fd(), offset, length) ? TRUE : FALSE;
}

BOOL UnlockFile(HANDLE handle, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  const auto offset = static_cast<off_t>((static_cast<unsigned long long>(offsetHigh) << 32) | offsetLow);
  const auto length = static_cast<off_t>((static_cast<unsigned long long>(bytesHigh) << 32) | bytesLow);
  return ShareLock::UnlockRange(file->fd(), offset, length) ? TRUE : FALSE;
}

BOOL LockFileEx(HANDLE handle, DWORD flags, DWORD, DWORD bytesLow, DWORD bytesHigh, LPOVERLAPPED overlapped) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!overlapped) return Fail(ERROR_INVALID_PARAMETER);
  const auto offset = static_cast<off_t>((static_cast<unsigned long long>(overlapped->OffsetHigh) << 32) |
                                         overlapped->Offset);
  const auto length = static_cast<off_t>((static_cast<unsigned long long>(bytesHigh) << 32) | bytesLow);
  // The last two arguments are exclusive and wait: flags of 0 ask for a shared lock and wait for
  // it.
  return ShareLock::LockRange(file->fd(), offset, length, (flags & LOCKFILE_EXCLUSIVE_LOCK) != 0,
                              (flags & LOCKFILE_FAIL_IMMEDIATELY) == 0)
             ? TRUE
             : FALSE;
}

BOOL UnlockFileEx(HANDLE handle, DWORD, DWORD bytesLow, DWORD bytesHigh, LPOVERLAPPED overlapped) {
  if (!overlapped) return Fail(ERROR_INVALID_PARAMETER);
  return UnlockFile(handle, overlapped->Offset, overlapped->OffsetHigh, bytesLow, bytesHigh);
}

BOOL DeviceIoControl(HANDLE device, DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD bytesReturned, LPOVERLAPPED) {
  if (bytesReturned) *bytesReturned = 0;
  // The handle is checked first, so a bad one reports ERROR_INVALID_HANDLE and not the missing
  // control code.
  if (!FileOf(device)) return FALSE;
  return Fail(ERROR_INVALID_FUNCTION);
}
