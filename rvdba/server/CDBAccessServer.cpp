// The connection's remedies that act on the program's own database server:
// starting it when it cannot be reached, stopping it, ending its processes,
// the report on its security database, and the start of the background
// program beside it.
//
// The server runs as a plain process here. The setting RunAsService keeps
// its meaning, but this system has no service manager that the program
// could install its server into: with the setting on, the connection to the
// service manager fails and the process is used, as on a machine where the
// service manager cannot be reached.
#include <cstdio>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CDBServerInstance.h"
#include "platform/kernel/ProcessControl.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

constexpr uint32_t kMaxRestarts = 4;
constexpr int kServerWaitSteps = 100;  // 100 ms each
constexpr int32_t kDBAccessServerUnavailable = 335544375;
constexpr int32_t kDBAccessServerServerUnreachable = 335544792;
// Windows' service manager has no counterpart on this system.
constexpr DWORD kNoServiceManager = ERROR_CALL_NOT_IMPLEMENTED;

// Appends text and error number to the diagnostics and traces the same.
void Report(CRetryState& state, int threshold, const std::string& text, DWORD error) {
  state.text << text << error << "\n";
  if (CRVDBTrace::Enabled(threshold)) CRVDBTrace::Write(threshold, text, std::to_string(error));
}

bool RunAsService() {
  DWORD value = 0;
  if (RegQueryDwordDB("RunAsService", value, HKEY_LOCAL_MACHINE)) return value != 0;
  // Written once with the default of a system without a service manager.
  RegSetValueDB("RunAsService", REG_DWORD, &value, sizeof value, HKEY_LOCAL_MACHINE);
  return false;
}

std::string InstanceFolder(CRetryState* state) {
  std::string folder;
  uint32_t readResult = 0;
  if (CDBServerInstance::Folder(folder, readResult)) return folder;
  if (state)
    Report(*state, 1, "Qeury value DefaultInstance failed! Cannot find DB-Directory!. LastError: ", readResult);
  else
    CRVDBTrace::Write(1, "Qeury value DefaultInstance failed! Cannot find DB-Directory!. LastError: ",
                      std::to_string(readResult));
  return CDBServerInstance::kDefaultFolder;
}

std::string LinuxPath(const std::string& drivePath) {
  std::string path;
  return platform::ToLinuxPath(drivePath, path) ? path : drivePath;
}

std::string DBAccessServerFolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string TimeText(const FILETIME& time) {
  SYSTEMTIME utc{};
  FileTimeToSystemTime(&time, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                utc.wMinute, utc.wSecond);
  return text;
}

bool WaitForServer() {
  for (int step = 0; step <= kServerWaitSteps; ++step) {
    if (CDBServerInstance::ServerRuns()) return true;
    Sleep(100);
  }
  return false;
}

}  // namespace

bool CDBAccess::RestartServer(CRetryState& state) {
  const uint32_t restarts = state.reserved++;
  if (restarts >= kMaxRestarts) return false;
  if (restarts == 1) SwitchToTcp(state);
  CRVDBTrace::Write(3, "", "Going to restart server");
  bool started = false;
  if (RunAsService()) Report(state, 1, "Could not OpenSCManager. LastError: ", kNoServiceManager);
  if (!CDBServerInstance::ServerRuns()) {
    CRVDBTrace::Write(3, "", "Prepeare to start fbserver as process");
    const std::string program = LinuxPath(InstanceFolder(&state) + CDBServerInstance::kServerProgram);
    CRVDBTrace::Write(3, "Going to start fbserver from: ", program);
    platform::ProcessControl::Start start;
    start.program = program;
    start.arguments = {"-a"};
    start.folder = DBAccessServerFolderOf(program);
    // The installation folder is the server's Firebird root.
    start.environment = {"FIREBIRD=" + LinuxPath(InstanceFolder(nullptr))};
    DWORD error = 0;
    if (platform::ProcessControl::StartDetached(start, error)) {
      started = WaitForServer();
      if (!started) state.result = RVDB_E_SERVER_TIMEOUT;
    } else {
      Report(state, 1, "Could not create DB proc LastError: ", error);
      state.result = error == ERROR_ACCESS_DENIED ? RVDB_E_FOLDER_ACCESS : RVDB_E_SERVICE_START;
    }
  }
  if (!path_.empty() && !password_.empty() && (started || state.result == RVDB_E_SERVER_TIMEOUT)) {
    for (;;) {
      state.result = RVDB_OK;
      try {
        CloseDatabase();
        Attach(path_, host_, password_);
        started = true;
        break;
      } catch (const fb::FbException& error) {
        if (error.EngineCode() == kDBAccessServerUnavailable || error.EngineCode() == kDBAccessServerServerUnreachable) Sleep(400);
        const bool again = HandleException_intern(error, state);
        if (again && (state.result == RVDB_E_SERVER_TIMEOUT || !started)) continue;
        break;
      }
    }
  }
  return started;
}

int CDBAccess::ShutdownServer() {
  CRVDBTrace::Write(3, "", "Going to shutdown server");
  if (RunAsService())
    CRVDBTrace::Write(1, "CDBAccess::ShutdownServer : Could not connect to service Mgr. LastError ",
                      std::to_string(kNoServiceManager));
  return TerminateProc(InstanceFolder(nullptr) + CDBServerInstance::kServerProgram) ? 0 : static_cast<int>(RVDB_E_FAIL);
}

bool CDBAccess::ShutdownServerOnce(CRetryState& state) {
  if (state.flags & kShutdownServer) return false;
  state.flags |= kShutdownServer;
  // A local attachment's engine runs in this process: what stopping the
  // server frees (its locks and cached metadata) is freed by detaching.
  if (host_.empty()) CloseDatabase();
  try {
    ShutdownServer();
    return true;
  } catch (const fb::FbException& error) {
    return HandleException_intern(error, state);
  }
}

bool CDBAccess::TerminateProc(const std::string& path) {
  CRVDBTrace::Write(3, "CDBAccess::TerminateProc : ", path);
  std::vector<int> ids;
  if (!platform::ProcessControl::FindProcesses(LinuxPath(path), ids)) return false;
  bool result = true;
  for (const int id : ids) {
    DWORD error = 0;
    if (platform::ProcessControl::Terminate(id, error)) {
      CRVDBTrace::Write(3, "Terminated Process ", std::to_string(id));
    } else if (error == ERROR_ACCESS_DENIED) {
      CRVDBTrace::Write(1, "Could not open process ", std::to_string(id) + " Last error " + std::to_string(error));
      result = false;
    } else {
      CRVDBTrace::Write(1, "Terminate process ", std::to_string(id) + " FAILED!");
      result = false;
    }
  }
  return result;
}

uint32_t CDBAccess::GetServerExePath(std::string& path, CRetryState& state) {
  std::string folder;
  uint32_t readResult = 0;
  if (!CDBServerInstance::Folder(folder, readResult)) {
    Report(state, 1, "Qeury value DefaultInstance failed! Cannot find DB-Directory!. LastError: ", readResult);
    return readResult;
  }
  path = folder + CDBServerInstance::kServerProgram;
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const std::string text = "Cannot access sever-executable %s. _access returns -1";
    state.text << text;
    state.result = RVDB_E_SERVER_ACCESS;
    CRVDBTrace::Write(1, "", text);
    return RVDB_E_SERVER_ACCESS;
  }
  return RVDB_OK;
}

void CDBAccess::AppendSecurityDatabaseReport(CRetryState& state) {
  const std::string path = InstanceFolder(&state) + "\\" + CDBServerInstance::kSecurityDatabase;
  state.text << "Security database: \"" << path << "\" ";
  WIN32_FIND_DATA found{};
  const HANDLE find = FindFirstFile(path.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) {
    state.text << "CANNOT be accessed. Last error: " << GetLastError() << "\n";
  } else {
    FindClose(find);
    state.text << "can be accessed.\n"
               << "WIN32_FIND_DATA: for cFileName: " << found.cFileName << "\n"
               << "dwFileAttributes: " << found.dwFileAttributes << "\n"
               << "ftCreationTime: " << TimeText(found.ftCreationTime) << "\n"
               << "ftLastAccessTime: " << TimeText(found.ftLastAccessTime) << "\n"
               << "ftLastWriteTime: " << TimeText(found.ftLastWriteTime) << "\n"
               << "nFileSizeHigh: " << found.nFileSizeHigh << " nFileSizeLow: " << found.nFileSizeLow << "\n\n";
  }
  state.text << "\n";
}

namespace {

// The background program's Linux path. The build and a plain installation
// put it beside the main program; an installed database instance of its own
// comes first.
std::string KorpProgram() {
  std::string program = CDBServerInstance::FolderOrDefault() + CDBServerInstance::kBackgroundProgram;
  if (GetFileAttributes(program.c_str()) == INVALID_FILE_ATTRIBUTES) program = platform::GetProgramFolder() + "\\korp";
  return LinuxPath(program);
}

}  // namespace

// The running program holds its instance mutex; a free mutex is taken and
// given back at once.
bool CDBAccess::IsKORPRunning() {
  CString database;
  if (CDBAccessMap::Instance().RVDBGetDatabaseLocation(database) != RVDB_OK) database.Empty();
  HANDLE instance =
      CreateMutex(nullptr, FALSE, CDBServerInstance::BackgroundProgramMutex(database.GetString()).c_str());
  if (!instance) return false;
  const DWORD taken = WaitForSingleObject(instance, 0);
  const bool free = taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
  if (free) ReleaseMutex(instance);
  CloseHandle(instance);
  return !free;
}

bool CDBAccess::StopKORP(uint32_t timeoutMs) {
  const bool runs = IsKORPRunning();
  // Sent also when none seems to run: one may be starting just now.
  if (StartKORP(2) != RVDB_OK) return !runs;
  // The shut-down request waits until the service has ended and let the
  // database go.
  constexpr uint32_t kStepMs = 50;
  for (uint32_t waited = 0; waited < timeoutMs; waited += kStepMs) {
    if (!IsKORPRunning()) return true;
    Sleep(kStepMs);
  }
  CRVDBTrace::Write(2, "CDBAccess::StopKORP: ", "the background program did not end in time");
  return !IsKORPRunning();
}

uint32_t CDBAccess::StartKORP(int option) {
  platform::ProcessControl::Start start;
  start.program = KorpProgram();
  switch (option) {
    case 0:
      break;
    case 1:
      start.arguments = {"/watchdirchanged"};
      break;
    case 2:
      start.arguments = {"/shutdownkorp"};
      break;
    default:
      CRVDBTrace::Write(2, "CDBAccess::StartKORP invalid option: ", std::to_string(option));
      return RVDB_E_INVALIDARG;
  }
  start.folder = DBAccessServerFolderOf(start.program);
  start.idle = true;
  DWORD error = 0;
  if (platform::ProcessControl::StartDetached(start, error)) return RVDB_OK;
  CRVDBTrace::Write(2, "Starting KORP from ", start.program + " failed! GetLastError: " + std::to_string(error));
  return RVDB_E_FAIL;
}

}  // namespace rvdba
