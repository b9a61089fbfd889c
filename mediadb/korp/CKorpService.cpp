#include "mediadb/korp/CKorpService.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/sync/CSynchronizerRegistry.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "rvdba/dbview/IRVDBFileWatcher.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/IRVDBDirIterator.h"

namespace {

constexpr int kWatchedFlag = 0x10000;
// Room for the request folder among the handles of one wait.
constexpr size_t kMaxWatches = MAXIMUM_WAIT_OBJECTS - 1;
constexpr DWORD kNotifyFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE;
constexpr DWORD kPollMs = 100;

class ScanListener : public IMediaScanEngineListener {
 public:
  void OnScanEvent(int event, int) override {
    if (event == FileRead) ++filesRead;
    if (event == EndReached) ended = true;
  }
  std::atomic<int> filesRead{0};
  std::atomic<bool> ended{false};
};

std::string Stamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

CKorpService::CKorpService(const CKorpRequests& requests, unsigned long long since, std::ostream& log)
    : m_requests(requests), m_since(since), m_log(log) {}

CKorpService::~CKorpService() {
  CloseWatches();
  if (m_requestHandle) FindCloseChangeNotification(m_requestHandle);
}

void CKorpService::Log(const std::string& line) { m_log << Stamp() << line << "\n" << std::flush; }

int CKorpService::Run() {
  m_requestHandle = FindFirstChangeNotification(m_requests.Folder().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  if (!m_requestHandle || m_requestHandle == INVALID_HANDLE_VALUE) {
    m_requestHandle = nullptr;
    Log("Cannot watch the request folder " + m_requests.Folder() + "; ending.");
    return 1;
  }
  Log("Started.");
  // Requests left before this run started, then the folders as they are.
  if (!TakeRequests()) {
    Log("Shut down.");
    return 0;
  }
  LoadWatchedFolders();
  std::vector<std::string> all;
  for (const Watch& watch : m_watches) all.push_back(watch.folder);
  bool running = all.empty() || Scan(all);
  while (running && !m_stop) {
    std::vector<HANDLE> handles{m_requestHandle};
    for (const Watch& watch : m_watches) handles.push_back(watch.handle);
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, kPollMs);
    DrainSynchronizers(0, 0, false);
    if (result == WAIT_OBJECT_0) {
      FindNextChangeNotification(m_requestHandle);
      running = TakeRequests();
      continue;
    }
    if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + handles.size()) {
      Watch& watch = m_watches[result - WAIT_OBJECT_0 - 1];
      FindNextChangeNotification(watch.handle);
      watch.pending = true;
      watch.changedAt = GetTickCount();
      continue;
    }
    std::vector<std::string> settled;
    for (Watch& watch : m_watches) {
      if (watch.pending && GetTickCount() - watch.changedAt >= kSettleMs) {
        watch.pending = false;
        settled.push_back(watch.folder);
      }
    }
    if (!settled.empty()) running = Scan(settled);
    if (running && m_reloadPending) running = TakeRequests();
  }
  Log(m_shutdownTaken ? "Shut down." : "Stopped.");
  return 0;
}

bool CKorpService::TakeRequests() {
  bool reload = std::exchange(m_reloadPending, false);
  for (const std::string& request : m_requests.Take(m_since)) {
    if (request == CKorpRequests::kShutdown) {
      Log("Request: shut down.");
      m_shutdownTaken = true;
      return false;
    }
    if (request == CKorpRequests::kWatchDirChanged) {
      reload = true;
    } else {
      Log("Unknown request ignored.");
    }
  }
  if (!reload) return true;
  Log("Request: the watched folders changed.");
  std::vector<std::string> before;
  for (const Watch& watch : m_watches) before.push_back(watch.folder);
  LoadWatchedFolders();
  // Only folders that are new to the list need a first scan.
  std::vector<std::string> added;
  for (const Watch& watch : m_watches)
    if (std::find(before.begin(), before.end(), watch.folder) == before.end()) added.push_back(watch.folder);
  return added.empty() || Scan(added);
}

void CKorpService::LoadWatchedFolders() {
  CloseWatches();
  DbRef<rvdba::IRVDBDirIterator> iterator;
  if (DbFailed(rvdba::IRVDBDirIterator::GetDirsWithFlags(iterator.Put(), kWatchedFlag, 1)) ||
      DbFailed(iterator->Execute())) {
    Log("The watched folders cannot be read from the database.");
    return;
  }
  for (;;) {
    rvdba::CDBDirectory* directory = nullptr;
    if (DbFailed(iterator->Fetch(&directory)) || !directory) break;
    CString path;
    const bool read = !DbFailed(directory->GetPathText(&path));
    directory->Release();
    if (!read || path.IsEmpty()) continue;
    std::string folder = path.GetString();
    if (folder.back() != '\\') folder += '\\';
    if (m_watches.size() >= kMaxWatches) {
      Log("Too many watched folders; not watched: " + folder);
      continue;
    }
    HANDLE handle = FindFirstChangeNotification(folder.c_str(), TRUE, kNotifyFilter);
    if (!handle || handle == INVALID_HANDLE_VALUE) {
      Log("Cannot watch " + folder + " (error " + std::to_string(GetLastError()) + ").");
      continue;
    }
    m_watches.push_back(Watch{folder, handle});
    Log("Watching " + folder);
  }
}

void CKorpService::CloseWatches() {
  for (Watch& watch : m_watches) FindCloseChangeNotification(watch.handle);
  m_watches.clear();
}

bool CKorpService::ShutdownAsked() {
  if (m_stop) return true;
  if (WaitForSingleObject(m_requestHandle, 0) != WAIT_OBJECT_0) return false;
  // Requests other than a shut-down wait for the end of the scan.
  FindNextChangeNotification(m_requestHandle);
  for (const std::string& request : m_requests.Take(m_since)) {
    if (request == CKorpRequests::kShutdown) return true;
    if (request == CKorpRequests::kWatchDirChanged) m_reloadPending = true;
  }
  return false;
}

bool CKorpService::Scan(const std::vector<std::string>& folders) {
  ScanListener listener;
  CMediaScanEngine* engine = nullptr;
  for (const std::string& folder : folders) {
    Log("Scanning " + folder);
    auto* job = new CMSM_Dir(folder.c_str(), CMSM_File::ScanSubfolders, 1);
    if (!engine) {
      engine = new CMediaScanEngine(&listener, job, job->GetPriority());
      engine->AddRef();
    } else {
      engine->Post(job, job->GetPriority());
    }
  }
  if (!engine) return true;
  engine->Start();
  bool shutdown = false;
  while (!listener.ended) {
    DrainSynchronizers(0, 0, false);
    if (ShutdownAsked()) {
      shutdown = true;
      break;
    }
    Sleep(20);
  }
  // On a shut-down the jobs not done are kept for the next run.
  engine->StopEngine(shutdown ? TRUE : FALSE);
  engine->Release();
  while (CMediaScanEngine::GetEngineCount() > 0) {
    DrainSynchronizers(0, 0, false);
    Sleep(10);
  }
  // The engine is gone before its thread, which still lets go of its
  // connection; the program's end stops the database engine next, and a
  // detach that ran into that stop crashed the program.
  CMediaScanEngine::WaitForEnginesToEnd();
  const int read = listener.filesRead.load();
  Log("Scan " + std::string(shutdown ? "interrupted" : "done") + ", files read: " + std::to_string(read));
  if (read > 0 && DbFailed(rvdba::RVDBPostFileChanged())) Log("The program could not be told of new files.");
  if (shutdown) {
    Log("Request: shut down.");
    m_shutdownTaken = true;
  }
  return !shutdown;
}
