#include "app/critop/CLogCriticalOperation.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "app/runtime/AppServices.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/CTessoCrashGuard.h"
#include "platform/base/Utf8.h"
#include "platform/diag/SignalSafe.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

namespace {

constexpr size_t kWhereBytes = 32;
constexpr size_t kWhereOffset = 4;
constexpr size_t kLineOffset = 36;
// The accessing thread's id stands in the record's first int, so that the
// fault's mark can name the one access that faulted.
constexpr size_t kThreadOffset = 0;
// The mark the fault path appends: the faulting thread's id and, where an
// access names its source file, a text no source file name starts with.
constexpr char kFaultWhere[] = "\x7F" "fault";
constexpr UINT kCrashedFileMessage = 62428;
constexpr const char* kCrashedFileText =
    "Accessing the \"%s\" file has caused an error.\nThe file endangers the stable functioning of the program. "
    "Please do not try to open this file again.\n(You can move it to a different folder or delete it.)\nIf you "
    "wish to help us improve the program, send the file along with the \"%s\" file via email to our support. "
    "Thank you.";
constexpr const char* kRecoveryMutexName = "e4f5b333-edc7-4ba9-af05-6113af55fd1a";
constexpr const char* kCopyName = "Last_Failed_Critical_Operation.log";
// A real log holds a few records; anything far larger is not ours to read.
constexpr ULONGLONG kMaxLogBytes = 4096ull * CLogCriticalOperation::kRecordSize;

struct LogState {
  std::mutex lock;
  HANDLE file = INVALID_HANDLE_VALUE;
  // The same log for the fault path, which may not take the lock.
  int faultFile = -1;
  std::array<unsigned char, CLogCriticalOperation::kRecordSize> faultMark{};
  CString path;
  int openCount = 0;
  bool recovered = false;
};

LogState& State() {
  static LogState* state = new LogState;  // markers may run while the process exits
  return *state;
}

CString CommonFile(LPCSTR name) {
  RvOSAL::RvPath path;
  GetConfigurationManager()->GetCommonFilePath(path, name, CConfigurationManager::kItemNothing);
  return path.GetFullPathString();
}

CString CommonFolder() {
  CString folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString();
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return folder;
}

void PutLittleEndian32(unsigned char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetLittleEndian32(const unsigned char* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
  return value;
}

void PutText(unsigned char* out, size_t size, LPCSTR text) {
  if (!text) return;
  const size_t length = utf8::FitLength(text, std::strlen(text), size - 1);
  std::memcpy(out, text, length);
}

bool WriteRecord(HANDLE file, const unsigned char* record) {
  DWORD written = 0;
  // The platform writes straight to the file, so a killed process still
  // leaves the record behind; no flush to the disk is needed for that.
  return WriteFile(file, record, CLogCriticalOperation::kRecordSize, &written, nullptr) &&
         written == CLogCriticalOperation::kRecordSize;
}

std::string RecordPath(const unsigned char* record) {
  const auto* start = reinterpret_cast<const char*>(record + CLogCriticalOperation::kPathOffset);
  const size_t room = CLogCriticalOperation::kRecordSize - CLogCriticalOperation::kPathOffset;
  return std::string(start, strnlen(start, room));
}

void ReportCrashedFile(const std::string& file, const CString& copy) {
  CString text;
  text.Format(LoadResString(kCrashedFileMessage, kCrashedFileText), file.c_str(), copy.GetString());
  ShowRoutedMessageBox(text, MB_ICONERROR | MB_OK);
}

}  // namespace

CLogCriticalOperation::CLogCriticalOperation() = default;

CLogCriticalOperation::~CLogCriticalOperation() { End(); }

void CLogCriticalOperation::Begin(LPCSTR path, LPCSTR where, int line) {
  LogState& state = State();
  {
    std::lock_guard guard(state.lock);
    if (m_started) return;
    ++state.openCount;
    m_started = true;
    if (state.file == INVALID_HANDLE_VALUE) return;
    m_record.fill(0);
    PutLittleEndian32(m_record.data() + kThreadOffset, GetCurrentThreadId());
    PutText(m_record.data() + kWhereOffset, kWhereBytes, where);
    PutLittleEndian32(m_record.data() + kLineOffset, static_cast<uint32_t>(line));
    PutText(m_record.data() + kPathOffset, kRecordSize - kPathOffset, path);
    WriteRecord(state.file, m_record.data());
  }
  // For the program's tests: a file whose path holds this text faults
  // inside its marked access, as a decoder that takes the program down
  // would.
  if (const char* fatal = std::getenv("LUMIRA_TEST_FATAL_FILE"); fatal && *fatal && path && std::strstr(path, fatal)) {
    std::raise(SIGSEGV);
    std::_Exit(3);
  }
}

void CLogCriticalOperation::End() {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  if (!m_started) return;
  m_started = false;
  if (state.openCount > 0) --state.openCount;
  if (state.file == INVALID_HANDLE_VALUE) return;
  if (state.openCount == 0) {
    SetFilePointer(state.file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(state.file);
  } else {
    WriteRecord(state.file, m_record.data());
  }
}

BOOL CheckCriticalOperationLog(LPCSTR path) {
  HANDLE file = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  LARGE_INTEGER size{};
  std::vector<unsigned char> bytes;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
      static_cast<ULONGLONG>(size.QuadPart) % CLogCriticalOperation::kRecordSize == 0 &&
      static_cast<ULONGLONG>(size.QuadPart) <= kMaxLogBytes) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
      bytes.clear();
  }

  const size_t count = bytes.size() / CLogCriticalOperation::kRecordSize;
  auto recordAt = [&](size_t i) {
    return std::string(reinterpret_cast<const char*>(bytes.data()) + i * CLogCriticalOperation::kRecordSize,
                       CLogCriticalOperation::kRecordSize);
  };
  // Only a fault names a file, and only the access of the thread that
  // faulted: a kill or a power cut leaves the records of every access that
  // ran, and no mark.
  bool faulted = false;
  uint32_t faultedThread = 0;
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* record = bytes.data() + i * CLogCriticalOperation::kRecordSize;
    if (std::memcmp(record + kWhereOffset, kFaultWhere, sizeof kFaultWhere) != 0) continue;
    faulted = true;
    faultedThread = GetLittleEndian32(record + kThreadOffset);
  }
  std::map<std::string, size_t> occurrences;
  for (size_t i = 0; i < count; ++i) ++occurrences[recordAt(i)];
  for (size_t i = 0; faulted && i < count; ++i) {
    const unsigned char* record = bytes.data() + i * CLogCriticalOperation::kRecordSize;
    if (record[kWhereOffset] == kFaultWhere[0] || GetLittleEndian32(record + kThreadOffset) != faultedThread) continue;
    // An odd count: begun and never ended. Each such record is reported in
    // its own right, as often as it stands.
    if (occurrences[recordAt(i)] % 2 == 0) continue;
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      file = INVALID_HANDLE_VALUE;
    }
    const CString copy = CommonFile(kCopyName);
    CopyFile(path, copy, FALSE);
    SetFileAttributes(copy, FILE_ATTRIBUTE_NORMAL);
    ReportCrashedFile(RecordPath(bytes.data() + i * CLogCriticalOperation::kRecordSize), copy);
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  DeleteFile(path);
  return TRUE;
}

void RecoverCriticalOperationLogs() {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  if (state.recovered) return;
  state.recovered = true;

  // Held while old logs are checked, so that two starts never report one
  // log twice. Named mutexes are the user's own here.
  HANDLE mutex = CreateMutex(nullptr, FALSE, kRecoveryMutexName);
  if (mutex) WaitForSingleObject(mutex, INFINITE);

  const CString folder = CommonFolder();
  std::vector<CString> logs;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(folder + "CritOp*.log", &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) logs.push_back(folder + found.cFileName);
    } while (FindNextFile(find, &found));
    FindClose(find);
  }
  for (const CString& log : logs) CheckCriticalOperationLog(log);

  for (int number = 1; number <= 20; ++number) {
    CString name = "CritOp.log";
    if (number > 1) name.Format("CritOp_%i.log", number);
    const CString path = folder + name;
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    state.file = file;
    state.path = path;
    std::string linuxPath;
    if (platform::ToLinuxPath(path.GetString(), linuxPath))
      state.faultFile = platform::signal_safe::OpenForAppend(linuxPath.c_str());
    if (state.faultFile >= 0) {
      state.faultMark.fill(0);
      PutText(state.faultMark.data() + kWhereOffset, kWhereBytes, kFaultWhere);
      CTessoCrashGuard::SetFaultMark(state.faultFile, state.faultMark.data(), state.faultMark.size(), kThreadOffset);
    }
    break;
  }

  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
}

void DeleteCriticalOperationLog() {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  if (!state.recovered || state.file == INVALID_HANDLE_VALUE) return;
  if (state.faultFile >= 0) {
    CTessoCrashGuard::SetFaultMark(-1, nullptr, 0, 0);
    platform::signal_safe::Close(state.faultFile);
    state.faultFile = -1;
  }
  CloseHandle(state.file);
  state.file = INVALID_HANDLE_VALUE;
  DeleteFile(state.path);
  state.path.Empty();
  state.recovered = false;
}

CString GetCriticalOperationLogPath() {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  return state.path;
}
