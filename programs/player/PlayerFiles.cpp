#include "programs/player/PlayerFiles.h"

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "programs/player/MemoryBlock.h"

namespace {

DWORD LastErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != 0 ? error : fallback;
}

bool Missing(HANDLE file) { return file == nullptr || file == INVALID_HANDLE_VALUE; }

}  // namespace

DWORD FileOpen(LPCSTR path, int mode, HANDLE* file) {
  if (file == nullptr || path == nullptr) return kFileInvalidArgument;
  *file = nullptr;
  DWORD access = 0;
  DWORD share = 0;
  DWORD disposition = 0;
  switch (mode) {
    case kFileRead:
      access = GENERIC_READ, share = FILE_SHARE_READ, disposition = OPEN_EXISTING;
      break;
    case kFileCreate:
      access = GENERIC_WRITE, share = FILE_SHARE_WRITE, disposition = CREATE_ALWAYS;
      break;
    case kFileOpenOrCreate:
      access = GENERIC_WRITE, share = FILE_SHARE_WRITE, disposition = OPEN_ALWAYS;
      break;
    default:
      return kFileInvalidArgument;
  }
  HANDLE opened = CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return LastErrorOr(ERROR_FILE_NOT_FOUND);
  *file = opened;
  return 0;
}

DWORD FileRead(HANDLE file, void* buffer, DWORD count, DWORD* done) {
  if (done != nullptr) *done = 0;
  if (Missing(file) || (buffer == nullptr && count > 0)) return kFileInvalidArgument;
  if (count == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr)) return LastErrorOr(ERROR_READ_FAULT);
  if (done != nullptr) *done = read;
  return 0;
}

DWORD FileWrite(HANDLE file, const void* buffer, DWORD count, DWORD* done) {
  if (done != nullptr) *done = 0;
  if (Missing(file) || (buffer == nullptr && count > 0)) return kFileInvalidArgument;
  if (count == 0) return 0;
  DWORD written = 0;
  if (!WriteFile(file, buffer, count, &written, nullptr)) return LastErrorOr(ERROR_WRITE_FAULT);
  if (done != nullptr) *done = written;
  return 0;
}

DWORD FileSeek(HANDLE file, LONGLONG distance, DWORD method, ULONGLONG* position) {
  if (Missing(file)) return kFileInvalidArgument;
  LARGE_INTEGER move{};
  move.QuadPart = distance;
  LARGE_INTEGER reached{};
  if (!SetFilePointerEx(file, move, &reached, method)) return LastErrorOr(ERROR_SEEK);
  if (position != nullptr) *position = static_cast<ULONGLONG>(reached.QuadPart);
  return 0;
}

DWORD FileGetSize(HANDLE file, ULONGLONG* size) {
  if (Missing(file) || size == nullptr) return kFileInvalidArgument;
  LARGE_INTEGER value{};
  if (!GetFileSizeEx(file, &value)) return LastErrorOr(ERROR_READ_FAULT);
  *size = static_cast<ULONGLONG>(value.QuadPart);
  return 0;
}

DWORD FileClose(HANDLE* file) {
  if (file == nullptr) return kFileInvalidArgument;
  if (Missing(*file)) {
    *file = nullptr;
    return 0;
  }
  const BOOL closed = CloseHandle(*file);
  *file = nullptr;
  return closed ? 0 : LastErrorOr(ERROR_INVALID_HANDLE);
}

DWORD FileReadAt(HANDLE file, ULONGLONG offset, void* buffer, DWORD count) {
  if (offset > static_cast<ULONGLONG>(INT64_MAX)) return ERROR_SEEK;
  DWORD code = FileSeek(file, static_cast<LONGLONG>(offset), FILE_BEGIN);
  if (code != 0) return code;
  DWORD done = 0;
  code = FileRead(file, buffer, count, &done);
  if (code != 0) return code;
  return done == count ? 0 : ERROR_HANDLE_EOF;
}

DWORD ReadWholeFile(LPCSTR path, BYTE** block, DWORD* size) {
  if (block == nullptr || size == nullptr) return kFileInvalidArgument;
  *block = nullptr;
  *size = 0;
  HANDLE file = nullptr;
  DWORD code = FileOpen(path, kFileRead, &file);
  if (code != 0) return code;
  ULONGLONG length = 0;
  code = FileGetSize(file, &length);
  if (code == 0 && (length == 0 || length > kMaxBlockSize)) code = ERROR_INVALID_DATA;
  BYTE* data = nullptr;
  if (code == 0) {
    data = BlockAlloc(static_cast<DWORD>(length));
    if (data == nullptr) code = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (code == 0) code = FileReadAt(file, 0, data, static_cast<DWORD>(length));
  FileClose(&file);
  if (code != 0) {
    BlockFree(data);
    return code;
  }
  *block = data;
  *size = static_cast<DWORD>(length);
  return 0;
}
