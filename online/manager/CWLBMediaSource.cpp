/*
 * Turns dragged online media into a list of downloaded files, but not before the drop.
 * CWLBDropData marks the source when the drag loop reports a drop; the next request for CF_HDROP
 * then makes OnRenderGlobalData call Render, which downloads, and DropFilesBlock, which lists what
 * arrived. An entry's localPath joins these steps: empty means not downloaded, and Discard empties
 * it again.
 */
#include "online/manager/CWLBMediaSource.h"

#include <algorithm>

#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "online/manager/CWLBDownloadDlg.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"
#include "platform/user/DropFiles.h"

CWLBMediaSource::CWLBMediaSource(wlb::OnlineAlbumClient& client, int32_t albumId,
                                 const std::vector<std::pair<int32_t, std::string>>& media,
                                 const std::string& temporaryFolder, HWND progress)
    : m_client(client), m_progress(progress) {
  for (const auto& [id, name] : media) {
    // m_files and m_names are filled in step and share their index; Render relies on it.
    m_files.push_back(CWLBNavigateFile{0, albumId, id, std::string(), false});
    m_names.push_back(name);
  }
  m_folder = platform::MakeUniqueLocalFolder(temporaryFolder, "DDWLBDN-");
}

size_t CWLBMediaSource::Render() {
  size_t ready = 0;
  // The progress box: opened with Cancel and its own text.
  const bool shown = m_progress && ::SendMessage(m_progress, CWLBDownloadDlg::kProgressMessage, 1, 0x80000000) == 0;
  for (size_t i = 0; i < m_files.size() && !m_folder.empty(); ++i) {
    CWLBNavigateFile& file = m_files[i];
    if (file.localPath.empty()) {
      // Counts the file about to be fetched: with 4 files and 1 ready, 100 * 2 / 4 = 50.
      const auto percent = static_cast<LPARAM>(100 * (ready + 1) / m_files.size());
      if (shown && ::SendMessage(m_progress, CWLBDownloadDlg::kProgressMessage, 2, percent) != 0) break;
      const std::string target = wlbpath::Join(m_folder, CWLBPreviewCache::CleanName(m_names[i]));
      // Two media of one name: the second waits for a drag of its own.
      if (platform::LocalPathExists(target)) continue;
      if (m_client.DownloadMedia(file.albumId, file.mediaId, wlb::OnlineAlbumClient::kMediaFile, target) < 0) {
        int32_t code = 0;
        std::string text;
        m_client.GetLastError(code, text);
        // Codes 10009 and 10010 skip this one entry even where ErrorStopsLoop would end the loop.
        if (wlb::ErrorStopsLoop(code) && code != 10009 && code != 10010) break;
        continue;
      }
      file.localPath = target;
    }
    ++ready;
  }
  if (shown) ::SendMessage(m_progress, CWLBDownloadDlg::kProgressMessage, 0, 0);
  return ready;
}

BOOL CWLBMediaSource::OnRenderGlobalData(FORMATETC* format, HGLOBAL* block) {
  if (block) *block = nullptr;
  if (!format || !block || format->cfFormat != CF_HDROP || !m_dropping || m_rendered) return FALSE;
  // Set before the download, so a second request gets FALSE instead of a second render, also while
  // the first is still running or after it failed.
  m_rendered = true;
  Render();
  const std::vector<BYTE> list = DropFilesBlock();
  if (list.empty()) return FALSE;
  HGLOBAL made = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, list.size());
  BYTE* bytes = made ? static_cast<BYTE*>(::GlobalLock(made)) : nullptr;
  if (!bytes) {
    if (made) ::GlobalFree(made);
    return FALSE;
  }
  std::copy(list.begin(), list.end(), bytes);
  ::GlobalUnlock(made);
  *block = made;
  return TRUE;
}

HRESULT CWLBDropData::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  const HRESULT answer = COleDropSource::QueryContinueDrag(escapePressed, keyState);
  // Marked before the answer is returned, because the target asks for the dropped data after that.
  if (answer == DRAGDROP_S_DROP) m_source.SetDropping();
  return answer;
}

std::vector<BYTE> CWLBMediaSource::DropFilesBlock() const {
  std::vector<std::string> names;
  for (const CWLBNavigateFile& file : m_files)
    if (!file.localPath.empty()) names.push_back(platform::ToDrivePath(file.localPath));
  if (names.empty()) return {};
  return lumira::user::MakeDropFilesBlock(names, POINT{0, 0}, false);
}

void CWLBMediaSource::Discard() {
  platform::RemoveLocalTree(m_folder);
  // Without this DropFilesBlock would go on listing files that are gone.
  for (CWLBNavigateFile& file : m_files) file.localPath.clear();
}
