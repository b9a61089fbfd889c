/*
 * Turns error codes into message text and supplies the memory, debug output and error mode calls
 * that go with them. FormatMessage picks its text from the caller's string or from the fixed
 * table, then either copies it into the caller's buffer or returns it in a block from LocalAlloc,
 * which the caller gives back with LocalFree. Failures are reported by a zero or null result, with
 * the reason in the last error. The error mode is the only state kept here that changes.
 */
#include "platform/kernel/Errors.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/WinError.h"
#include "platform/base/WinError.h"

namespace {

struct ErrorText {
  DWORD code;
  const char* text;
};

// Searched from the top, so the order matters only if two names share a value, when the first
// wins. The texts carry no line break, because FormatMessage adds it, and no % inserts, because
// nothing would fill them in.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified."},
    {ERROR_CURRENT_DIRECTORY, "The directory cannot be removed."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_CRC, "Data error (cyclic redundancy check)."},
    {ERROR_BAD_LENGTH, "The program issued a command but the command length is incorrect."},
    {ERROR_SEEK, "The drive cannot locate a specific area or track on the disk."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, "The disk is full."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_BAD_NETPATH, "The network path was not found."},
    {ERROR_NETWORK_ACCESS_DENIED, "Network access is denied."},
    {ERROR_BAD_NET_NAME, "The network name cannot be found."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_CANNOT_MAKE, "The directory or file cannot be created."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, "The pipe has been ended."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
    {ERROR_NEGATIVE_SEEK, "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_BUFFER_OVERFLOW, "The file name is too long."},
    {ERROR_DIR_NOT_ROOT, "The directory is not a subdirectory of the root directory."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_NOT_LOCKED, "The segment is already unlocked."},
    {ERROR_CLIPBOARD_NOT_OPEN, "Thread does not have a clipboard open."},
    {ERROR_BUSY, "The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_MORE_DATA, "More data is available."},
    {WAIT_TIMEOUT_ERROR, "The wait operation timed out."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_NOT_OWNER, "Attempt to release mutex not owned by caller."},
    {ERROR_TOO_MANY_POSTS, "Too many posts were made to a semaphore."},
    {ERROR_PARTIAL_COPY, "Only part of a memory request was completed."},
    {ERROR_MR_MID_NOT_FOUND, "The system cannot find message text for the message number."},
    {ERROR_ELEVATION_REQUIRED, "The requested operation requires elevation."},
    {ERROR_OPERATION_ABORTED, "The I/O operation has been aborted because of either a thread exit or an application "
                              "request."},
    {ERROR_IO_PENDING, "Overlapped I/O operation is in progress."},
    {ERROR_NOACCESS, "Invalid access to memory location."},
    {ERROR_INVALID_FLAGS, "Invalid flags."},
    {ERROR_UNRECOGNIZED_VOLUME, "The volume does not contain a recognized file system."},
    {ERROR_FILE_INVALID, "The volume for a file has been externally altered so that the opened file is no longer "
                         "valid."},
    {ERROR_BADKEY, "The configuration registry key is invalid."},
    {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
    {ERROR_CANTREAD, "The configuration registry key could not be read."},
    {ERROR_CANTWRITE, "The configuration registry key could not be written."},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_DEVICE_NOT_CONNECTED, "The device is not connected."},
    {ERROR_NOT_ENOUGH_QUOTA, "Not enough quota is available to process this command."},
    {ERROR_NOT_FOUND, "Element not found."},
    {ERROR_DEVICE_ALREADY_REMEMBERED, "The local device name has a remembered connection to another network "
                                      "resource."},
    {ERROR_NO_NETWORK, "The network is not present or not started."},
    {ERROR_NOT_CONNECTED, "This network connection does not exist."},
    {ERROR_CANCELLED, "The operation was canceled by the user."},
    {ERROR_PRIVILEGE_NOT_HELD, "A required privilege is not held by the client."},
    {ERROR_LOGON_FAILURE, "The user name or password is incorrect."},
    {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle."},
    {ERROR_INVALID_THREAD_ID, "The thread identifier is invalid."},
    {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
};

// Null means the code has no entry; FormatMessage relies on this to report an unknown message.
const char* SystemText(DWORD code) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.code == code) return entry.text;
  return nullptr;
}

}  // namespace

// A request for zero bytes is raised to one, since malloc(0) and calloc with a zero size may
// return null, which callers would take for a failure. Only LMEM_ZEROINIT changes the result;
// without it the contents are undefined.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  void* block = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
  if (!block) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

// Takes blocks from LocalAlloc, including those FormatMessage allocates. Null is accepted, and the
// null result means success.
HLOCAL LocalFree(HLOCAL block) {
  std::free(block);
  return nullptr;
}

// Returns the length without the terminator, or 0 on failure. For ERROR_FILE_EXISTS the text has
// 16 characters and the line break makes 18, so the buffer needs a size of at least 19 and the
// result is 18. The language and the argument list are ignored. A successful call leaves the last
// error as it was.
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  std::string text;
  // The caller's string takes precedence when both source flags are set.
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    // Inserts such as %1 are not expanded, so a string is accepted only if the caller has asked
    // for them to be left alone.
    if (!source || !(flags & FORMAT_MESSAGE_IGNORE_INSERTS)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    text = static_cast<const char*>(source);
  } else if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) && SystemText(messageId)) {
    text = SystemText(messageId);
    // Only the full mask suppresses the closing line break; any other width has no effect, and the
    // text is not wrapped.
    if ((flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != FORMAT_MESSAGE_MAX_WIDTH_MASK) text += "\r\n";
  } else {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // Checked for both ways of delivery, since each writes through this pointer. It comes after the
  // lookup, so an unknown code with a null buffer reports the missing message.
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // In this mode `buffer` is really the address of a char pointer, cast to LPSTR, and receives the
  // new block. `size` is then a minimum: 18 characters with a size of 0 take 19 bytes, with a size
  // of 64 they take 64.
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, std::max<size_t>(text.size() + 1, size)));
    // LocalAlloc has already set the last error; the caller's pointer is left unchanged.
    if (!block) return 0;
    std::memcpy(block, text.c_str(), text.size() + 1);
    *reinterpret_cast<char**>(buffer) = block;
  } else {
    // The text is never cut short: if it does not fit with its terminator, nothing is written.
    if (text.size() + 1 > size) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  }
  return static_cast<DWORD>(text.size());
}

void OutputDebugString(LPCSTR text) {
  // The variable is looked up on each call, and its presence is enough, so an empty value also
  // turns the output on.
  if (!text || !std::getenv("LUMIRA_DEBUG")) return;
  std::fputs(text, stderr);
  // Pushes the text out at once, so it is not lost in a buffer if the process ends abruptly.
  std::fflush(stderr);
}

namespace {
// Shared by all threads and starts at 0; being atomic, it needs no lock.
std::atomic<UINT> errorMode{0};
}  // namespace

// Storing the new mode and fetching the old one is a single step, so a mode set by another thread
// in between cannot be missed. A caller can restore the earlier mode by passing the result back.
UINT SetErrorMode(UINT mode) { return errorMode.exchange(mode); }

UINT GetErrorMode() { return errorMode.load(); }
