// The background program beside the database: started without an option
// it runs, watching the watched folders; "/watchdirchanged" tells the one
// that runs to read the watched folders again (or starts one); and
// "/shutdownkorp" asks the one that runs to end and waits until it has.
// One runs at a time per database; its logs lie in the database folder.
#include <atomic>
#include <cstdio>
#include <string>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/settings/CRegInt.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/korp/CKorpRequests.h"
#include "mediadb/korp/CKorpService.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/LogFileStream.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/TerminationSignals.h"
#include "platform/mfc/CWinApp.h"
#include "rvdba/server/CDBServerInstance.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBConnection.h"

namespace {

enum Option { kRun = 0, kWatchDirChanged = 1, kShutdown = 2, kUnknown = -1 };

// The log starts afresh when it has grown beyond this.
constexpr unsigned long long kMaxLogBytes = 1u << 20;
constexpr DWORD kShutdownWaitMs = 60000;

// Read by the signal thread, which outlives main.
std::atomic<CKorpService*> g_service{nullptr};
std::atomic<bool> g_stopEarly{false};

Option ParseOption(const char* argument) {
  std::string word = argument;
  while (!word.empty() && (word.front() == '-' || word.front() == '/')) word.erase(0, 1);
  if (lstrcmpi(word.c_str(), "watchdirchanged") == 0) return kWatchDirChanged;
  if (lstrcmpi(word.c_str(), "shutdownkorp") == 0) return kShutdown;
  return kUnknown;
}

bool LogTooLarge(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return false;
  return ((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) > kMaxLogBytes;
}

int RunService(const std::string& folder, const CKorpRequests& requests, unsigned long long since) {
  const std::string logPath = folder + "korp_service.log";
  platform::LogFileStream log(logPath, !LogTooLarge(logPath));
  CRegInt level("RVDB", "LogLevel", -1, 0);
  level.Load();
  const std::string tracePath = folder + "rvdba_service.log";
  rvdba::RVDBLogin(level.GetValue(), tracePath.c_str(), !LogTooLarge(tracePath));
  CDatabaseHandler handler;
  SetDatabaseHandler(&handler);
  int result = 1;
  if (handler.Open() < 0) {
    CString error;
    rvdba::RVDBGetLastErrorText(error);
    log << "The database cannot be opened:\n" << error.GetString() << "\n" << std::flush;
  } else {
    CKorpService service(requests, since, log);
    g_service = &service;
    if (g_stopEarly) service.Stop();
    result = service.Run();
    g_service = nullptr;
  }
  SetDatabaseHandler(nullptr);
  // The service is the whole run: the engine stops before the instance lock
  // goes, so that a caller waiting on it finds the database file let go.
  rvdba::RVDBEndOfProcess();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  rvdba::CFirebirdRoot::Prepare();
  // Before any thread starts, so that every thread keeps the signals blocked.
  platform::RouteTerminationSignals([] {
    g_stopEarly = true;
    if (CKorpService* service = g_service.load()) service->Stop();
  });
  Option option = kRun;
  for (int i = 1; i < argc; ++i) {
    option = ParseOption(argv[i]);
    if (option == kUnknown) {
      std::fprintf(stderr, "korp: unknown option %s (known: /watchdirchanged, /shutdownkorp)\n", argv[i]);
      return 2;
    }
  }
  CWinApp app("korp");
  CString database;
  if (rvdba::RVDBGetDatabaseLocation(database) != 0 || database.IsEmpty()) {
    std::fprintf(stderr, "korp: the database folder is unknown\n");
    return 1;
  }
  std::string folder = database.GetString();
  if (folder.back() != '\\') folder += '\\';
  folder += "KORP\\";
  const CKorpRequests requests(folder + "requests");
  if (!requests.Prepare()) {
    std::fprintf(stderr, "korp: cannot make %s\n", requests.Folder().c_str());
    return 1;
  }

  HANDLE instance =
      CreateMutex(nullptr, FALSE, rvdba::CDBServerInstance::BackgroundProgramMutex(database.GetString()).c_str());
  if (!instance) {
    std::fprintf(stderr, "korp: no instance lock (error %u)\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  const DWORD taken = WaitForSingleObject(instance, 0);
  const bool running = taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
  int result = 0;
  if (running && option != kShutdown) {
    result = RunService(folder, requests, CKorpRequests::Now());
    ReleaseMutex(instance);
  } else if (running) {
    // Asked to end, and none runs.
    ReleaseMutex(instance);
  } else if (option == kWatchDirChanged) {
    result = requests.Post(CKorpRequests::kWatchDirChanged) ? 0 : 1;
  } else if (option == kShutdown) {
    // The caller may go on to replace the database file: it waits until the
    // one that runs has let go of it.
    if (!requests.Post(CKorpRequests::kShutdown)) {
      result = 1;
    } else {
      const DWORD ended = WaitForSingleObject(instance, kShutdownWaitMs);
      result = ended == WAIT_OBJECT_0 || ended == WAIT_ABANDONED ? 0 : 1;
      if (result == 0) ReleaseMutex(instance);
    }
  }
  CloseHandle(instance);
  return result;
}
