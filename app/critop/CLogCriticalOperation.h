#pragma once
// Markers around risky file accesses (decoding a picture, examining a
// video) that can take the whole program down when the file is damaged.
// Begin writes a record naming the file into this run's hidden log and End
// writes it again (or empties the log when no other access is open), so a
// crash or a kill leaves a record without its partner. At the next start
// RecoverCriticalOperationLogs finds such records, keeps a copy of the log
// and tells the user which file it was.
//
// Log record, 1,064 bytes, little-endian:
//   0    int 0
//   4    32 bytes: the caller's source-file name, zero-terminated and padded
//   36   int: the caller's source line
//   40   the accessed file's path (UTF-8), zero-terminated and padded; a
//        path of more than 259 bytes runs on into the zero area, up to
//        1,023 bytes, cut at a whole character
// Logs live in the common configuration folder: "CritOp.log", or
// "CritOp_2.log" to "CritOp_20.log" while other instances hold the first.

#include <array>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CLogCriticalOperation {
 public:
  static constexpr size_t kRecordSize = 1064;
  static constexpr size_t kPathOffset = 40;

  CLogCriticalOperation();
  CLogCriticalOperation(const CLogCriticalOperation&) = delete;
  CLogCriticalOperation& operator=(const CLogCriticalOperation&) = delete;
  virtual ~CLogCriticalOperation();

  // Starts the operation once; the record reaches the file (not a buffer)
  // before this returns.
  void Begin(LPCSTR path, LPCSTR where, int line);
  void End();

 private:
  std::array<unsigned char, kRecordSize> m_record{};
  bool m_started = false;
};

// Start-up: evaluates the logs of earlier runs, then opens this run's log.
void RecoverCriticalOperationLogs();
// Normal exit: closes and deletes this run's log.
void DeleteCriticalOperationLog();
// Evaluates and deletes one old log; FALSE when it cannot be opened (the
// log of another running instance), which leaves it alone.
BOOL CheckCriticalOperationLog(LPCSTR path);
// This run's log; empty when it has none.
CString GetCriticalOperationLogPath();
