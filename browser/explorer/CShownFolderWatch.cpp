#include "browser/explorer/CShownFolderWatch.h"

#include <utility>
#include <vector>

#include "browser/explorer/ArrivedFilesRecord.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

namespace {

constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                          FILE_NOTIFY_CHANGE_LAST_WRITE;
// The program's own files in a shown folder (the thumbnail cache, with its
// rewrite's temporaries, and the related-files cache): writing them is no
// change of what the list shows, and a large folder would be listed again
// after every thumbnail saved.
constexpr const char* kOwnFiles[] = {"Cache.rvc3", "RVFileRelatedCache.RVC2", nullptr};
// A copy from another program writes in many steps: they are reported
// together once this long has passed without a new folder to watch.
constexpr DWORD kSettleMs = 150;

bool SameEntry(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

}  // namespace

CShownFolderWatch::CShownFolderWatch(Report report) : m_report(std::move(report)) {
  // Stays set: a listing under way looks at it too.
  m_stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_retarget = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_retargeted = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_thread.reset(BeginTessoThread(&CShownFolderWatch::ThreadProc, this, "FolderWatch", 0, 0, CREATE_SUSPENDED));
  if (m_thread) {
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
  }
}

CShownFolderWatch::~CShownFolderWatch() {
  SetEvent(m_stop);
  if (m_thread) {
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
  }
  if (m_change) FindCloseChangeNotification(m_change);
  for (HANDLE event : {m_stop, m_retarget, m_retargeted}) CloseHandle(event);
}

void CShownFolderWatch::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo*) {
  const char* path = list ? list->GetCurrentPathText() : nullptr;
  Watch(path ? path : "");
}

void CShownFolderWatch::Watch(const std::string& folder) {
  if (!m_thread) return;
  {
    std::lock_guard guard(m_lock);
    m_pending = folder;
  }
  SetEvent(m_retarget);
  // Bounded: a worker stuck in a slow network listing does not hold up the
  // user's list.
  const HANDLE handles[] = {m_retargeted, m_thread->m_hThread};
  WaitForMultipleObjects(2, handles, FALSE, 2000);
}

UINT CShownFolderWatch::ThreadProc(LPVOID self) { return static_cast<CShownFolderWatch*>(self)->Run(); }

UINT CShownFolderWatch::Run() {
  for (;;) {
    const HANDLE handles[] = {m_stop, m_retarget, m_change};
    const DWORD count = m_change ? 3 : 2;
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) return 0;
    if (woken == WAIT_OBJECT_0 + 1) {
      Retarget();
      continue;
    }
    if (woken != WAIT_OBJECT_0 + 2) return 0;
    const DWORD settled = WaitForMultipleObjects(2, handles, FALSE, kSettleMs);
    if (settled == WAIT_OBJECT_0) return 0;
    if (settled == WAIT_OBJECT_0 + 1) {
      Retarget();
      continue;
    }
    // Re-armed before the listing: a change during it fires again.
    FindNextChangeNotification(m_change);
    Rescan();
  }
}

void CShownFolderWatch::Retarget() {
  std::string folder;
  {
    std::lock_guard guard(m_lock);
    folder = m_pending;
  }
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  // The list names its folder again after each photo it adds: a new
  // listing then would pass for known what arrived since the last look,
  // and those photos would never be reported or recorded.
  if (m_change && folder == m_folder) {
    SetEvent(m_retargeted);
    return;
  }
  if (m_change) FindCloseChangeNotification(m_change);
  m_change = nullptr;
  m_listing.clear();
  m_folder.clear();
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder.c_str());
  if (IsRealExplorerPath(folder.c_str()) && !IsUPnPPath(folder.c_str()) && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const HANDLE change = FindFirstChangeNotificationIgnoring(folder.c_str(), FALSE, kFilter, kOwnFiles);
    if (change != INVALID_HANDLE_VALUE) {
      m_change = change;
      m_folder = folder;
      ListFolder(m_listing);
    }
  }
  SetEvent(m_retargeted);
}

bool CShownFolderWatch::ListFolder(Listing& listing) const {
  WIN32_FIND_DATA data{};
  const HANDLE find = FindFirstFile((m_folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  size_t seen = 0;
  do {
    // The end of the watch does not wait for the rest of a large folder.
    if (++seen % 256 == 0 && WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) break;
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!folder && !IsBrowsableMediaFile(name.c_str())) continue;
    Entry& entry = listing[name];
    entry.folder = folder;
    entry.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.written = data.ftLastWriteTime;
  } while (listing.size() < kMaxEntries && FindNextFile(find, &data));
  FindClose(find);
  return true;
}

void CShownFolderWatch::Rescan() {
  if (m_folder.empty()) return;
  Listing now;
  const bool listed = ListFolder(now);
  if (WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) return;
  if (!listed) {
    // The folder itself went away (or was renamed): the list moves up.
    Tell(m_folder.c_str(), nullptr);
    FindCloseChangeNotification(m_change);
    m_change = nullptr;
    m_folder.clear();
    m_listing.clear();
    return;
  }
  for (const auto& [name, entry] : m_listing) {
    auto found = now.find(name);
    if (found == now.end() || found->second.folder != entry.folder)
      Tell((m_folder + name + (entry.folder ? "\\" : "")).c_str(), nullptr);
  }
  std::vector<std::pair<std::string, bool>> arrived;  // path, new
  std::vector<std::string> files;                     // the arrived files, not folders
  for (const auto& [name, entry] : now) {
    const std::string path = m_folder + name;
    auto known = m_listing.find(name);
    const bool added = known == m_listing.end() || known->second.folder != entry.folder;
    if (!added && (entry.folder || (known->second.size == entry.size && SameEntry(known->second.written, entry.written))))
      continue;
    arrived.emplace_back(path, added);
    if (!entry.folder) files.push_back(path);
  }
  RecordArrivedFiles(files);
  for (const auto& [path, added] : arrived) Tell(added ? nullptr : path.c_str(), path.c_str());
  m_listing = std::move(now);
}

void CShownFolderWatch::Tell(const char* oldPath, const char* newPath) {
  if (m_report)
    m_report(oldPath, newPath);
  else
    PostFileChangeNotification(oldPath, newPath, 0);
}
