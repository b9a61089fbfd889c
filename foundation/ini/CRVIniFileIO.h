#pragma once
// The file operations of the settings and skin files: whole-file reads that
// wait a bounded time for a file another party holds, and saves that never
// leave a partial file behind (a temporary file in the same folder, flushed
// to disk and renamed over the old one).

#include <string>

#include "platform/base/WinTypes.h"

struct SECURITY_ATTRIBUTES;

class CRVIniFileIO {
 public:
  // How long a read or a save waits, in 1 ms steps, while another party
  // holds the file; then it fails instead of hanging the caller.
  static constexpr DWORD kRetryMilliseconds = 2000;

  // Settings and skin files are small; a file beyond this is not one.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // ERROR_SUCCESS with the file's bytes, or the error. Only regular files
  // are read; one longer than `maxBytes` (also one that grows beyond it
  // while it is read) gives ERROR_FILE_TOO_LARGE.
  static DWORD ReadFile(const char* path, std::string& data, size_t maxBytes = kMaxFileBytes);
  // ERROR_SUCCESS once `data` stands complete under `path`. A new file gets
  // the access of `attributes` (the user's default without them); an
  // existing file keeps its permissions.
  static DWORD WriteFileAtomically(const char* path, const std::string& data, const SECURITY_ATTRIBUTES* attributes);
  // Deletes the temporary files that saves of `path` by earlier builds,
  // killed before their rename, left behind (today's saves clear their own
  // kind). Only for a caller that holds the file's CRVIniFileLock: then no
  // other save of this user is between writing and renaming one.
  static void RemoveLeftovers(const std::string& path);
  static bool FileExists(const char* path);
  // A file whose permission bits let nobody write it (the read-only
  // attribute on this system).
  static bool HasReadOnlyAttribute(const char* path);
  // True when no file is left under `path`.
  static bool RemoveFile(const char* path);
  // A path with a drive or a UNC name; anything else is relative.
  static bool IsAbsolute(const char* path);
  // The folder part of `path` with its trailing separator.
  static std::string FolderOf(const std::string& path);
};
