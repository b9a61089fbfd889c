/*
 * Keeps a list of watched folders in memory and writes it to the media database as differences.
 * Fill copies the database state into the list, Add and Remove change that copy alone, and Apply
 * reads the database again to tell new folders from dropped ones. The listed paths end in a
 * backslash, on which the prefix tests rest.
 */
#include "acquire/watch/CWatchFolderList.h"

#include "files/manager/FileChangeNotification.h"
#include "mediadb/extensions/SyncExtensionTable.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/IRVDBDirIterator.h"
#include "rvdba/mapping/RVDBWatchFolder.h"

namespace {

constexpr int kWatchedFlag = 0x10000;
constexpr int kAllBits = 1;
constexpr int kFolderChange = 4;
constexpr int kScanPriority = 16;
constexpr unsigned int kWatchScan = CMSM_File::ScanSubfolders | CMSM_File::UserRequest;
constexpr unsigned int kAnalyses = CMSM_File::AnalyseSound | CMSM_File::AnalyseTempo | CMSM_File::AnalyseVolume;

std::string AsFolder(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// A plain prefix test that respects folder borders only because `folder` ends in a backslash:
// "C:\Pics\" holds "C:\Pics\2004\" but not "C:\Pics2\".
bool Holds(const std::string& folder, const std::string& path) {
  return path.size() >= folder.size() && _strnicmp(folder.c_str(), path.c_str(), folder.size()) == 0;
}

}  // namespace

std::vector<std::string> CWatchFolderList::WatchedFolders() {
  std::vector<std::string> folders;
  DbRef<rvdba::IRVDBDirIterator> iterator;
  if (DbFailed(rvdba::IRVDBDirIterator::GetDirsWithFlags(iterator.Put(), kWatchedFlag, kAllBits)) || !iterator ||
      DbFailed(iterator->Execute()))
    return folders;
  for (;;) {
    rvdba::CDBDirectory* directory = nullptr;
    if (DbFailed(iterator->Fetch(&directory)) || !directory) break;
    CString path;
    const bool read = !DbFailed(directory->GetPathText(&path));
    // Released before the result is looked at, so a row with an unreadable path gives its
    // reference back too.
    directory->Release();
    if (read && !path.IsEmpty()) folders.push_back(AsFolder(path.GetString()));
  }
  return folders;
}

void CWatchFolderList::Fill() { m_folders = WatchedFolders(); }

int CWatchFolderList::FindCovering(const std::string& path) const {
  const std::string folder = AsFolder(path);
  for (size_t i = 0; i < m_folders.size(); ++i)
    if (Holds(m_folders[i], folder)) return static_cast<int>(i);
  return -1;
}

bool CWatchFolderList::Add(const std::string& folder) {
  // FindCovering also finds the folder itself, so duplicates are refused. Listed sub folders of a
  // new parent stay in the list.
  if (folder.empty() || FindCovering(folder) >= 0) return false;
  m_folders.push_back(AsFolder(folder));
  return true;
}

void CWatchFolderList::Remove(int index) {
  if (index >= 0 && index < static_cast<int>(m_folders.size())) m_folders.erase(m_folders.begin() + index);
}

void CWatchFolderList::Apply(unsigned int scanOptions) {
  SyncExtensionTable();
  // Starts as the whole list and loses each folder the database already has; what is left is new.
  std::vector<std::string> added = m_folders;
  for (const std::string& row : WatchedFolders()) {
    bool kept = false;
    for (auto it = added.begin(); it != added.end(); ++it) {
      if (!utf8::EqualNoCase(*it, row)) continue;
      added.erase(it);
      kept = true;
      break;
    }
    // A watched folder under one that was just added stays watched: the
    // user asked for more, not for less.
    for (const std::string& folder : m_folders) kept = kept || Holds(folder, row);
    if (kept) continue;
    rvdba::RVDBRemoveWatchFolder(row.c_str());
    PostFileChangeNotification(row.c_str(), row.c_str(), kFolderChange);
  }
  for (const std::string& folder : added) {
    if (DbFailed(rvdba::RVDBAddWatchFolder(folder.c_str()))) continue;
    // Of the caller's options only the analysis bits pass the mask; the rest of the scan is fixed
    // here.
    auto* job = new CMSM_Dir(folder.c_str(), kWatchScan | (scanOptions & kAnalyses), 1);
    // This reference keeps the job alive until PostScanJob has returned.
    job->AddRef();
    PostScanJob(job, kScanPriority);
    job->Release();
    PostFileChangeNotification(folder.c_str(), folder.c_str(), kFolderChange);
  }
}
